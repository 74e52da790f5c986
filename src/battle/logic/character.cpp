/*
 * Runs a battle participant frame by frame: the timers advance first, then, in the idle battle,
 * the handler of the current state runs and may choose the next state. The usual round is None,
 * MoveToTarget, WaitAttackCooldown, WaitActiveAttack, WaitAttackComplete and back to
 * WaitAttackCooldown; a lost target, or one out of a melee character's reach, leads back to None.
 * A mode battle leaves these handlers out and walks towards the last position it was given. Damage
 * passes from OnTakeDamage through OnLostHp to UpdateCharacterDie. The marks on the grid's cells
 * are shared by the characters, so a character frees its old cell before it marks the next.
 */
#include "battle/logic/character.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/core/icore_manager.h"
#include "battle/core/view_manager.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/values/number.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {
namespace {

// The last step of a walk lands exactly on the goal, so this tolerance only has to absorb
// rounding.
constexpr float arrivedDistance = 0.00001F;
// Game-clock seconds between two requests of one character. The cooldown stays at or below 0 until
// a new count arrives, so without this gap a request would go out every frame.
constexpr double skillRequestInterval = 0.5;

// The battle states in which a character asks for its own skill; in other mode battles the
// cooldown is only counted and shown.
bool IsAutoSkillState(BattleState state) {
    return state == BattleState::Tower || state == BattleState::BossLoop ||
           BattleStateExtension::IsGuildBossState(state);
}

}  // namespace

// Even a delay of 0 does not run the completion here; it waits for the next Advance.
void LogicRoutineService::Start(float delaySeconds, std::function<void()> completion) {
    routines.push_back({delaySeconds, std::move(completion)});
}

void LogicRoutineService::Advance(float dt) {
    // Completions may start routines or stop them all; walk a copy of the due ones.
    std::vector<std::function<void()>> due;
    for (auto it = routines.begin(); it != routines.end();) {
        it->remaining -= dt;
        if (it->remaining <= 0) {
            due.push_back(std::move(it->completion));
            // erase answers the element after the removed one, so only the branch that keeps a
            // routine steps forward.
            it = routines.erase(it);
        } else {
            ++it;
        }
    }
    // Routines due in the same frame run in the order they were started; one that empties the list
    // does not hold back those already taken out.
    for (auto& completion : due) completion();
}

// Loads no stats: ResetData must run first, and InitData then builds on what it loaded.
Character::Character(CharacterModel model, ICoreManager& core, IViewManager& view)
    : Model(std::move(model)),
      coreManager(&core),
      viewManager(&view),
      battleGrid(&core.GetBattleGrid()) {}

// CurrentCell is left alone, which lets UpdateCharacterDie still free the cell after calling this.
void Character::ResetData(bool haveResetReport) {
    battleGrid = &coreManager->GetBattleGrid();
    currentState = CharacterState::None;
    currentTarget.reset();
    lastAttacker.reset();
    attackTime = 0;
    attackDealDamageTime = 0;
    delayAttack = 0;
    Stat.ResetAll();
    // Only the guild boss itself takes its stats from the damage ladder; the idle field's
    // enemies still standing when a guild boss battle is prepared keep their own.
    if (BattleStateExtension::IsGuildBossState(coreManager->CurrentBattleState()) &&
        Model.TeamId == IdTeam::Enemy && Model.IsBoss) {
        Stat.UpdateStatBoss(Model);
    } else {
        Stat.UpdateStatNormalCharacter(Model);
    }
    // Read only after the base stats are loaded, because Cooldown works from them.
    CurrentCooldownSkill = Stat.Cooldown();
    if (haveResetReport) Report = {};
    isAutoPlaySkill = false;
    // With the goal equal to the position, UpdateBattle stands still until a new position arrives.
    currentMyPos = Model.Position;
    listCellMove.clear();
}

