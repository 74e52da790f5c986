// One battle character on screen: its 3D model, animation, facing and position, its bar and
// badges, its skill panel, and every visible consequence of the actions the battle core decides.
// It decides nothing itself.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"
#include "engine/task/cancellation.h"
#include "records/battle/stat_types.h"
#include "services/battle_model/character_model.h"
#include "widgets/model3d/character_3d_model.h"
#include "widgets/model3d/view_configs.h"

namespace Velkar {

namespace Engine {
class Node;
}

class IViewManager;
class ViewManager;
class CharacterView;
class CharacterBar;
class CharacterLevel;
struct ActionBase;
struct ActionMoveTo;
struct ActionPlaySkill;
struct ActionHealHP;
struct ActionTakeDamage;
struct ActionAddStatus;
struct ActionRemoveStatus;
struct ActionActiveSkillAoe;
struct ActionActiveSkillMultiTarget;
struct ActionNormalAttack;
struct ActionActiveNormalAttack;
struct ActionActiveStatus;
struct ActionUpdateCooldownSkill;
struct ActionStopMove;
struct ActionStopAttack;
struct ActionStopSkill;
struct ActionMoveBounceProjectile;
struct ActionUpdateDungeonBoss;
struct ActionActiveLinearSkill;
struct ActionMoveMultiShot;
struct ActionMoveBounceLinear;
struct ActionImpact;
struct Projectile;

// The skill button panel of one player hero on the battle screen; the battle screen implements
// it and hands panels out through ViewManager::playerViewProvider.
class IPlayerViewInfo {
public:
    virtual ~IPlayerViewInfo() = default;
    virtual void InitData(const CharacterModel& characterModel) = 0;
    virtual void ForceHp(float value) = 0;
    virtual void UpdateCooldownSkill(float percent, bool isReady) = 0;
    virtual void OnHealHP(const ActionHealHP& data) = 0;
    virtual void OnTakeDamage(const ActionTakeDamage& data) = 0;
    virtual void DisableSkillWhenPlayerDie() = 0;
    virtual void EnableSkillWhenPlayRevive() = 0;
    virtual void ActiveSkill() = 0;
    virtual void HideButtonSkill() = 0;
    virtual void ShowButtonSkill() = 0;
    // The panel's node among its siblings.
    virtual Engine::Node& PanelNode() = 0;
};

enum class CharacterViewState { Battle = 0, Transition = 1, Idle = 2 };
// Which lists an effect belongs to and which hit sound it plays.
enum class ActivePlayType { None = 0, NormalAttack = 1, Skill = 2, PassiveSkill = 3 };

// The star badge above a character: one star object shown for its grade.
class CharacterStar {
public:
    std::vector<std::shared_ptr<Engine::Node>> starView;
    std::shared_ptr<Engine::Node> root;
    void InitData(CharacterView* characterView);
    void Show(bool value);
    void Prepare(int star);
    void DeactivateAllStars();
    bool HasNoStars() const { return starView.empty(); }
    int ClampStarValue(int star) const;
    void ActivateTargetStar(int star);

private:
    CharacterView* currentCharacterView = nullptr;
};

// Made by the view service's pool, never copied.
class CharacterView : public Engine::Component {
public:
    static constexpr float kTurnRadiansPerSecond = 90;
    // Walks longer than this many seconds start with a free walk.
    static constexpr float kCorrectionSeconds = 2;
    // A straight flight of a skill projectile covers this distance.
    static constexpr float kLinearFlightDistance = 20;
    static constexpr float kTextLocatorRaise = 4;

    ViewManager* viewManager = nullptr;
    float rotateSpeed = kTurnRadiansPerSecond;
    CharacterAnimation characterAnimation;
    CharacterStar characterStar;

    // ---- Life cycle ----
    void InitData() {}
    void Spawn(const CharacterModel& characterModel);
    void Change3DModel(const CharacterModel& characterModel);
    void RemoveData();
    void RemovePlayerViewInfo();
    void ShowCharacterModel3D(bool isShow);
    void ShowCharacterBar(bool isShow);
    void ShowCharacterLevel(bool isShow);
    void ShowCharacterStar(bool isShow);
    void ShowPlayerViewInfo(bool isShow);
    void ForceHp(float value);
    void ForceCooldown(float value);
    void ForcePosition(const glm::vec3& newPosition);
    void ResetAllStatusView();
    Engine::Task<> TransitionBattle(float speed, glm::vec3 target);
    void CancelTransitionBattle();
    // Null for a locator the view cannot resolve.
    Engine::Node* GetLocatorTransform(LocatorType locator) const;
    void DoRevive();

