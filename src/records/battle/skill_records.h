// The skill configuration's records: active and passive skills, their instance groups, and the
// five record families that the document names by "$type": statuses, passive triggers,
// conditions, status components and skill instances. The game server runs skills; the client
// keeps these as read.
#pragma once

#include <memory>
#include <vector>

#include "records/battle/battle_enums.h"
#include "records/battle/stat_types.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// A declaration is enough: GetTargetsMatched below only copies shared pointers to characters and
// does not look inside them, and std::shared_ptr allows an incomplete type for that. The records
// stay independent of the character class this way.
class Character;

// Declares a family record that adds no field and only sets its kind code.
#define VELKAR_SKILL_KIND(Name, Base, kindField, kindValue) \
    struct Name : Base {                                    \
        Name() {                                            \
            kindField = kindValue;                          \
        }                                                   \
        VELKAR_RECORD_DERIVED(Name, Base)                   \
    };

// ---- Status components: the restrictions a status imposes -------------------------------------

struct BaseComponentStatus {
    // Holds Unknown only until a derived constructor body runs. The base part is initialised first
    // and the derived body then overwrites the code, so a freshly made CantMoveComponent already
    // says CantMove. A new component has to set its own code in the same way, or it keeps Unknown.
    ComponentStatusType ComponentType = ComponentStatusType::Unknown;
    VELKAR_RECORD_POLY(BaseComponentStatus, ComponentType)
};
// These components have no parameters; they differ by C++ type and kind code alone. The macro body
// already ends in a semicolon, which is why its uses carry none.
VELKAR_SKILL_KIND(NoTakeDamageComponent, BaseComponentStatus, ComponentType,
                  ComponentStatusType::NoTakeDamage)
VELKAR_SKILL_KIND(CantMoveComponent, BaseComponentStatus, ComponentType,
                  ComponentStatusType::CantMove)
VELKAR_SKILL_KIND(CantAttackComponent, BaseComponentStatus, ComponentType,
                  ComponentStatusType::CantAttack)
VELKAR_SKILL_KIND(CantPlaySkillComponent, BaseComponentStatus, ComponentType,
                  ComponentStatusType::CantPlaySkill)
VELKAR_SKILL_KIND(CantBeTargetComponent, BaseComponentStatus, ComponentType,
                  ComponentStatusType::CantBeTarget)
VELKAR_SKILL_KIND(NoTakeNegativeStatusComponent, BaseComponentStatus, ComponentType,
                  ComponentStatusType::NoTakeNegativeStatus)
VELKAR_SKILL_KIND(RemoveAllNegativeStatusComponent, BaseComponentStatus, ComponentType,
                  ComponentStatusType::RemoveAllNegativeStatus)
VELKAR_SKILL_KIND(UnknownComponent, BaseComponentStatus, ComponentType,
                  ComponentStatusType::Unknown)

// ---- Conditions: how a skill narrows its targets (evaluated by the server) ---------------------

struct BaseConditionSkill {
    // Mirrors the C++ type of the condition as a plain code, so a reader can switch on it without
    // a cast. The two agree because the constructor of each condition below sets it.
    ConditionSkillType ConditionType = ConditionSkillType::Unknown;
    VELKAR_RECORD_POLY(BaseConditionSkill, ConditionType)

