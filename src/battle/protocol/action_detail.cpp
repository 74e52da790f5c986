/*
 * Turns flat action records into the typed actions a battle plays. GetActionDetail finds the row
 * for an action type in a table; the row's reader creates the typed record and copies the fields
 * it lists, with the Assign overloads converting where the two sides differ. HeroActions::FixData
 * does this for a whole replay list, then orders the result by time. A new action type therefore
 * needs a typed class and a table row, and an overload as well if a field's type differs in a new
 * way. GetHpData is separate and works out health ratios.
 */
#include "battle/protocol/action_detail.h"

#include <algorithm>

#include "battle/protocol/battle_messages.h"
#include "engine/log/log.h"

namespace Velkar {

namespace {

// Conversions from the wire's field types to the battle's.
template <class T>
void Assign(T& to, const T& from) {
    // Matches only when both sides have the same type. A differing pair with no overload of its
    // own fails to compile, so no field is converted silently.
    to = from;
}

void Assign(glm::vec3& to, const Vector3& from) {
    to = {from.x, from.y, from.z};
}

void Assign(std::vector<Projectile>& to, const std::vector<ProjectileData>& from) {
    // Cleared first, so the new list replaces the old one instead of being added to it.
    to.clear();
    to.reserve(from.size());
    for (const ProjectileData& shot : from) {
        // Any member of Projectile that is not set below keeps its default.
        Projectile projectile;
        projectile.CriticalDamage = shot.CriticalDamage;
        projectile.Damage = shot.Damage;
        projectile.MoveTime = shot.MoveTime;
        projectile.CurrentTargetCharId = shot.CurrentTargetCharId;
        to.push_back(std::move(projectile));
    }
}

void Assign(std::vector<ProjectileLinear>& to, const std::vector<ProjectileLinearData>& from) {
    to.clear();
    to.reserve(from.size());
    for (const ProjectileLinearData& shot : from) {
        // Designated initializers must follow the order in which the struct declares its members.
        // The direction is built from x and y alone.
        to.push_back({.Direction = {shot.Direction.x, shot.Direction.y},
                      .ProjectileSpeed = shot.ProjectileSpeed,
                      .MoveTime = shot.MoveTime});
    }
}

// An absent list reads as an empty one.
void Assign(std::vector<std::string>& to, const std::optional<std::vector<std::string>>& from) {
    // The battle side cannot tell an absent list from an empty one after this, so its code can
    // loop without a check.
    to = from.value_or(std::vector<std::string>{});
}

// Here an absent list or map stays absent (null).
template <class T>
void Assign(std::shared_ptr<T>& to, const std::optional<T>& from) {
    // The action gets its own copy and does not depend on the flat record living on. Code that
    // uses such a member has to test it for null first.
    to = from ? std::make_shared<T>(*from) : nullptr;
}

// One field of the flat record copied into one member of the typed record.
template <auto From, auto To>
struct Field {
    // Both members are template arguments, so a row that names a member of the wrong class fails
    // to compile. Assign overloads must stand above this template: one added further down in this
    // unnamed namespace would not be found from here.
    template <class Action>
    static void Copy(const ActionDataAll& data, Action& action) {
        Assign(action.*To, data.*From);
    }
};

// One instance of this function exists per table row. It takes the acting character's id through
// the constructor, so rows do not list that field. With no fields, as for ActionDie, the fold
// below expands to nothing and the action carries the id alone.
template <class Action, class... Fields>
ActionPtr Read(const ActionDataAll& data) {
    auto action = std::make_shared<Action>(data.CharacterActionId);
    (Fields::Copy(data, *action), ...);
    return action;
}

using D = ActionDataAll;

// Pairs an action type with a plain function pointer; Read needs no state of its own, which lets
// the whole table be a compile-time constant.
struct Reader {
    ActionCharacter type;
    ActionPtr (*read)(const ActionDataAll&);
};

// Which fields each action type takes from the flat record. Types missing here (the battle
// transition, the revive) have no record of their own.
constexpr Reader kReaders[] = {
    {ActionCharacter::MoveToPosition,
     &Read<ActionMoveTo, Field<&D::TargetMove, &ActionMoveTo::TargetMove>,
           Field<&D::SpeedRun, &ActionMoveTo::SpeedRun>>},
    {ActionCharacter::PlaySkill,
     &Read<ActionPlaySkill, Field<&D::SkillAnimTime, &ActionPlaySkill::SkillAnimTime>,
           Field<&D::TargetCharacterId, &ActionPlaySkill::TargetCharacterId>,
           Field<&D::HaveCinematic, &ActionPlaySkill::HaveCinematic>,
           Field<&D::Cooldown, &ActionPlaySkill::cooldown>,
           Field<&D::AbilityType, &ActionPlaySkill::ability>>},
    {ActionCharacter::HealHp,
     &Read<ActionHealHP, Field<&D::HealPercent, &ActionHealHP::HealPercent>,
           Field<&D::HealIncrease, &ActionHealHP::HealIncrease>,
           Field<&D::TeamId, &ActionHealHP::TeamId>>},
    {ActionCharacter::TakeDamage,
     &Read<ActionTakeDamage, Field<&D::DamageTake, &ActionTakeDamage::DamageTake>,
           Field<&D::HealPercent, &ActionTakeDamage::HealPercent>,
           Field<&D::IsCrit, &ActionTakeDamage::IsCrit>,
           Field<&D::TeamId, &ActionTakeDamage::TeamId>,
           Field<&D::CurrentHp, &ActionTakeDamage::CurrentHp>,
           Field<&D::CurrentMaxHp, &ActionTakeDamage::CurrentMaxHp>>},
    {ActionCharacter::Die, &Read<ActionDie>},
    {ActionCharacter::AddStatus,
     &Read<ActionAddStatus, Field<&D::StatusId, &ActionAddStatus::StatusId>,
           Field<&D::Stack, &ActionAddStatus::Stack>>},
    {ActionCharacter::RemoveStatus,
     &Read<ActionRemoveStatus, Field<&D::StatusId, &ActionRemoveStatus::StatusId>,
           Field<&D::CantPlaySkill, &ActionRemoveStatus::CantPlaySkill>>},
    {ActionCharacter::ActiveSkillAoe,
     &Read<ActionActiveSkillAoe, Field<&D::ActiveIndex, &ActionActiveSkillAoe::ActiveIndex>,
           Field<&D::MainTargetId, &ActionActiveSkillAoe::MainTargetId>,
           Field<&D::TargetIds, &ActionActiveSkillAoe::TargetIds>,
           Field<&D::ProjectileMoveTime, &ActionActiveSkillAoe::ProjectileMoveTime>,
           Field<&D::AbilityType, &ActionActiveSkillAoe::AbilityType>>},
    {ActionCharacter::ActiveSkillMultiTarget,
     &Read<ActionActiveSkillMultiTarget,
           Field<&D::ActiveIndex, &ActionActiveSkillMultiTarget::ActiveIndex>,
           Field<&D::ListTargetInfos, &ActionActiveSkillMultiTarget::ListTargetInfos>,
           Field<&D::AbilityType, &ActionActiveSkillMultiTarget::AbilityType>>},
    {ActionCharacter::NormalAttack,
     &Read<ActionNormalAttack, Field<&D::TargetCharacterId, &ActionNormalAttack::TargetCharacterId>,
           Field<&D::TimeProjectTile, &ActionNormalAttack::timeProjectTile>>},
    {ActionCharacter::ActiveNormalAttack,
     &Read<ActionActiveNormalAttack, Field<&D::ActiveIndex, &ActionActiveNormalAttack::ActiveIndex>,
           Field<&D::MainTargetId, &ActionActiveNormalAttack::MainTargetId>,
           Field<&D::ListTargetIds, &ActionActiveNormalAttack::ListTargetIds>,
           Field<&D::ListProjectileMoveTime, &ActionActiveNormalAttack::ListProjectileMoveTime>>},
    {ActionCharacter::ActiveStatus,
     &Read<ActionActiveStatus, Field<&D::StatusId, &ActionActiveStatus::StatusId>>},
    {ActionCharacter::UpdateCooldownSkill,
     &Read<ActionUpdateCooldownSkill,
           Field<&D::PercentCooldown, &ActionUpdateCooldownSkill::PercentCooldown>,
           Field<&D::IsSkillReady, &ActionUpdateCooldownSkill::IsSkillReady>,
           Field<&D::timeReduce, &ActionUpdateCooldownSkill::timeReduce>,
           Field<&D::Cooldown, &ActionUpdateCooldownSkill::cooldown>>},
    {ActionCharacter::StopMove,
     &Read<ActionStopMove, Field<&D::TargetCharacterId, &ActionStopMove::TargetCharacterId>>},
    {ActionCharacter::StopAttack, &Read<ActionStopAttack>},
    {ActionCharacter::StopPlaySkill,
     &Read<ActionStopSkill,
           Field<&D::haveResetCinematicSkill, &ActionStopSkill::haveResetCinematicSkill>>},
    {ActionCharacter::MoveBounce,
     &Read<ActionMoveBounceProjectile,
           Field<&D::ActiveIndex, &ActionMoveBounceProjectile::ActiveIndex>,
           Field<&D::IdTarget, &ActionMoveBounceProjectile::IdTarget>,
           Field<&D::IdFrom, &ActionMoveBounceProjectile::IdFrom>,
           Field<&D::MoveTime, &ActionMoveBounceProjectile::MoveTime>,
           Field<&D::AbilityType, &ActionMoveBounceProjectile::AbilityType>>},
    {ActionCharacter::UpdateDungeonBoss,
     &Read<ActionUpdateDungeonBoss, Field<&D::CurrentHp, &ActionUpdateDungeonBoss::CurrentHp>,
           Field<&D::CurrentMaxHp, &ActionUpdateDungeonBoss::CurrentMaxHp>>},
    {ActionCharacter::ActiveInstanceSkill,
     &Read<ActionActiveInstanceSkill,
           Field<&D::InstanceType, &ActionActiveInstanceSkill::InstanceType>,
           Field<&D::ListCharBeAffect, &ActionActiveInstanceSkill::ListCharBeAffect>>},
    {ActionCharacter::AddModifyStat,
     &Read<ActionAddModifyStat, Field<&D::CharBeAffect, &ActionAddModifyStat::CharBeAffect>,
           Field<&D::BonusStats, &ActionAddModifyStat::BonusStats>>},
    {ActionCharacter::RemoveModifyStat,
     &Read<ActionRemoveModifyStat, Field<&D::CharBeAffect, &ActionRemoveModifyStat::CharBeAffect>,
           Field<&D::BonusStats, &ActionRemoveModifyStat::BonusStats>>},
    {ActionCharacter::ActiveLinearSkill,
     &Read<ActionActiveLinearSkill,
           Field<&D::ListLinearTargetInfos, &ActionActiveLinearSkill::ListLinearTargetInfos>,
           Field<&D::AbilityType, &ActionActiveLinearSkill::AbilityType>>},
    {ActionCharacter::MoveMultiShot,
     &Read<ActionMoveMultiShot, Field<&D::ActiveIndex, &ActionMoveMultiShot::ActiveIndex>,
           Field<&D::ListTargetInfos, &ActionMoveMultiShot::ListTargetInfos>,
           Field<&D::AbilityType, &ActionMoveMultiShot::AbilityType>>},
    {ActionCharacter::MoveBounceLinear,
     &Read<ActionMoveBounceLinear, Field<&D::ActiveIndex, &ActionMoveBounceLinear::ActiveIndex>,
           Field<&D::AbilityType, &ActionMoveBounceLinear::AbilityType>,
           Field<&D::IdTarget, &ActionMoveBounceLinear::IdTarget>,
           Field<&D::MoveTime, &ActionMoveBounceLinear::MoveTime>,
           Field<&D::EndKeep, &ActionMoveBounceLinear::EndKeep>>},
    {ActionCharacter::Impact,
     &Read<ActionImpact, Field<&D::ActiveIndex, &ActionImpact::ActiveIndex>,
           Field<&D::AbilityType, &ActionImpact::AbilityType>,
           Field<&D::TargetIds, &ActionImpact::TargetIds>>},
    {ActionCharacter::DropReward,
     &Read<ActionDropReward, Field<&D::Rewards, &ActionDropReward::Rewards>>},
};

}  // namespace

// Returns a new typed action, or null when the type is Unknown or has no row, so callers must
// check the result before using it.
ActionPtr GetActionDetail(ActionCharacter type, const ActionDataAll& data) {
    // Logged as an error here, unlike a known type without a row, which gives null with no message
    // from this function.
    if (type == ActionCharacter::Unknown) {
        Engine::LogError(Engine::LogChannel::Battle, "Unknown Action");
        return nullptr;
    }
    // Status changes are traced before the lookup; this affects the log and not the result.
    if (type == ActionCharacter::AddStatus || type == ActionCharacter::RemoveStatus) {
        Engine::LogDebug(Engine::LogChannel::Battle, "{}{} to {}",
                         type == ActionCharacter::AddStatus ? "Add Status " : "Remove Status ",
                         data.StatusId, data.CharacterActionId);
    }
    // The first row of a type wins, so a second row for the same type would never be reached.
    for (const Reader& reader : kReaders) {
        if (reader.type == type) return reader.read(data);
    }
    // No message here: the caller decides whether a missing record matters, as FixData does by
    // logging it.
    return nullptr;
}

// ---- The replay queue -------------------------------------------------------------------------

namespace Simulation {

// Rebuilds fixedActionTimes from actionTimes, which it leaves unchanged, so calling it again gives
// the same list and not a doubled one. Entries may arrive in any order.
void HeroActions::FixData() {
    std::vector<FixedActionTime> queue;
    queue.reserve(actionTimes.size());
    for (const ActionTime& entry : actionTimes) {
        ActionPtr action = GetActionDetail(entry.action.CharacterAction, entry.action);
        if (!action) {
            // The log gives the type's number, the character and the time in milliseconds as
            // received, so the entry can be found in the source list.
            Engine::LogError(Engine::LogChannel::Battle,
                             "replay: action {} of {} at {} ms has no record",
                             static_cast<int>(entry.action.CharacterAction),
                             entry.action.CharacterActionId, entry.time);
            // Just this entry is dropped; the rest of the replay is kept.
            continue;
        }
        // Milliseconds become float seconds, so 1500 turns into 1.5. The division is done in
        // float, as a whole-number one would lose the half second.
        queue.push_back({static_cast<float>(entry.time) / 1000.0F, std::move(action)});
    }
    // Ordered by time; actions of one moment keep the server's order (the list position breaks
    // the tie).
    std::vector<size_t> order(queue.size());
    // Positions are sorted in place of the entries. std::sort does not keep equal elements in
    // order, so the position is needed as the tie-break. With times 2.0, 1.0 and 1.0 the order
    // starts as 0, 1, 2 and ends as 1, 2, 0.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&queue](size_t a, size_t b) {
        return queue[a].time < queue[b].time || (queue[a].time == queue[b].time && a < b);
    });
    fixedActionTimes.clear();
    fixedActionTimes.reserve(queue.size());
    // Each position occurs once in order, so every entry is moved out exactly once. This has to
    // come after the sort, whose comparison still reads the queue.
    for (const size_t index : order) fixedActionTimes.push_back(std::move(queue[index]));
}

// Gives current health as a share of the maximum, by character id. Characters found in maxHp alone
// do not appear, so a caller must be ready for an id with no ratio.
OrderedMap<std::string, float> InitData::GetHpData() const {
    OrderedMap<std::string, float> ratios;
    for (const auto& [id, hp] : currentHp) {
        // Null when the id has no maximum.
        const std::int64_t* max = maxHp.Find(id);
        // A zero maximum would give no ratio at all; leave the character out like a missing one.
        if (max == nullptr || *max <= 0) continue;
        // Both values are cast before dividing: 500 of 2000 gives 0.25. Nothing limits the result,
        // so 2500 of 2000 gives 1.25.
        ratios.Set(id, static_cast<float>(hp) / static_cast<float>(*max));
    }
    return ratios;
}

}  // namespace Simulation

}  // namespace Velkar