// Must follow ResetData each time: the buffs are written into the base stats, so a second call on
// its own would apply them twice.
void Character::InitData(const std::vector<BonusStat>& listBonusStat, bool isAutoSkill) {
    const std::vector<BonusStat> bonuses = listBonusStat;
    Stat.UpdateStatByTeamBuff(bonuses);
    // Comes after the buffs, so that a raised maximum is filled completely.
    Stat.SetCurrentHp(Stat.MaxHp());
    isAutoPlaySkill = isAutoSkill;
    if (BattleStateExtension::IsGuildBossState(coreManager->CurrentBattleState()) &&
        Model.TeamId == IdTeam::Enemy && Model.IsBoss) {
        ActionUpdateDungeonBoss action(Id());
        action.CurrentMaxHp = Stat.MaxHp();
        action.CurrentHp = Stat.CurrentHp();
        viewManager->DoAction(action);
    }
}

// Sets the goal as well as the position; otherwise the next update would walk the character back
// towards its old goal.
void Character::ForcePosition(glm::vec3 position) {
    Model.Position = position;
    currentMyPos = position;
}

void Character::ForcePositionInView() {
    viewManager->ForcePosition(Id(), Model.Position);
}

// Changes the state only; hit points, timers and target stay as they are.
void Character::Revive() {
    currentState = CharacterState::None;
    viewManager->Revive(Id());
}

// Sets both the time left and the full length that the shown percentage is measured against,
// whereas SyncCoodown changes only the time left.
void Character::ResetCooldownSkill(float cooldown) {
    CurrentCooldownSkill = cooldown;
    skillCoolDown = cooldown;
}

void Character::SyncCoodown(float cooldown) {
    // While the fight's clock stands still (the pause, or the first-skill lesson holding the
    // fight on a charged hero) no skill can be spent or charge, so a charged skill stays
    // charged: the server never counts a wait below a tenth of a second, and a count sent just
    // before it heard of the pause would take the charge away with no clock left to give it
    // back. The first sync after the fight goes on sets the count right again.
    const Engine::Loop* loop = Engine::Loop::TryCurrent();
    // Without a current loop the clock counts as running, and the given count is taken.
    const bool clockStands = loop && loop->Time().TimeScale() <= 0;
    if (clockStands && SkillIsReady()) return;
    CurrentCooldownSkill = cooldown;
}

bool Character::SetAutoPlaySkill() {
    isAutoPlaySkill = !isAutoPlaySkill;
    return isAutoPlaySkill;
}

// Only stores the goal and the speed; UpdateBattle does the walking. The word struct is needed
// because the method ActionMoveTo hides the type of the same name inside this class.
void Character::SetCurrentPosition(const struct ActionMoveTo& action) {
    O_SpeedRun = action.SpeedRun;
    currentMyPos = action.TargetMove;
}

// State None makes the next idle frame look up the cell and plan again. A kept target stays
// chosen, since FindTarget does not replace one that still exists, and a dead character stays
// dead.
void Character::ResetTarget(bool needClearTarget) {
    if (needClearTarget) currentTarget.reset();
    if (!IsDied()) currentState = CharacterState::None;
}

// Timers run before the state handler, so a wait that ends in this frame takes effect in this
// frame. One handler runs per frame, even when it changes the state.
void Character::UpdateIdleBattle(float dt) {
    if (IsDied()) return;
    UpdateCooldownSkill(dt);
    UpdateAttackTimeDelay(dt);
    switch (currentState) {
        case CharacterState::None:
            UpdateStateNone();
            break;
        case CharacterState::MoveToTarget:
            UpdateMoveToPosition(dt);
            break;
        case CharacterState::WaitAttackCooldown:
            UpdateWaitAttackCooldown();
            break;
        case CharacterState::WaitActiveAttack:
            UpdateWaitActiveAttack();
            break;
        case CharacterState::WaitAttackComplete:
            UpdateWaitAttackComplete();
            break;
        default:
            break;
    }
}