    // The characters of `listCharacter` that the condition selects. The server picks a skill's
    // targets; the client narrows nothing and answers the list as given.
    virtual std::vector<std::shared_ptr<Character>> GetTargetsMatched(
        const std::vector<std::shared_ptr<Character>>& listCharacter) const {
        // Gives back a copy in the same order, with null or repeated entries kept, and an empty
        // list for an empty one. None of the conditions below overrides this, so a
        // RandomTargetCondition or a BackLineCondition answers the whole list too. A caller must
        // not take the result for the targets the server will pick.
        return listCharacter;
    }
};
struct ConditionTotalMemberLive : BaseConditionSkill {
    // IdTeam names a fixed side, Player or Enemy. ActiveSkillCondition and the passive triggers
    // use TargetType instead, whose values such as Enemies, Self and Alliance are relative, so the
    // two must not be swapped.
    IdTeam TeamId = IdTeam::Player;
    int EachMember = 0;
    ConditionTotalMemberLive() { ConditionType = ConditionSkillType::TotalMemberLive; }
    VELKAR_RECORD_DERIVED(ConditionTotalMemberLive, BaseConditionSkill, TeamId, EachMember)
};
struct LowestStatCondition : BaseConditionSkill {
    // The Velkar:: prefix is required because the field bears the name of its type. Without it,
    // StatType would mean the enum in one place and the field in another within the same class,
    // which C++ does not allow. The same prefix appears wherever a field below is named after its
    // enum.
    Velkar::StatType StatType = Velkar::StatType::Attack;
    LowestStatCondition() { ConditionType = ConditionSkillType::LowestStat; }
    VELKAR_RECORD_DERIVED(LowestStatCondition, BaseConditionSkill, StatType)
};
struct DeadMemberCondition : BaseConditionSkill {
    // Has the same fields as ConditionTotalMemberLive, so only the type and the kind code tell
    // whether living or dead members are meant.
    IdTeam TeamId = IdTeam::Player;
    int EachMember = 0;
    DeadMemberCondition() { ConditionType = ConditionSkillType::DeadMember; }
    VELKAR_RECORD_DERIVED(DeadMemberCondition, BaseConditionSkill, TeamId, EachMember)
};
struct HighestStatCondition : BaseConditionSkill {
    Velkar::StatType StatType = Velkar::StatType::Attack;
    HighestStatCondition() { ConditionType = ConditionSkillType::HighestStat; }
    VELKAR_RECORD_DERIVED(HighestStatCondition, BaseConditionSkill, StatType)
};
struct AmountStatCondition : BaseConditionSkill {
    Velkar::StatType StatType = Velkar::StatType::Attack;
    // The record gives a stat and an amount, but not which way they are compared. That rule
    // belongs to the server, and the client should not assume one.
    float Value = 0;
    AmountStatCondition() { ConditionType = ConditionSkillType::AmountStat; }
    VELKAR_RECORD_DERIVED(AmountStatCondition, BaseConditionSkill, StatType, Value)
};
VELKAR_SKILL_KIND(BeAttackedCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::BeAttacked)
struct OnHitCondition : BaseConditionSkill {
    int TotalHit = 0;
    OnHitCondition() { ConditionType = ConditionSkillType::OnHit; }
    VELKAR_RECORD_DERIVED(OnHitCondition, BaseConditionSkill, TotalHit)
};
struct HaveStatusCondition : BaseConditionSkill {
    // A text id and not a SkillStatusType, so the condition can tell apart two statuses of the
    // same kind that have different ids.
    std::string StatusId;
    HaveStatusCondition() { ConditionType = ConditionSkillType::HaveStatus; }
    VELKAR_RECORD_DERIVED(HaveStatusCondition, BaseConditionSkill, StatusId)
};
struct DontHaveStatusCondition : BaseConditionSkill {
    // The negation of HaveStatusCondition is a kind of its own and not a flag. Code that looks for
    // conditions referring to a status id has to handle both types.
    std::string StatusId;
    DontHaveStatusCondition() { ConditionType = ConditionSkillType::DontHaveStatus; }
    VELKAR_RECORD_DERIVED(DontHaveStatusCondition, BaseConditionSkill, StatusId)
};
struct ActiveSkillCondition : BaseConditionSkill {
    // Says whose active skill counts. It is a TargetType, so it can also be Self or Alliance,
    // which IdTeam could not express.
    TargetType TeamActiveSkill = TargetType::Enemies;
    ActiveSkillCondition() { ConditionType = ConditionSkillType::ActiveSkill; }
    VELKAR_RECORD_DERIVED(ActiveSkillCondition, BaseConditionSkill, TeamActiveSkill)
};
VELKAR_SKILL_KIND(InitiativeCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::Initiative)
VELKAR_SKILL_KIND(OnKillBySelfCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::OnKillBySelf)
struct CountMarkCondition : BaseConditionSkill {
    int TotalMark = 0;
    CountMarkCondition() { ConditionType = ConditionSkillType::CountMark; }
    VELKAR_RECORD_DERIVED(CountMarkCondition, BaseConditionSkill, TotalMark)
};
VELKAR_SKILL_KIND(OnKillByTeamCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::OnKillByTeam)
VELKAR_SKILL_KIND(KillBySkillCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::KillBySkill)
VELKAR_SKILL_KIND(RandomTargetCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::RandomTarget)
VELKAR_SKILL_KIND(LowestCooldownCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::LowestCooldown)
VELKAR_SKILL_KIND(LifeStealCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::LifeSteal)
VELKAR_SKILL_KIND(RangeCondition, BaseConditionSkill, ConditionType, ConditionSkillType::Range)
struct RaceCondition : BaseConditionSkill {
    // Starts at Machine, which is a real race, although the enum also has an Unknown value. A
    // default-made condition therefore reads as one on machines. RaceMultiple in BaseStatus and
    // RaceCharacter in ReceiveDamageByRaceStatus start the same way.
    RaceCharacterType RaceCharacter = RaceCharacterType::Machine;
    RaceCondition() { ConditionType = ConditionSkillType::Race; }
    VELKAR_RECORD_DERIVED(RaceCondition, BaseConditionSkill, RaceCharacter)
};
struct BelowHpCondition : BaseConditionSkill {
    // Narrows targets by health. It is separate from TriggerBellowHp::MarkHp, which belongs to the
    // start of a passive skill and not to the choice of its targets.
    float MarkHp = 0;
    BelowHpCondition() { ConditionType = ConditionSkillType::BelowHp; }
    VELKAR_RECORD_DERIVED(BelowHpCondition, BaseConditionSkill, MarkHp)
};
VELKAR_SKILL_KIND(FrontLineCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::FrontLine)
VELKAR_SKILL_KIND(BackLineCondition, BaseConditionSkill, ConditionType,
                  ConditionSkillType::BackLine)
VELKAR_SKILL_KIND(UnknownCondition, BaseConditionSkill, ConditionType, ConditionSkillType::Unknown)

// ---- Shared parts of skills and statuses --------------------------------------------------------

// The aim of a skill group or a linked status.
struct TargetSkill {
    int MultiTarget = 0;
    Velkar::TargetType TargetType = Velkar::TargetType::Enemies;
    // One condition at most, and the reference can be null, so check it before calling
    // GetTargetsMatched. A status differs here: it keeps a whole list of conditions in
    // ListConditionSkills.
    Ref<BaseConditionSkill> ConditionTarget;
    VELKAR_RECORD(TargetSkill, MultiTarget, TargetType, ConditionTarget)
};

// An area that an instance or a status hits.
struct AOE {
    // Separate from the TargetType of the group that carries the instance. A group can aim at an
    // enemy while its area affects another set, for example Alliance.
    TargetType AffectTo = TargetType::Enemies;
    AOEType TypeAoe = AOEType::Circle;
    // Radius and PathLength are both present whatever TypeAoe says. Read TypeAoe first to know
    // which shape the sizes describe.
    float Radius = 0;
    float PathLength = 0;
    VELKAR_RECORD(AOE, AffectTo, TypeAoe, Radius, PathLength)
};

// A damage step tied to the target's current health.
struct BonusDamageOnCurrentHp {
    // Instances keep these pairs in a list, so one instance can have several health steps. The
    // list stays in the order it was filled; nothing here sorts it or checks for overlapping
    // steps.
    float PercentCurrentHp = 0;
    float PercentBonusDamage = 0;
    VELKAR_RECORD(BonusDamageOnCurrentHp, PercentCurrentHp, PercentBonusDamage)
};