    // ---- Actions ----
    void DoActionMove(const ActionMoveTo& data);
    void DoActionPlaySkill(const ActionPlaySkill& data);
    void DoActionHealHp(const ActionHealHP& data);
    void DoActionTakeDamage(const ActionTakeDamage& data);
    void DoActionDie();
    void DoActionAddStatus(const ActionAddStatus& data);
    void DoActionRemoveStatus(const ActionRemoveStatus& data);
    void DoActionActiveSkillAoe(const ActionActiveSkillAoe& data);
    void DoActionActiveSkillMultiTarget(const ActionActiveSkillMultiTarget& data);
    void DoActionNormalAttack(const ActionNormalAttack& data);
    void DoActionActiveNormalAttack(const ActionActiveNormalAttack& data);
    void DoActionActiveStatus(const ActionActiveStatus&) {}
    void DoUpdateCooldownSkill(const ActionUpdateCooldownSkill& data);
    void DoActionStopRun(const ActionStopMove& data);
    void DoActionStopAttack(const ActionStopAttack&) { ForceStopAttack(); }
    void DoActionStopSkill(const ActionStopSkill&) { ForceStopSkill(); }
    void DoActionMoveBounce(const ActionMoveBounceProjectile& data);
    void DoActionUpdateDungeonBoss(const ActionUpdateDungeonBoss&) {}
    void DoActionActiveInstanceSkill(InstanceSkillType instanceSkillType);
    void DoActionAddModifyStat(StatType statType);
    void DoActionRemoveModifyStat(StatType statType);
    void DoActionActiveSkillLinear(const ActionActiveLinearSkill& data);
    void DoActionMoveMultiShot(const ActionMoveMultiShot& data);
    void DoActionMoveLinearBounce(const ActionMoveBounceLinear& data);
    void DoActionImpact(const ActionImpact& data);
    void ForceStopSkill();
    void ForceStopAttack();
    void ResetAllKeepProjectile();

    // ---- Effect building blocks ----
    std::shared_ptr<Engine::Node> PlayParticleConfig(const ParticlePlayConfig& config,
                                                     CharacterView* mainLocator,
                                                     ActivePlayType activePlayType);
    Engine::Task<> PlayGroupFx(float timeDelay, std::vector<ParticlePlayConfig> configs,
                               std::weak_ptr<CharacterView> mainLocator,
                               ActivePlayType activePlayType, bool isSkillFx);
    Engine::Task<> PlayProjectileConfig(ProjectileConfig config,
                                        std::weak_ptr<CharacterView> baseMove,
                                        std::weak_ptr<CharacterView> target, float moveTime,
                                        glm::vec2 directionSpeed, int activeIndex);
    Engine::Task<> PlayProjectileNormalHitEffect(std::shared_ptr<const NormalAttackConfig> cfg,
                                                 int indexActive,
                                                 std::weak_ptr<CharacterView> target,
                                                 float moveTime, glm::vec2 direction);

    // ---- State ----
    CharacterModel& Model() { return characterModel; }
    const CharacterModel& Model() const { return characterModel; }
    Character3DModel* CurrentCharacter3DModel() const { return currentModel.get(); }
    const std::string& CurrentConfigId() const { return currentConfigId; }
    CharacterViewState State() const { return characterState; }
    CharacterBar* Bar() const { return currentCharacterBar.get(); }
    CharacterLevel* LevelBadge() const { return currentCharacterLevel.get(); }
    IPlayerViewInfo* PlayerViewInfo() const { return playerViewInfo.get(); }
    const glm::vec3& TargetDir() const { return targetDir; }
    bool IsDeathRunning() const { return routineDie.IsValid() && !routineDie.IsDone(); }
    std::size_t KeptProjectileCount() const { return currentProjectile.size(); }
    std::size_t SkillEffectCount() const { return refSkillEffectObjects.size(); }
    // How many models this view has built (tests: the same plain hero is kept).
    int ModelBuilds() const { return modelBuilds; }

protected:
    void LateUpdate() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> DieRoutine(float seconds);
    void FaceTowards(const std::string& targetId);
    CharacterView* ViewOf(const std::string& id) const;
    std::weak_ptr<CharacterView> WeakOf(const std::string& id) const;
    std::weak_ptr<CharacterView> WeakSelf();
    Engine::Task<> StartRoutine(Engine::Task<> routine);
    void PlayProjectileFan(const HitFxGroup& group, std::weak_ptr<CharacterView> target,
                           float moveTime, glm::vec2 directionSpeed, int activeIndex);
    // The view settings of the model's skill of that kind; none without a model.
    const SkillViewConfig* SkillViewOf(AbilityType ability) const;
    // Each target gets a missile when its flight takes time, else the hit at once, on the target
    // or on the caster as the skill's settings say.
    void PlayTargetFlights(const HitFxGroup& group, const std::vector<Projectile>& targets,
                           FxAffectTo affectTo, int activeIndex);
    void PlayHitSound(ActivePlayType type, const CharacterView& mainLocator) const;
    void StopList(std::vector<Engine::Task<>>& routines,
                  std::vector<std::shared_ptr<Engine::Node>>& effects);
    void FaceForward();

    CharacterModel characterModel;
    std::string currentConfigId;
    Engine::Task<> routineDie;
    glm::vec3 targetDir{0, 0, 1};
    std::shared_ptr<Engine::Node> currentModelNode;
    std::shared_ptr<Character3DModel> currentModel;
    std::shared_ptr<CharacterBar> currentCharacterBar;
    std::shared_ptr<CharacterLevel> currentCharacterLevel;
    std::shared_ptr<IPlayerViewInfo> playerViewInfo;
    Engine::Tween tweenMove;
    std::unique_ptr<Engine::CancellationSource> cancellationTokenSource;
    std::vector<std::shared_ptr<Engine::Node>> refSkillEffectObjects, refPassiveSkillEffectObjects,
        refNormalAttackEffectObjects;
    std::vector<Engine::Task<>> refSkillRoutines, refPassiveSkillRoutines, refNormalAttackRoutines;
    std::unordered_map<int, std::shared_ptr<Engine::Node>> currentProjectile;
    CharacterViewState characterState = CharacterViewState::Battle;
    int modelBuilds = 0;
};

}  // namespace Velkar