void Character::UpdateBattle(float dt) {
    if (IsDied()) return;
    UpdateCooldownSkill(dt);
    UpdateAttackTimeDelay(dt);
    // An exact comparison is enough, because the final step assigns the goal itself.
    if (Model.Position != currentMyPos) {
        const glm::vec3 offset = currentMyPos - Model.Position;
        const float distance = glm::length(offset);
        const float step = O_SpeedRun * dt;
        // At speed 4 and dt 0.05 the step is 0.2: with 1 left to go the character covers a fifth
        // of the offset, with 0.15 left it lands on the goal instead of passing it.
        ActionMoveTo(step >= distance ? currentMyPos : Model.Position + offset * (step / distance));
    }
}

void Character::UpdateCooldownSkill(float dt) {
    const BattleState state = coreManager->CurrentBattleState();
    if (state == BattleState::IdleLoop || IsDied()) return;
    CurrentCooldownSkill -= dt;
    const double clock = coreManager->GameClockSeconds();
    // Enemies ask without further condition, the player's side only with auto-play on. Asking does
    // not restart the cooldown; that waits for ResetCooldownSkill, SetCooldownSkill or
    // SyncCoodown.
    if (IsAutoSkillState(state) && CurrentCooldownSkill <= 0 &&
        clock > lastTimeRequest + skillRequestInterval &&
        (Model.TeamId == IdTeam::Enemy || isAutoPlaySkill)) {
        lastTimeRequest = clock;
        coreManager->RequestPlaySkill(Id());
    }
    ActionUpdateCooldownSkill action(Id());
    // With a full length of 8 and 2 seconds left this gives 1 - 2/8 = 0.75; without a full length
    // it gives 1, which avoids dividing by 0.
    action.PercentCooldown = skillCoolDown > 0 ? 1 - CurrentCooldownSkill / skillCoolDown : 1;
    action.IsSkillReady = CurrentCooldownSkill <= 0;
    action.cooldown = CurrentCooldownSkill;
    viewManager->DoAction(action);
}

void Character::UpdateAttackTimeDelay(float dt) {
    if (currentState != CharacterState::WaitActiveAttack &&
        currentState != CharacterState::WaitAttackComplete) {
        if (IsDied()) return;
        if (delayAttack > 0) delayAttack -= dt;
        return;
    }
    if (attackDealDamageTime > 0) attackDealDamageTime -= dt;
    if (attackTime > 0) attackTime -= dt;
}

// Clears the mark but keeps the pointer, so a caller that stays on the cell has to mark it again.
void Character::FreeCell() {
    if (CurrentCell) CurrentCell->StateCell = BattleGrid::CellState::Free;
}

void Character::StopMove(const std::string& targetId) {
    ActionStopMove action(Id());
    action.TargetCharacterId = targetId;
    viewManager->DoAction(action);
}

// Drops a dead target as well as reporting it. FindTarget keeps any target that still exists, dead
// or not, so this has to run before it for a new one to be chosen.
bool Character::CheckTargetAvailable() {
    const auto target = currentTarget.lock();
    if (!target) return false;
    if (target->IsDied()) {
        currentTarget.reset();
        return false;
    }
    return true;
}

// Ranged characters reach any distance. Melee needs the same cell or one of its eight neighbours:
// 3-4 reaches 4-5, but not 3-6, which is two rows away.
bool Character::CheckTargetCanAttack() const {
    if (!Model.IsMeleeCharacter()) return true;
    const auto target = currentTarget.lock();
    if (!target || !target->CurrentCell || !CurrentCell) return false;
    return std::abs(target->CurrentCell->X - CurrentCell->X) <= 1 &&
           std::abs(target->CurrentCell->Y - CurrentCell->Y) <= 1;
}

