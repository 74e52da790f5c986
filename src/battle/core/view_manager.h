// What the battle core asks of the battle view: spawning and removing character views, playing
// action records, entrance walks, scenery and the skill buttons. The battle view implements it;
// the core and its tests never draw.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "records/battle/battle_enums.h"

namespace Velkar {

class CharacterModel;
struct ActionBase;
struct ActionTransitionBattle;

class IViewManager {
public:
    virtual ~IViewManager() = default;
    virtual Engine::Task<> InitData() = 0;
    virtual void ChangeBattleState(BattleState state) = 0;
    // Plays one action record.
    virtual void DoAction(const ActionBase& action) = 0;
    virtual void RemoveCharacter(const std::vector<std::string>& modelIds) = 0;
    virtual void SpawnCharacter(const std::vector<const CharacterModel*>& models) = 0;
    // Walks each character from FromBase to ToTarget and moves the camera to the new base;
    // completes when all have arrived or the walk was cancelled.
    virtual Engine::Task<> TransitionToNextBattle(std::vector<ActionTransitionBattle> transitions,
                                                  glm::vec3 nextBattleBase, bool isBossBattle) = 0;
    virtual Engine::Task<> CancelTransitionBattle(
        std::vector<ActionTransitionBattle> transitions) = 0;
    virtual Engine::Task<> TransitionToLobbyBattle(
        std::vector<ActionTransitionBattle> transitions) = 0;
    virtual Engine::Task<> FallingMeteor(int amount, glm::vec3 position) = 0;
    virtual void ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& ids,
                                               bool isShow) = 0;
    virtual Engine::Task<> ChangeEnvironment(int areaId) = 0;
    virtual Engine::Task<> ForceStopGame() = 0;
    virtual void ShowCharacters(const std::vector<std::string>& ids, bool isShow) = 0;
    virtual void ShowLobbyCharacters() = 0;
    virtual void ForcePosition(const std::string& id, glm::vec3 position) = 0;
    virtual void ForceHp(const Engine::OrderedMap<std::string, float>& ratios) = 0;
    virtual void Revive(const std::string& id) = 0;
    virtual void ResetAllKeepProjectile() = 0;
    virtual void ResetAllStatusView() = 0;
    // Moves the camera's target (the point the battle camera follows).
    virtual void SetCameraTarget(glm::vec3 position) = 0;
    virtual glm::vec3 CameraTarget() const = 0;

    // Entrances, revivals and shows that the mode battles and the battle screens ask for; a
    // view that draws nothing completes them at once.
    virtual Engine::Task<> CinematicPhaseBoss(std::vector<const CharacterModel*> listAllChar,
                                              std::vector<std::string> listIdBoss,
                                              glm::vec3 currentBattlePosition, int typeCinematic) {
        co_return;
    }
    virtual Engine::Task<> CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                               glm::vec3 currentBattlePosition) {
        co_return;
    }
    virtual Engine::Task<> CinematicPhasePvp(std::vector<std::string> listIdCharacter,
                                             glm::vec3 currentBattlePosition) {
        co_return;
    }
    virtual Engine::Task<> StartCinematicNewArea(int areaId) { co_return; }
    virtual Engine::Task<> ReviveAll(IdTeam idTeam) { co_return; }
    virtual void ForceCooldown(const Engine::OrderedMap<std::string, float>& ratios) {}
    virtual void ShowAllCharacters(bool isShow) {}
    virtual void ActiveGroupButtonBattleBoss(bool isActive) {}
    virtual glm::vec3 GetPositionCharacterById(const std::string& id) const { return glm::vec3(0); }
    // The battle camera on, looking at the lobby's ground from above (the lobby's preparation).
    virtual void ShowLobbyCamera() {}
};

}  // namespace Velkar