// ---- Skill instances, part one: the base and the life steal that statuses embed --------------

struct BaseInstanceAction {
    // This base and LifeStealInstance have to stand ahead of the statuses, because DpsStatus and
    // BuffDpsAoeStatus hold a LifeStealInstance by value and that needs the complete type.
    // PowerUpInstance cannot move up here in turn: it holds a GroupInstanceAction by value, which
    // is defined further down.
    Velkar::InstanceSkillType InstanceSkillType = Velkar::InstanceSkillType::Unknown;
    VELKAR_RECORD_POLY(BaseInstanceAction, InstanceSkillType)
};
struct LifeStealInstance : BaseInstanceAction {
    float Percent = 0;
    // On the left InstanceSkillType is the inherited field, on the right the enum. Inside these
    // structs the field hides the enum, so the right side needs Velkar::. The other instance
    // constructors follow the same pattern.
    LifeStealInstance() { InstanceSkillType = Velkar::InstanceSkillType::LifeSteal; }
    VELKAR_RECORD_DERIVED(LifeStealInstance, BaseInstanceAction, Percent)
};

// ---- Statuses -----------------------------------------------------------------------------------

struct BaseStatus {
    std::string IdStatus;
    float Duration = 0;
    StatusBehaviorType StatusBehavior = StatusBehaviorType::Positive;
    // The kind code, which the constructors of the statuses below set. StatusBehavior and
    // DispellableType are not derived from it: a default-made StunStatus still has the behaviour
    // Positive until a value is filled in.
    SkillStatusType StatusType = SkillStatusType::Unknown;
    Velkar::DispellableType DispellableType = Velkar::DispellableType::BasicDispel;
    MultipleStatusType MultipleType = MultipleStatusType::None;
    // The defaults describe a status that does not multiply: the kind None with a maximum of 1.
    int MaxMultiple = 1;
    RaceCharacterType RaceMultiple = RaceCharacterType::Machine;
    // What a status forbids is spelt out in this list and not derived from StatusType. Code that
    // asks whether the holder can move should look for a CantMove component and not for particular
    // kinds such as Stun.
    std::vector<Ref<BaseComponentStatus>> ListComponentStatus;
    // References and not values, because the conditions are derived records. A vector of plain
    // BaseConditionSkill would slice them and lose fields such as OnHitCondition::TotalHit. The
    // lists of components, statuses and instances use Ref for the same reason.
    std::vector<Ref<BaseConditionSkill>> ListConditionSkills;
    VELKAR_RECORD_POLY(BaseStatus, IdStatus, Duration, StatusBehavior, StatusType, DispellableType,
                       MultipleType, MaxMultiple, RaceMultiple, ListComponentStatus,
                       ListConditionSkills)
};

// One group of a skill: whom it targets and the instances it applies to them.
struct GroupInstanceAction {
    int GroupIndex = 0;
    float DelayActive = 0;
    float Projectile = 0;
    // Held by value, so a group has an aim even when nothing filled it in: Enemies, with
    // MultiTarget at 0.
    TargetSkill Target;
    // Unlike the other numbers of the group this one does not start at 0. A default-made group has
    // a range of 10, so a 10 does not prove that a value was given.
    float Range = 10;
    Velkar::ProjectileType ProjectileType = Velkar::ProjectileType::Character;
    float Radius = 0;
    float Angle = 0;
    // This closes a loop: a group holds instances, an AddStatusInstance holds statuses, and a
    // MarkStatus or ChanceOnHitStatus holds groups again. The nesting has no fixed depth in the
    // types, so code that walks a skill has to recurse through statuses and instances alike.
    std::vector<Ref<BaseInstanceAction>> ListInstanceSkill;
    VELKAR_RECORD(GroupInstanceAction, GroupIndex, DelayActive, Projectile, Target, Range,
                  ProjectileType, Radius, Angle, ListInstanceSkill)
};

// Takes the bare enumerator and adds SkillStatusType:: itself. It expands to VELKAR_SKILL_KIND,
// which therefore has to stay defined until the last use of this macro.
#define VELKAR_STATUS_KIND(Name, kindValue) \
    VELKAR_SKILL_KIND(Name, BaseStatus, StatusType, SkillStatusType::kindValue)
// For statuses with a single float. The field name is a parameter, since it also becomes the name
// in the record's field list: HpDrainStatus gets PercentHp = 0 and the kind HpDrain, while
// DebuffAttackStatus gets PercentDecrease. Code common to these statuses cannot rely on one shared
// field name.
#define VELKAR_STATUS_PERCENT(Name, kindValue, field)  \
    struct Name : BaseStatus {                         \
        float field = 0;                               \
        Name() {                                       \
            StatusType = SkillStatusType::kindValue;   \
        }                                              \
        VELKAR_RECORD_DERIVED(Name, BaseStatus, field) \
    };