bool Character::FindTarget() {
    if (currentTarget.lock()) return true;
    const auto candidates = coreManager->GetListCharacterByTeamId(EnemyTeam.TeamId);
    if (candidates.empty()) {
        currentTarget.reset();
        return false;
    }
    // Squared distances are compared, which gives the same order without a square root. On a tie
    // the earlier candidate stays, because only a smaller distance replaces it.
    double best = 2147483648.0;
    std::shared_ptr<Character> chosen;
    for (const auto& candidate : candidates) {
        const glm::vec3 d = candidate->Model.Position - Model.Position;
        const double distance = static_cast<double>(d.x * d.x + d.y * d.y + d.z * d.z);
        if (distance < best) {
            best = distance;
            chosen = candidate;
        }
    }
    if (!chosen) {
        currentTarget.reset();
        return false;
    }
    currentTarget = chosen;
    return true;
}

void Character::FindPosition() {
    const auto target = currentTarget.lock();
    std::vector<BattleGrid::Cell*> path;
    if (Model.IsMeleeCharacter()) {
        if (!target) {
            currentState = CharacterState::None;
            return;
        }
        path = battleGrid->FindPath(CurrentCell, target->CurrentCell);
        // The path starts with the character's own cell. It is dropped when more follow, so 3-1,
        // 3-2, 3-3 makes 3-2 the next goal; a path of one cell is kept and leads to that cell's
        // centre.
        if (path.size() > 1) path.erase(path.begin());
        if (path.empty()) {
            currentState = CharacterState::None;
            return;
        }
        currentMyPos = path.front()->CenterPosition;
    } else {
        if (!CurrentCell) return;
        currentMyPos = CurrentCell->CenterPosition;
        path = {CurrentCell};
    }
    // The old cell is freed before the new one is marked, because both can be the same cell and
    // would otherwise end up free. The next cell is held from here on, before the character has
    // reached it, which keeps it from counting as free for others.
    FreeCell();
    CurrentCell = path.front();
    CurrentCell->StateCell = BattleGrid::CellState::Using;
    path.erase(path.begin());
    listCellMove = std::move(path);
}

void Character::UpdateStateNone() {
    // The position may have been forced elsewhere since the cell was marked, so the mark is
    // released before the lookup.
    FreeCell();
    CurrentCell = battleGrid->GetCell(Model.Position.x, Model.Position.z);
    // A hero standing off the field's grid waits until it is placed again.
    if (!CurrentCell) return;
    CurrentCell->StateCell = BattleGrid::CellState::Using;
    currentMyPos = CurrentCell->CenterPosition;
    listCellMove = {CurrentCell};
    // The first check also clears a dead target, which FindTarget below depends on.
    if (CheckTargetAvailable() && CheckTargetCanAttack()) {
        currentState = CharacterState::WaitAttackCooldown;
        return;
    }
    if (!FindTarget()) {
        StopMove({});
        return;
    }
    FindPosition();
    // Set after FindPosition and so replaces the None it leaves when there is no path. The
    // character then goes to the centre of its own cell, as set above, and plans again there.
    currentState = CharacterState::MoveToTarget;
}

void Character::UpdateMoveToPosition(float dt) {
    if (!CheckTargetAvailable()) {
        currentState = CharacterState::None;
        StopMove({});
        return;
    }
    const glm::vec3 offset = currentMyPos - Model.Position;
    const float distance = glm::length(offset);
    if (distance < arrivedDistance) {
        // An empty list means the last cell of the path is reached. The state changes before the
        // loop below, so an arrived character is not among those that plan again.
        if (listCellMove.empty()) {
            StopMove(currentTarget.lock()->Id());
            currentState = CharacterState::WaitAttackCooldown;
        } else {
            currentMyPos = listCellMove.front()->CenterPosition;
        }
        // Every walking character plans again from the cell it holds.
        const auto& characters = coreManager->GetCurrentCharacters();
        for (const auto& entry : characters) {
            const auto& other = entry.second;
            if (other->currentState == CharacterState::MoveToTarget) other->FindPosition();
        }
        return;
    }
    const float step = Stat.SpeedRun() * dt;
    ActionMoveTo(step >= distance ? currentMyPos : Model.Position + offset * (step / distance));
}

