// The battle view service: the on-screen cast of a battle. It keeps one character view per
// battle character (pooled, never destroyed), plays every action the battle core sends on the
// view it concerns, walks the cast and the camera into each wave, plays the entrances through the
// camera, switches the scenery and keeps the idle battle's chatter going.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/core/view_manager.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"
#include "engine/task/cancellation.h"
#include "engine/values/ordered_map.h"

namespace Velkar {

namespace Engine {
class Node;
}

class CharacterView;
class IPlayerViewInfo;
class ICoreManager;
class CinematicSkill;

// What the view service asks of the battle screen "s_battleBoss"; the battle screen binds these
// while it is open.
struct BattleScreenHooks {
    // A free skill panel for a player hero (null when the screen has none).
    std::function<std::shared_ptr<IPlayerViewInfo>()> initPlayerView;
    std::function<void(std::vector<std::string> enemyBuffs, std::vector<std::string> playerBuffs,
                       BattleState state, std::int64_t playerCp, std::int64_t enemyCp, int stage)>
        initData;
    std::function<void(bool)> activeGroupButton;
    // Opens the new-area popup for `area` and completes when it has closed.
    std::function<Engine::Task<>(int area)> popupIntroNewArea;
    std::function<void(bool)> setSubLoadingState;
};

class ViewManager : public Engine::Component, public IViewManager {
public:
    static constexpr int kInitialViews = 10;
    static constexpr float kWalkSpeed = 5;
    static constexpr float kCameraSpeed = 5;
    static constexpr double kChatterMs = 10000;
    static constexpr double kRemoveAllMs = 1000;
    static constexpr double kReviveOneMs = 500;
    static constexpr double kReviveAllMs = 300;
    static constexpr double kBossShowDelayMs = 900;
    static constexpr double kPvpShowDelayMs = 1000;
    static constexpr double kMeteorWaitMs = 900;
    static constexpr const char* kFreeName = "Free";

    // The service of the running main game scene, or null.
    static ViewManager* TryInstance();

    BattleScreenHooks screenHooks;
    void SetCore(ICoreManager* core) { iCoreManager = core; }
    void SetCanvasSize(glm::vec2 size) { canvasSize = size; }