struct HpRecoveryStatus : BaseStatus {
    float PercentHp = 0;
    // Names a stat but, unlike DpsStatus, has no SourceStat beside it, so the record itself does
    // not say whose stat is meant.
    StatType TypeStat = StatType::Attack;
    float PerTime = 0;
    HpRecoveryStatus() { StatusType = SkillStatusType::HpRecovery; }
    VELKAR_RECORD_DERIVED(HpRecoveryStatus, BaseStatus, PercentHp, TypeStat, PerTime)
};
VELKAR_STATUS_KIND(InvincibleStatus, Invincible)
struct DpsStatus : BaseStatus {
    // Read together with the next two fields: a share of the stat TypeStat, taken from the
    // character that SourceStat names. The defaults make it zero percent of the user's own attack.
    float PercentDamage = 0;
    SourceStatType SourceStat = SourceStatType::Self;
    StatType TypeStat = StatType::Attack;
    float PerTime = 0;
    // Held by value, so a DpsStatus always contains one and there is no null to test. Its
    // constructor has already set the kind to LifeSteal; with nothing filled in, Percent is 0.
    LifeStealInstance LifeSteal;
    DpsStatus() { StatusType = SkillStatusType::Dps; }
    VELKAR_RECORD_DERIVED(DpsStatus, BaseStatus, PercentDamage, SourceStat, TypeStat, PerTime,
                          LifeSteal)
};
VELKAR_STATUS_KIND(ImmuneCcStatus, ImmuneCc)
VELKAR_STATUS_PERCENT(HpDrainStatus, HpDrain, PercentHp)
VELKAR_STATUS_KIND(NonTargetableStatus, NonTargetable)
VELKAR_STATUS_KIND(TranformStatus, Transform)
VELKAR_STATUS_PERCENT(BuffAtkBaseHPStatus, BuffAtkBasedHp, PercentIncrease)
struct MarkStatus : BaseStatus {
    int TotalMark = 0;
    // Exactly one group, held by value. PROCChangeStatus, ChanceOnHitStatus and
    // FieldPositionStatus have a list instead, under the name ListGroupInstance, so a search for
    // nested groups has to cover both forms.
    GroupInstanceAction GroupInstance;
    MarkStatus() { StatusType = SkillStatusType::Mark; }
    VELKAR_RECORD_DERIVED(MarkStatus, BaseStatus, TotalMark, GroupInstance)
};
struct ReflectDamageStatus : BaseStatus {
    float PercentReflect = 0;
    bool IsReflectAllTeam = false;
    ReflectDamageStatus() { StatusType = SkillStatusType::ReflectDamage; }
    VELKAR_RECORD_DERIVED(ReflectDamageStatus, BaseStatus, PercentReflect, IsReflectAllTeam)
};
struct ShieldStatus : BaseStatus {
    // TypeStat can name another stat than Attack, which is merely its default. Use the field
    // together with SourceStat and TypeStat and do not assume attack from the name.
    float PercentAttack = 0;
    SourceStatType SourceStat = SourceStatType::Self;
    StatType TypeStat = StatType::Attack;
    ShieldStatus() { StatusType = SkillStatusType::Shield; }
    VELKAR_RECORD_DERIVED(ShieldStatus, BaseStatus, PercentAttack, SourceStat, TypeStat)
};
// These kinds add no field. Their length comes from the base's Duration and their restrictions
// from its ListComponentStatus.
VELKAR_STATUS_KIND(StunStatus, Stun)
VELKAR_STATUS_KIND(SilencedStatus, Silenced)
VELKAR_STATUS_KIND(ImmobileStatus, Immobile)
VELKAR_STATUS_KIND(DisarmStatus, Disarm)
VELKAR_STATUS_KIND(DisableStatus, Disabled)
VELKAR_STATUS_KIND(CharmedStatus, Charmed)
VELKAR_STATUS_PERCENT(BuffDefenceStatus, BuffDefence, PercentIncrease)
VELKAR_STATUS_PERCENT(BuffAttackStatus, BuffAttack, PercentIncrease)
VELKAR_STATUS_PERCENT(BuffSpeedAtkStatus, BuffSpeedAtk, PercentIncrease)
VELKAR_STATUS_PERCENT(BuffMaxHpStatus, BuffMaxHp, PercentIncrease)
VELKAR_STATUS_PERCENT(BuffCriticalStatus, BuffCritical, PercentIncrease)
VELKAR_STATUS_PERCENT(BuffCriticalDamageStatus, BuffCriticalDamage, PercentIncrease)
VELKAR_STATUS_PERCENT(DebuffDefenceStatus, DebuffDefence, PercentDecrease)
VELKAR_STATUS_PERCENT(DebuffAttackStatus, DebuffAttack, PercentDecrease)
VELKAR_STATUS_PERCENT(DebuffSpeedAtkStatus, DebuffSpeedAttack, PercentDecrease)
VELKAR_STATUS_PERCENT(DebuffMaxHpStatus, DebuffMaxHp, PercentDecrease)
VELKAR_STATUS_PERCENT(DebuffCriticalStatus, DebuffCritical, PercentDecrease)
VELKAR_STATUS_PERCENT(DebuffCriticalDamageStatus, DebuffCriticalDamage, PercentDecrease)
struct BuffDpsAoeStatus : BaseStatus {
    // Repeats the fields of DpsStatus and adds an area, but derives from BaseStatus directly. A
    // cast to DpsStatus fails for it, so code that deals with damage over time has to handle both
    // types.
    float PercentDamage = 0;
    SourceStatType SourceStat = SourceStatType::Self;
    StatType TypeStat = StatType::Attack;
    float PerTime = 0;
    // There is no HaveAoe flag here, unlike in the instances below that carry an area. The area
    // belongs to this status by its kind.
    AOE Aoe;
    LifeStealInstance LifeSteal;
    BuffDpsAoeStatus() { StatusType = SkillStatusType::BuffDpsAoe; }
    VELKAR_RECORD_DERIVED(BuffDpsAoeStatus, BaseStatus, PercentDamage, SourceStat, TypeStat,
                          PerTime, Aoe, LifeSteal)
};
VELKAR_STATUS_PERCENT(SpellLifeStealStatus, SpellLifeSteal, PercentLifeSteal)
struct TauntStatus : BaseStatus {
    // A single field for whom the taunt attracts. It is relative like the other TargetType fields.
    TargetType AttractTarget = TargetType::Enemies;
    TauntStatus() { StatusType = SkillStatusType::Taunt; }
    VELKAR_RECORD_DERIVED(TauntStatus, BaseStatus, AttractTarget)
};
struct LinkShareDamageStatus : BaseStatus {
    float PercentDamageMain = 0;
    float PercentDamageSup = 0;
    // Despite its name this is a whole aim and not a condition. TargetSkill has a field of the
    // same name, so the condition itself is reached as ConditionTarget.ConditionTarget and can be
    // null there.
    TargetSkill ConditionTarget;
    LinkShareDamageStatus() { StatusType = SkillStatusType::LinkShareDamage; }
    VELKAR_RECORD_DERIVED(LinkShareDamageStatus, BaseStatus, PercentDamageMain, PercentDamageSup,
                          ConditionTarget)
};
VELKAR_STATUS_PERCENT(ProtectionStatus, Protection, PercentDamageShare)
struct UnDeadStatus : BaseStatus {
    GroupInstanceAction GroupInstance;
    UnDeadStatus() { StatusType = SkillStatusType::UnDead; }
    VELKAR_RECORD_DERIVED(UnDeadStatus, BaseStatus, GroupInstance)
};
struct ReceiveDamageByRaceStatus : BaseStatus {
    float Percent = 0;
    RaceCharacterType RaceCharacter = RaceCharacterType::Machine;
    ReceiveDamageByRaceStatus() { StatusType = SkillStatusType::ReceiveDamageByRace; }
    VELKAR_RECORD_DERIVED(ReceiveDamageByRaceStatus, BaseStatus, Percent, RaceCharacter)
};
struct PROCChangeStatus : BaseStatus {
    float PercentRandom = 0;
    // The groups are stored by value, which loses nothing: GroupInstanceAction is not the base of
    // a family, and the instances inside it are references.
    std::vector<GroupInstanceAction> ListGroupInstance;
    PROCChangeStatus() { StatusType = SkillStatusType::PROCChange; }
    VELKAR_RECORD_DERIVED(PROCChangeStatus, BaseStatus, PercentRandom, ListGroupInstance)
};
VELKAR_STATUS_PERCENT(NullifyHealStatus, NullifyHeal, PercentNullify)
struct ReceiveDamageBySkillType : BaseStatus {
    float BonusPercent = 0;
    Velkar::BehaviorSkillType BehaviorSkillType = Velkar::BehaviorSkillType::SingleTarget;
    // The struct shares its name with an enumerator of SkillStatusType. The enum is scoped, so the
    // two do not clash, but the right side needs the SkillStatusType:: prefix to mean the kind and
    // not this struct.
    ReceiveDamageBySkillType() { StatusType = SkillStatusType::ReceiveDamageBySkillType; }
    VELKAR_RECORD_DERIVED(ReceiveDamageBySkillType, BaseStatus, BonusPercent, BehaviorSkillType)
};
VELKAR_STATUS_PERCENT(NormalAttackLifeStealStatus, NormalAttackLifeSteal, Percent)
VELKAR_STATUS_PERCENT(BuffDamageStatus, BuffDamage, Percent)
struct ChanceOnHitStatus : BaseStatus {
    // The same two fields as PROCChangeStatus. The types are unrelated apart from BaseStatus, so
    // the kind code or the C++ type has to decide which one is at hand.
    float PercentRandom = 0;
    std::vector<GroupInstanceAction> ListGroupInstance;
    ChanceOnHitStatus() { StatusType = SkillStatusType::ChanceOnHit; }
    VELKAR_RECORD_DERIVED(ChanceOnHitStatus, BaseStatus, PercentRandom, ListGroupInstance)
};
struct FieldPositionStatus : BaseStatus {
    FieldPositionType FieldPosition = FieldPositionType::Enemy;
    std::vector<GroupInstanceAction> ListGroupInstance;
    FieldPositionStatus() { StatusType = SkillStatusType::FieldPosition; }
    VELKAR_RECORD_DERIVED(FieldPositionStatus, BaseStatus, FieldPosition, ListGroupInstance)
};
VELKAR_STATUS_PERCENT(ReduceDamageStatus, ReduceDamage, Percent)
VELKAR_STATUS_KIND(BuffRaceBonusDamageStatus, BuffRaceBonusDamage)
VELKAR_STATUS_KIND(UnknownStatus, Unknown)