// Moves the logic and reports to the view in one step, so that both hold the same position.
void Character::ActionMoveTo(glm::vec3 newPosition) {
    Model.Position = newPosition;
    struct ActionMoveTo action(Id());
    action.TargetMove = newPosition;
    viewManager->DoAction(action);
}

void Character::UpdateWaitAttackCooldown() {
    if (!CheckTargetAvailable() || !CheckTargetCanAttack()) {
        currentState = CharacterState::None;
        return;
    }
    if (delayAttack > 0) return;
    // Added rather than assigned, so the overshoot of the last swing counts: from -0.02, a swing
    // of 1 second lasts 0.98.
    attackTime += Stat.AttackTime();
    attackDealDamageTime = Stat.AttackDealDamageTime();
    // Set now, but it only starts to run down once the swing is over.
    delayAttack = Stat.DelayAttack();
    ActionNormalAttack action(Id());
    action.TargetCharacterId = currentTarget.lock()->Id();
    viewManager->DoAction(action);
    currentState = CharacterState::WaitActiveAttack;
}

void Character::UpdateWaitActiveAttack() {
    if (!CheckTargetAvailable()) {
        currentState = CharacterState::None;
        return;
    }
    if (!CheckTargetCanAttack()) {
        // The swing is already under way in the view, so it has to be told to break off.
        viewManager->DoAction(ActionStopAttack(Id()));
        currentState = CharacterState::None;
        return;
    }
    if (attackDealDamageTime > 0) return;
    const auto target = currentTarget.lock();
    // The draw, the multiplier and the attack value are fixed here, so a change of the attacker's
    // stats during the flight does not alter the hit. Defence is read when the hit lands.
    const int draw = std::uniform_int_distribution<int>(0, 99)(coreManager->Random());
    const bool isCritical = Stat.Critical() * 100 >= static_cast<float>(draw);
    const float multiplier = isCritical ? Stat.CriticalDamage() : 1.0F;
    const int attack = Stat.Attack();
    float flight = 0;
    if (!target->IsDied() && !IsDied()) {
        if (Model.IsMeleeCharacter()) {
            target->OnTakeDamage(*this, true, attack, multiplier, isCritical);
        } else {
            const float distance = glm::length(target->Model.Position - Model.Position);
            // A distance of 6 at speed 12 takes 0.5 seconds. Speed 0 gives no flight time, and the
            // hit lands at the next Advance of the routines.
            flight = Model.ProjectileSpeed > 0 ? distance / Model.ProjectileSpeed : 0;
            // Held weakly because the attacker may be gone before the flight ends; the hit is then
            // dropped.
            std::weak_ptr<Character> attacker = weak_from_this();
            coreManager->Routines().Start(flight, [attacker, attack, multiplier, isCritical] {
                const auto self = attacker.lock();
                if (!self) return;
                // The hit goes to the target the attacker holds on arrival, and is dropped if
                // there is none or it is dead.
                const auto now = self->currentTarget.lock();
                if (now && !now->IsDied()) {
                    now->OnTakeDamage(*self, true, attack, multiplier, isCritical);
                }
            });
        }
    }
    // Checked again because a melee hit above may just have killed the target.
    if (!target->IsDied() && !IsDied()) {
        ActionActiveNormalAttack action(Id());
        action.ActiveIndex = 0;
        action.MainTargetId = target->Id();
        action.ListTargetIds = {target->Id()};
        action.ListProjectileMoveTime = {flight};
        viewManager->DoAction(action);
    }
    currentState = CharacterState::WaitAttackComplete;
}

