// The logic of one participant of a battle. In the idle battle it finds the nearest enemy, walks
// to it on the grid and attacks on its own timers; in mode battles it follows the server's
// positions, counts its skill cooldown down and asks the server to play its skill. It never draws:
// every visible change goes to the view as an action record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/grid/battle_grid.h"
#include "battle/logic/character_stat.h"
#include "engine/task/task.h"
#include "services/battle_model/character_model.h"

namespace Velkar {

class ICoreManager;
class IViewManager;
struct ActionMoveTo;

struct CharacterReport {
    std::int64_t TotalDamageDeal = 0;
    std::int64_t TotalHeal = 0;
    std::int64_t TotalDamageTaken = 0;
};

struct Team {
    IdTeam TeamId = IdTeam::Player;
};

class Character : public std::enable_shared_from_this<Character> {
public:
    enum class CharacterState {
        None = 0,
        MoveToTarget = 1,
        WaitSkillComplete = 2,
        Die = 3,
        WaitAttackCooldown = 4,
        WaitActiveAttack = 5,
        WaitAttackComplete = 6,
    };

    Character(CharacterModel model, ICoreManager& coreManager, IViewManager& viewManager);

    // Back to the starting condition: targets, timers, stats (normal or guild-boss formula) and
    // cooldown; the report only when asked.
    void ResetData(bool haveResetReport);
    // Adds the team buffs, fills the hit points and takes the auto-play flag.
    void InitData(const std::vector<BonusStat>& listBonusStat, bool isAutoSkill);
    void ForcePosition(glm::vec3 position);
    void ForcePositionInView();
    void Revive();
    // The end-of-battle animation as the logic knows it: the view plays its own, so this one
    // ends at once.
    Engine::Task<> DoAnimBattleEnd() { return Engine::CompletedTask(); }
    void DoCancelBattle() {}
    bool IsDied() const { return currentState == CharacterState::Die; }
    bool IsCanTarget() const { return !IsDied(); }

    // One frame of the idle battle / of a mode battle, with the frame's game time in seconds.
    void UpdateIdleBattle(float dt);
    void UpdateBattle(float dt);

    // Mode-battle inputs from the server's actions.
    void SetCurrentPosition(const ActionMoveTo& action);
    void Die() { currentState = CharacterState::Die; }
    void ResetCooldownSkill(float cooldown);
    void SetCooldownSkill(float cooldown) { CurrentCooldownSkill = cooldown; }
    // Takes the server's count of the wait until the skill is charged again.
    void SyncCoodown(float cooldown);
    bool SkillIsReady() const { return CurrentCooldownSkill <= 0; }
    bool SetAutoPlaySkill();
    bool IsAutoPlaySkill() const { return isAutoPlaySkill; }
    void SetAutoPlay(bool value) { isAutoPlaySkill = value; }

    // The mechanics of the idle battle.
    bool CheckTargetAvailable();
    bool CheckTargetCanAttack() const;
    bool FindTarget();
    void FindPosition();
    int OnTakeDamage(Character& characterDealDamage, bool isNormalAttack, int damage,
                     float criticalDamage, bool isCritical);
    bool OnLostHp(const std::string& charDealDamage, int finalDamage, bool isCritical,
                  bool isTrueDamage);
    static float CalculatorBonusDamageByRace(RaceCharacterType raceCharDealDamage,
                                             RaceCharacterType raceCharTakeDamage);
    void ChangeTarget(const std::shared_ptr<Character>& target) { currentTarget = target; }
    void ResetTarget(bool needClearTarget);

    CharacterState State() const { return currentState; }
    std::shared_ptr<Character> CurrentTarget() const { return currentTarget.lock(); }
    std::shared_ptr<Character> LastAttacker() const { return lastAttacker.lock(); }
    float CurrentCooldown() const { return CurrentCooldownSkill; }
    const std::string& Id() const { return Model.IdInGame; }

    CharacterModel Model;
    CharacterStat Stat;
    CharacterReport Report;
    Team MyTeam;
    Team EnemyTeam;
    BattleGrid::Cell* CurrentCell = nullptr;

private:
    void UpdateCooldownSkill(float dt);
    void UpdateAttackTimeDelay(float dt);
    void UpdateStateNone();
    void UpdateMoveToPosition(float dt);
    void ActionMoveTo(glm::vec3 newPosition);
    void UpdateWaitAttackCooldown();
    void UpdateWaitActiveAttack();
    void UpdateWaitAttackComplete();
    void UpdateCharacterDie();
    void StopMove(const std::string& targetId);
    void FreeCell();

    ICoreManager* coreManager;
    IViewManager* viewManager;
    BattleGrid* battleGrid = nullptr;
    std::vector<BattleGrid::Cell*> listCellMove;
    // Weak: a target may leave the battle's table while others still aim at it.
    std::weak_ptr<Character> currentTarget;
    std::weak_ptr<Character> lastAttacker;
    float attackTime = 0;
    float attackDealDamageTime = 0;
    float delayAttack = 0;
    float CurrentCooldownSkill = 0;
    bool isAutoPlaySkill = false;
    CharacterState currentState = CharacterState::None;
    glm::vec3 currentMyPos{0};
    float skillCoolDown = 0;
    double lastTimeRequest = -1e9;
    float O_SpeedRun = 0;
};

}  // namespace Velkar