#undef VELKAR_STATUS_KIND
#undef VELKAR_STATUS_PERCENT

// ---- Skill instances, part two ------------------------------------------------------------------

struct AddStatusInstance : BaseInstanceAction {
    // One instance can put several statuses on a target. Each entry is a BaseStatus reference
    // whose real type follows its StatusType.
    std::vector<Ref<BaseStatus>> ListBaseStatus;
    // Aoe is held by value and so exists even when this flag is false, then with its defaults: a
    // circle of radius 0. Test the flag and not the area. The same pair appears in the other
    // instances with an area.
    bool HaveAoe = false;
    AOE Aoe;
    AddStatusInstance() { InstanceSkillType = Velkar::InstanceSkillType::AddStatus; }
    VELKAR_RECORD_DERIVED(AddStatusInstance, BaseInstanceAction, ListBaseStatus, HaveAoe, Aoe)
};
struct DealDamageInstance : BaseInstanceAction {
    float PercentDamage = 0;
    SourceStatType SourceStat = SourceStatType::Self;
    StatType TypeStat = StatType::Attack;
    float Critical = 0;
    float CriticalDamage = 0;
    bool HaveAoe = false;
    AOE Aoe;
    // Nothing here ties the flag to ListBonusDamage, so the flag can be true with an empty list or
    // false with a filled one. Read both, also in the other instances that have this pair.
    bool HaveBonusDamage = false;
    // A third place that names a side, besides the TargetType of the group's aim and the AffectTo
    // of the area. The three are set independently of one another, so a change to one does not
    // move the others.
    TargetType Target = TargetType::Enemies;
    std::vector<BonusDamageOnCurrentHp> ListBonusDamage;
    float BonusDamagePerDebuff = 0;
    DealDamageInstance() { InstanceSkillType = Velkar::InstanceSkillType::DealDamage; }
    VELKAR_RECORD_DERIVED(DealDamageInstance, BaseInstanceAction, PercentDamage, SourceStat,
                          TypeStat, Critical, CriticalDamage, HaveAoe, Aoe, HaveBonusDamage, Target,
                          ListBonusDamage, BonusDamagePerDebuff)
};
struct HealInstance : BaseInstanceAction {
    float HealPercent = 0;
    SourceStatType SourceStat = SourceStatType::Self;
    StatType TypeStat = StatType::Attack;
    bool HaveAoe = false;
    AOE Aoe;
    bool HaveCountFallenAllies = false;
    // A field of this one instance. It is unrelated to the PercentIncrease of the buff statuses,
    // although the name is the same.
    float PercentIncrease = 0;
    HealInstance() { InstanceSkillType = Velkar::InstanceSkillType::HealHp; }
    VELKAR_RECORD_DERIVED(HealInstance, BaseInstanceAction, HealPercent, SourceStat, TypeStat,
                          HaveAoe, Aoe, HaveCountFallenAllies, PercentIncrease)
};
struct ForceMoveInstance : BaseInstanceAction {
    float MoveTime = 0;
    ForceMoveInstance() { InstanceSkillType = Velkar::InstanceSkillType::ForceMove; }
    VELKAR_RECORD_DERIVED(ForceMoveInstance, BaseInstanceAction, MoveTime)
};
struct RemoveStatusInstance : BaseInstanceAction {
    // Says which statuses are removed. The default is Positive, so a default-made instance takes
    // buffs; removing debuffs from an ally needs Negative set explicitly.
    StatusBehaviorType StatusBehavior = StatusBehaviorType::Positive;
    // The same enum that a status carries in its own DispellableType. Matching the two is left to
    // the server; nothing here compares them.
    Velkar::DispellableType DispellableType = Velkar::DispellableType::BasicDispel;
    bool HaveAoe = false;
    AOE Aoe;
    RemoveStatusInstance() { InstanceSkillType = Velkar::InstanceSkillType::RemoveStatus; }
    VELKAR_RECORD_DERIVED(RemoveStatusInstance, BaseInstanceAction, StatusBehavior, DispellableType,
                          HaveAoe, Aoe)
};
// Has no amount, since the cooldown is reset as a whole. A partial cut is ReduceCooldownInstance,
// which carries SecondsReduce.
VELKAR_SKILL_KIND(ResetCooldownInstance, BaseInstanceAction, InstanceSkillType,
                  Velkar::InstanceSkillType::ResetCooldown)