// Does not ask whether the target still lives; UpdateWaitAttackCooldown does so before the next
// swing.
void Character::UpdateWaitAttackComplete() {
    if (!CheckTargetCanAttack()) {
        viewManager->DoAction(ActionStopAttack(Id()));
        currentState = CharacterState::None;
        return;
    }
    if (attackTime <= 0) currentState = CharacterState::WaitAttackCooldown;
}

// The first matching row decides. Its value is a share on top of 1, so 0.25 gives 1.25; a pair
// without a row leaves the damage unchanged.
float Character::CalculatorBonusDamageByRace(RaceCharacterType dealer, RaceCharacterType taker) {
    for (const auto& row : BattleData::Interactions()) {
        if (row.RaceCharacterDealDamage == dealer && row.RaceCharacterTakeDamage == taker) {
            return 1 + row.Value;
        }
    }
    return 1;
}

int Character::OnTakeDamage(Character& dealer, bool isNormalAttack, int damage,
                            float criticalDamage, bool isCritical) {
    if (IsDied()) return 0;
    lastAttacker = dealer.weak_from_this();
    const float d = static_cast<float>(damage);
    const float def = static_cast<float>(Stat.Defence());
    // Attack and defence both 0 would divide by zero: such a hit deals nothing.
    const float sum = d + def;
    // Attack 100 against defence 50 gives (50 / 150 * 100 + 100) * 100 / 100 = 133.3, so 133.
    // Equal attack and defence give exactly the attack value.
    const int base = sum == 0 ? 0 : Engine::RoundHalfEven(((d - def) / sum * 100 + 100) * d / 100);
    const float race = CalculatorBonusDamageByRace(dealer.Model.Race, Model.Race);
    const int finalDamage = Engine::RoundHalfEven(static_cast<float>(base) * criticalDamage * race);
    // Taken before OnLostHp lowers the hit points. The reports count only what was really there: a
    // hit of 133 on 100 hit points counts 100, while the full 133 is shown and returned.
    const std::int64_t lost = std::min<std::int64_t>(Stat.CurrentHp(), finalDamage);
    Report.TotalDamageTaken += lost;
    dealer.Report.TotalDamageDeal += lost;
    OnLostHp(dealer.Id(), finalDamage, isCritical, false);
    return finalDamage;
}

bool Character::OnLostHp(const std::string& charDealDamage, int finalDamage, bool isCritical,
                         bool isTrueDamage) {
    bool died = false;
    // In the idle battle the player's side loses no hit points, though the view still gets the
    // hit.
    if (coreManager->CurrentBattleState() != BattleState::IdleLoop ||
        Model.TeamId == IdTeam::Enemy) {
        int hp = Stat.CurrentHp() - finalDamage;
        if (hp < 1) hp = 0;
        Stat.SetCurrentHp(hp);
        if (hp == 0) coreManager->LevelUpBossDungeon(Id());
        // Read again after LevelUpBossDungeon, so hit points set during that call keep the
        // character alive.
        died = Stat.CurrentHp() == 0;
    }
    ActionTakeDamage action(Id());
    action.DamageTake = finalDamage;
    action.IsCrit = isCritical;
    action.TeamId = MyTeam.TeamId;
    const int maxHp = Stat.MaxHp();
    action.HealPercent =
        std::clamp(static_cast<float>(Stat.CurrentHp()) / static_cast<float>(maxHp), 0.0F, 1.0F);
    action.CurrentMaxHp = maxHp;
    action.CurrentHp = Stat.CurrentHp();
    viewManager->DoAction(action);
    // Comes after the action is filled and sent, because dying resets the stats it reads.
    if (died) UpdateCharacterDie();
    return died;
}

void Character::UpdateCharacterDie() {
    // Passing false keeps the damage report of the dead. This must come before the state is set,
    // since ResetData puts it back to None.
    ResetData(false);
    FreeCell();
    currentState = CharacterState::Die;
    viewManager->DoAction(ActionDie(Id()));
}

}  // namespace Velkar