    // ---- IViewManager ----
    Engine::Task<> InitData() override;
    void ChangeBattleState(BattleState state) override;
    void DoAction(const ActionBase& actionBase) override;
    void RemoveCharacter(const std::vector<std::string>& modelIds) override;
    // Every listed character plays its death, in order, then 1000 ms of game time pass; the
    // views stay registered.
    Engine::Task<> RemoveAllCharacter(std::vector<CharacterModel> listAllChar);
    static constexpr double kRemoveAllWaitMs = 1000;
    void SpawnCharacter(const std::vector<const CharacterModel*>& models) override;
    Engine::Task<> TransitionToNextBattle(std::vector<ActionTransitionBattle> transitions,
                                          glm::vec3 nextBattleBase, bool isBossBattle) override;
    Engine::Task<> CancelTransitionBattle(std::vector<ActionTransitionBattle> transitions) override;
    Engine::Task<> TransitionToLobbyBattle(
        std::vector<ActionTransitionBattle> transitions) override;
    Engine::Task<> FallingMeteor(int amount, glm::vec3 position) override;
    void ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& ids, bool isShow) override;
    Engine::Task<> ChangeEnvironment(int areaId) override;
    Engine::Task<> ForceStopGame() override;
    void ShowCharacters(const std::vector<std::string>& ids, bool isShow) override;
    void ShowLobbyCharacters() override;
    void ForcePosition(const std::string& id, glm::vec3 position) override;
    void ForceHp(const Engine::OrderedMap<std::string, float>& ratios) override;
    void Revive(const std::string& id) override;
    void ResetAllKeepProjectile() override;
    void ResetAllStatusView() override;
    void SetCameraTarget(glm::vec3 position) override;
    glm::vec3 CameraTarget() const override;
    Engine::Task<> CinematicPhaseBoss(std::vector<const CharacterModel*> listAllChar,
                                      std::vector<std::string> listIdBoss,
                                      glm::vec3 currentBattlePosition, int typeCinematic) override;
    Engine::Task<> CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                       glm::vec3 currentBattlePosition) override;
    Engine::Task<> CinematicPhasePvp(std::vector<std::string> listIdCharacter,
                                     glm::vec3 currentBattlePosition) override;
    Engine::Task<> StartCinematicNewArea(int areaId) override;
    Engine::Task<> ReviveAll(IdTeam idTeam) override;
    void ForceCooldown(const Engine::OrderedMap<std::string, float>& ratios) override;
    void ShowAllCharacters(bool isShow) override;
    void ActiveGroupButtonBattleBoss(bool isActive) override;
    glm::vec3 GetPositionCharacterById(const std::string& id) const override;
    void ShowLobbyCamera() override;
    // Switches the battle camera's drawing; the battlefield costs nothing while it is off. What
    // turns it on again: the home screen each time it shows (`IdleScene`), the switch to the home
    // tab, a change of battle state and the lobby. A screen that covers the battlefield for a
    // while holds a `HiddenBattlefield` instead of switching it off.
    static void SetBattleCamera(bool on);
    // Whether the battle camera draws the battlefield now; false when there is no battlefield.
    static bool BattleCameraOn();

    // ---- Views ----
    // The registered view; an unknown id gets a free, hidden, unregistered view.
    CharacterView& GetCharacterView(const std::string& gameId);
    // The registered view or null.
    CharacterView* FindCharacterView(const std::string& gameId) const;
    std::shared_ptr<CharacterView> FindCharacterViewPtr(const std::string& gameId) const;
    const Engine::OrderedMap<std::string, std::shared_ptr<CharacterView>>& GetAllCharacterViews()
        const {
        return characterViews;
    }
    std::size_t CachedViewCount() const { return listCachedCharacterViews.size(); }
    void SpawnCharacter(const CharacterModel& model);
    CharacterView& GetCacheCharacterView();
    glm::vec2 GetCanvasSize() const { return canvasSize; }
    CinematicSkill& GetCinematicSkill() const { return *cinematicSkill; }
    BattleState CurrentBattleState() const { return battleState; }
    bool IsChatterRunning() const { return randomDialogueTween.IsActive(); }

    // Runs a routine across frames on the service (hiding a view does not end it).
    Engine::Task<> PlayRoutine(Engine::Task<> routine);
    void StopRoutineView(const Engine::Task<>& routine);
    Engine::Task<> CameraMove(glm::vec3 target);

    // ---- Wave-transition cancellation ----
    void StartNewCancelationTokenBattle();
    void CompleteCancelllationBattle();
    Engine::Task<> CancelBattleCompleteTask();
    void CancelBattle();
    bool IsCancelBattleComplete() const { return isCancelBattleComplete; }
    bool HasTransition() const { return static_cast<bool>(cancellationBattle); }

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    CharacterView& CreateView();
    CharacterView& RequireView(const std::string& id) const;
    void WalkAll(const std::vector<ActionTransitionBattle>& transitions,
                 std::vector<Engine::Task<>>& walks);
    Engine::Task<> ReviveViews(std::vector<std::shared_ptr<CharacterView>> views, double waitMs);

    ICoreManager* iCoreManager = nullptr;
    glm::vec2 canvasSize{1080, 1920};
    std::shared_ptr<CinematicSkill> cinematicSkill;
    Engine::Tween tweenMoveCamera;
    std::unique_ptr<Engine::CancellationSource> cancellationBattle;
    bool isCancelBattleComplete = false;
    // A wave transition is walking and can acknowledge a cancellation.
    bool isTransitionRunning = false;
    // Where the camera target stands when there is no camera (headless battles).
    glm::vec3 cameraTarget{0};
    Engine::OrderedMap<std::string, std::shared_ptr<CharacterView>> characterViews;
    std::vector<std::shared_ptr<CharacterView>> listCachedCharacterViews;
    BattleState battleState = BattleState::IdleLoop;
    Engine::Tween randomDialogueTween;
    bool isMovingCamera = false;
    std::vector<Engine::Task<>> routines;
};

}  // namespace Velkar