struct BounceInstance : BaseInstanceAction {
    // There is no SourceStat or TypeStat beside this share, unlike in DealDamageInstance and
    // BounceLinearInstance, so shared damage code cannot expect them here.
    float PercentDamage = 0;
    float Critical = 0;
    float CriticalDamage = 0;
    int TotalBounce = 0;
    bool HaveAddStatus = false;
    // A bounce can carry statuses itself, without a separate AddStatusInstance in the group. Code
    // that collects the statuses of a skill has to look here too.
    std::vector<Ref<BaseStatus>> ListStatus;
    bool HaveBonusDamage = false;
    std::vector<BonusDamageOnCurrentHp> ListBonusDamage;
    float ProjectileSpeed = 0;
    BounceInstance() { InstanceSkillType = Velkar::InstanceSkillType::Bounce; }
    VELKAR_RECORD_DERIVED(BounceInstance, BaseInstanceAction, PercentDamage, Critical,
                          CriticalDamage, TotalBounce, HaveAddStatus, ListStatus, HaveBonusDamage,
                          ListBonusDamage, ProjectileSpeed)
};
struct PowerUpInstance : BaseInstanceAction {
    // A complete group inside an instance, with its own aim, range and instances. The type can
    // contain itself this way because GroupInstanceAction holds its instances through Ref; by
    // value the size would be endless.
    GroupInstanceAction AddGroupInstance;
    PowerUpInstance() { InstanceSkillType = Velkar::InstanceSkillType::PowerUp; }
    VELKAR_RECORD_DERIVED(PowerUpInstance, BaseInstanceAction, AddGroupInstance)
};
struct SacrificeMaxHpInstance : BaseInstanceAction {
    float PercentMaxHp = 0;
    SacrificeMaxHpInstance() { InstanceSkillType = Velkar::InstanceSkillType::SacrificeMaxHp; }
    VELKAR_RECORD_DERIVED(SacrificeMaxHpInstance, BaseInstanceAction, PercentMaxHp)
};
struct SelfDestructInstance : BaseInstanceAction {
    float BaseDamage = 0;
    SourceStatType SourceStat = SourceStatType::Self;
    StatType TypeStat = StatType::Attack;
    bool HaveBonusDamage = false;
    std::vector<BonusDamageOnCurrentHp> ListBonusDamage;
    float MaximumDamage = 0;
    SelfDestructInstance() { InstanceSkillType = Velkar::InstanceSkillType::SelfDestruct; }
    VELKAR_RECORD_DERIVED(SelfDestructInstance, BaseInstanceAction, BaseDamage, SourceStat,
                          TypeStat, HaveBonusDamage, ListBonusDamage, MaximumDamage)
};
struct ModifyStatInstance : BaseInstanceAction {
    // Several stats can change in one instance, one BonusStat entry for each change.
    std::vector<BonusStat> ListBonusStat;
    ModifyStatInstance() { InstanceSkillType = Velkar::InstanceSkillType::ModifyStat; }
    VELKAR_RECORD_DERIVED(ModifyStatInstance, BaseInstanceAction, ListBonusStat)
};
struct ReduceCooldownInstance : BaseInstanceAction {
    float SecondsReduce = 0;
    ReduceCooldownInstance() { InstanceSkillType = Velkar::InstanceSkillType::ReduceCooldown; }
    VELKAR_RECORD_DERIVED(ReduceCooldownInstance, BaseInstanceAction, SecondsReduce)
};
struct DealTrueDamageInstance : BaseInstanceAction {
    float PercentMaxHp = 0;
    SourceStatType SourceStat = SourceStatType::Self;
    StatType TypeStat = StatType::Attack;
    // The kind is called TrueDamage, without the Deal of the struct's name.
    DealTrueDamageInstance() { InstanceSkillType = Velkar::InstanceSkillType::TrueDamage; }
    VELKAR_RECORD_DERIVED(DealTrueDamageInstance, BaseInstanceAction, PercentMaxHp, SourceStat,
                          TypeStat)
};
VELKAR_SKILL_KIND(ForceDeadInstance, BaseInstanceAction, InstanceSkillType,
                  Velkar::InstanceSkillType::ForceDead)
struct BounceLinearInstance : BaseInstanceAction {
    float Radius = 0;
    float ProjectileSpeed = 0;
    float TimeExecute = 0;
    // From here on the fields repeat those of DealDamageInstance. The type derives neither from it
    // nor from BounceInstance, so a field added to the damage instance does not appear here by
    // itself.
    float PercentDamage = 0;
    SourceStatType SourceStat = SourceStatType::Self;
    StatType TypeStat = StatType::Attack;
    float Critical = 0;
    float CriticalDamage = 0;
    bool HaveAoe = false;
    AOE Aoe;
    bool HaveBonusDamage = false;
    TargetType Target = TargetType::Enemies;
    std::vector<BonusDamageOnCurrentHp> ListBonusDamage;
    float BonusDamagePerDebuff = 0;
    BounceLinearInstance() { InstanceSkillType = Velkar::InstanceSkillType::BounceLinear; }
    VELKAR_RECORD_DERIVED(BounceLinearInstance, BaseInstanceAction, Radius, ProjectileSpeed,
                          TimeExecute, PercentDamage, SourceStat, TypeStat, Critical,
                          CriticalDamage, HaveAoe, Aoe, HaveBonusDamage, Target, ListBonusDamage,
                          BonusDamagePerDebuff)
};
struct MultiShotInstance : BaseInstanceAction {
    float PercentDamage = 0;
    SourceStatType SourceStat = SourceStatType::Self;
    StatType TypeStat = StatType::Attack;
    float Critical = 0;
    float CriticalDamage = 0;
    bool HaveAoe = false;
    AOE Aoe;
    bool HaveBonusDamage = false;
    TargetType Target = TargetType::Enemies;
    std::vector<BonusDamageOnCurrentHp> ListBonusDamage;
    // A delay of this instance alone. The group around it has its own DelayActive, so the two must
    // not be mistaken for one value.
    float DelayActive = 0;
    int TotalShot = 0;
    float ProjectileSpeed = 0;
    MultiShotInstance() { InstanceSkillType = Velkar::InstanceSkillType::MultiShot; }
    VELKAR_RECORD_DERIVED(MultiShotInstance, BaseInstanceAction, PercentDamage, SourceStat,
                          TypeStat, Critical, CriticalDamage, HaveAoe, Aoe, HaveBonusDamage, Target,
                          ListBonusDamage, DelayActive, TotalShot, ProjectileSpeed)
};
// Its code equals the default of the base, so InstanceSkillType alone cannot tell an
// UnknownInstance from a plain BaseInstanceAction.
VELKAR_SKILL_KIND(UnknownInstance, BaseInstanceAction, InstanceSkillType,
                  Velkar::InstanceSkillType::Unknown)

// ---- Passive triggers ---------------------------------------------------------------------------

struct BaseTriggerPassiveSkill {
    PassiveSkillType PassiveType = PassiveSkillType::Unknown;
    // Lives in the base, so the triggers without a parameter of their own, such as
    // TriggerStartBattle, have it as well.
    int MaxStack = 0;
    VELKAR_RECORD_POLY(BaseTriggerPassiveSkill, PassiveType, MaxStack)
};
#define VELKAR_TRIGGER_KIND(Name, kindValue) \
    VELKAR_SKILL_KIND(Name, BaseTriggerPassiveSkill, PassiveType, PassiveSkillType::kindValue)
// For triggers with a single parameter, whose type, name and starting value are arguments.
// TriggerKillEnemy becomes a struct with int EachKill = 0 and the kind KillEnemy. An enum type is
// passed with its Velkar:: prefix because the field may take the same name, as in TriggerBeCc.
#define VELKAR_TRIGGER_ONE(Name, kindValue, FieldType, field, initial) \
    struct Name : BaseTriggerPassiveSkill {                            \
        FieldType field = initial;                                     \
        Name() {                                                       \
            PassiveType = PassiveSkillType::kindValue;                 \
        }                                                              \
        VELKAR_RECORD_DERIVED(Name, BaseTriggerPassiveSkill, field)    \
    };

VELKAR_TRIGGER_KIND(TriggerStartBattle, StartBattle)
VELKAR_TRIGGER_ONE(TriggerActiveSkill, ActiveSkill, Velkar::TargetType, TargetType,
                   Velkar::TargetType::Enemies)
VELKAR_TRIGGER_ONE(TriggerKillEnemy, KillEnemy, int, EachKill, 0)
VELKAR_TRIGGER_ONE(TriggerBeCc, BeCc, Velkar::TargetType, TargetType, Velkar::TargetType::Enemies)
struct TriggerBellowHp : BaseTriggerPassiveSkill {
    // Written out by hand because it has two parameters and VELKAR_TRIGGER_ONE takes one.
    // TriggerCharacterDie and TriggerReceiveBuff are spelt out for the same reason.
    Velkar::TargetType TargetType = Velkar::TargetType::Enemies;
    float MarkHp = 0;
    TriggerBellowHp() { PassiveType = PassiveSkillType::BelowHp; }
    VELKAR_RECORD_DERIVED(TriggerBellowHp, BaseTriggerPassiveSkill, TargetType, MarkHp)
};
VELKAR_TRIGGER_ONE(TriggerAttack, Attack, int, EachAttack, 0)
VELKAR_TRIGGER_ONE(TriggerBeHit, BeHit, int, EachBeHit, 0)
struct TriggerCharacterDie : BaseTriggerPassiveSkill {
    int Each = 0;
    Velkar::TargetType TargetType = Velkar::TargetType::Enemies;
    TriggerCharacterDie() { PassiveType = PassiveSkillType::CharacterDie; }
    VELKAR_RECORD_DERIVED(TriggerCharacterDie, BaseTriggerPassiveSkill, Each, TargetType)
};
struct TriggerReceiveBuff : BaseTriggerPassiveSkill {
    Velkar::TargetType TargetType = Velkar::TargetType::Enemies;
    // Holds Positive or Negative and not a status kind. In BaseStatus the name StatusType stands
    // for a SkillStatusType, so the two fields cannot be compared with each other.
    StatusBehaviorType StatusType = StatusBehaviorType::Positive;
    TriggerReceiveBuff() { PassiveType = PassiveSkillType::ReceiveBuff; }
    VELKAR_RECORD_DERIVED(TriggerReceiveBuff, BaseTriggerPassiveSkill, TargetType, StatusType)
};
VELKAR_TRIGGER_KIND(TriggerReceiveDamage, ReceiveDamage)
VELKAR_TRIGGER_KIND(TriggerUnderNegativeStatus, UnderNegativeStatus)
VELKAR_TRIGGER_KIND(TriggerActiveSkillWithoutKill, ActiveSkillWithoutKill)
VELKAR_TRIGGER_KIND(TriggerAttackCritical, AttackCritical)
VELKAR_TRIGGER_KIND(TriggerFirstDeath, FirstDeath)
VELKAR_TRIGGER_ONE(TriggerCombatTime, CombatTime, int, AfterTime, 0)
VELKAR_TRIGGER_ONE(TriggerAttackEnemyBelowHp, AttackEnemyBelowHp, float, BelowHp, 0)
VELKAR_TRIGGER_ONE(TriggerLostHp, LostHp, float, EachHpLost, 0)
VELKAR_TRIGGER_KIND(TriggerAttackEnemyNegativeStatus, AttackEnemyNegativeStatus)
VELKAR_TRIGGER_ONE(TriggerCompareTotalMember, CompareTotalMember, Velkar::TargetType,
                   TeamHigherCharacter, Velkar::TargetType::Enemies)
VELKAR_TRIGGER_ONE(TriggerTotalEnemyRemain, TotalEnemyRemain, int, TotalEnemy, 0)
VELKAR_TRIGGER_KIND(TriggerUnknown, Unknown)

#undef VELKAR_TRIGGER_KIND
#undef VELKAR_TRIGGER_ONE
#undef VELKAR_SKILL_KIND

// ---- Skills and status rows ---------------------------------------------------------------------

// An active skill: its cooldown and its groups.
struct SkillModel {
    std::string Id;
    // Belongs to active skills alone; PassiveSkillModel has a trigger in its place.
    float Cooldown = 0;
    std::vector<GroupInstanceAction> ListGroupInstance;
    VELKAR_RECORD(SkillModel, Id, Cooldown, ListGroupInstance)
};

// A passive skill: what starts it and its groups.
struct PassiveSkillModel {
    std::string Id;
    // One trigger for a passive, held by reference because its real type is one of the Trigger
    // records above. It can be null, so check it before reading PassiveType.
    Ref<BaseTriggerPassiveSkill> BaseTriggerSkill;
    std::vector<GroupInstanceAction> ListGroupInstance;
    VELKAR_RECORD(PassiveSkillModel, Id, BaseTriggerSkill, ListGroupInstance)
};

// A status id's behaviour as the view shows it.
struct SkillStatusConfig {
    std::string Id;
    SkillStatusType Status = SkillStatusType::Unknown;
    // Starts at Negative, whereas BaseStatus starts at Positive. Two default-made records for the
    // same id therefore disagree, so do not fill one from the other's defaults.
    StatusBehaviorType StatusBehavior = StatusBehaviorType::Negative;
    Velkar::DispellableType DispellableType = Velkar::DispellableType::BasicDispel;
    // A second list of components, apart from ListComponentStatus of the status records. Nothing
    // here keeps the two in step, so a change to one has to be made in the other as well.
    std::vector<Ref<BaseComponentStatus>> ListComponent;
    VELKAR_RECORD(SkillStatusConfig, Id, Status, StatusBehavior, DispellableType, ListComponent)
};

// The five families choose their record by "$type" through a closed table; the other records of
// the document check that a "$type" they carry names them.
VELKAR_CUSTOM_JSON(Ref<BaseTriggerPassiveSkill>)
VELKAR_CUSTOM_JSON(Ref<BaseConditionSkill>)
VELKAR_CUSTOM_JSON(Ref<BaseComponentStatus>)
VELKAR_CUSTOM_JSON(Ref<BaseStatus>)
VELKAR_CUSTOM_JSON(Ref<BaseInstanceAction>)
VELKAR_CUSTOM_JSON(SkillModel)
VELKAR_CUSTOM_JSON(PassiveSkillModel)
VELKAR_CUSTOM_JSON(SkillStatusConfig)
VELKAR_CUSTOM_JSON(GroupInstanceAction)
VELKAR_CUSTOM_JSON(TargetSkill)
VELKAR_CUSTOM_JSON(AOE)
VELKAR_CUSTOM_JSON(BonusDamageOnCurrentHp)
VELKAR_CUSTOM_JSON(LifeStealInstance)

}  // namespace Velkar
