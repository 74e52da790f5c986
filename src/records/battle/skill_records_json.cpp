// The closed type table of the skill configuration. Every "$type" the document may carry is
// looked up here and nowhere else: a name of one of the five families that this client lacks
// becomes that family's Unknown record, and any other name that is not in the table fails the
// read instead of naming some type of the program.
#include "records/battle/skill_records.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/json/json.h"

namespace Velkar {
namespace {

using Engine::JsonError;
using Engine::JsonOut;
using Engine::JsonView;

// Ends in the dot, so cutting it off leaves the bare record name: "Velkar.Game.Model.StunStatus"
// becomes "StunStatus". Table keys, the pattern test, the plain check and the writer all build on
// this one constant, so a change here alters both what is accepted and what is written.
constexpr std::string_view modelNamespace = "Velkar.Game.Model.";

// None has two uses: the table gives it to plain records, and FamilyByPattern returns it when no
// pattern decides. A None from the pattern test is therefore not final; ChooseRecord then takes
// the family from the table.
enum class Family { None, Trigger, Condition, Component, Status, Instance };

// Supplies the wording for error messages only. The switch has no default, so a compiler that
// warns about unhandled enumerators can point here when a family is added; None leaves the switch
// and gets the text after it.
const char* FamilyName(Family family) {
    switch (family) {
        case Family::Trigger:
            return "passive trigger";
        case Family::Condition:
            return "condition";
        case Family::Component:
            return "status component";
        case Family::Status:
            return "status";
        case Family::Instance:
            return "skill instance";
        case Family::None:
            break;
    }
    return "plain record";
}

// The five name patterns, in the order in which they are consulted: the first that matches
// decides the family.
Family FamilyByPattern(std::string_view fullName) {
    // Names outside the namespace can't match any table key either, since each key carries this
    // prefix, so ChooseRecord ends up rejecting them as unknown.
    if (!fullName.starts_with(modelNamespace)) return Family::None;
    const std::string_view rest = fullName.substr(modelNamespace.size());
    // The one prefix test has to precede the suffix tests: TriggerUnderNegativeStatus also ends in
    // "Status" and would otherwise be taken for a status.
    if (rest.starts_with("Trigger")) return Family::Trigger;
    if (rest.ends_with("Condition")) return Family::Condition;
    if (rest.ends_with("Component")) return Family::Component;
    if (rest.ends_with("Status")) return Family::Status;
    if (rest.ends_with("Instance")) return Family::Instance;
    // Some family records fit no pattern, such as ConditionTotalMemberLive or
    // ReceiveDamageBySkillType. Their family is known only through the table, so a name of that
    // shape missing from the table is an error and does not become an Unknown record.
    return Family::None;
}

// What the table knows about one name: the family that its place must match, and how to create the
// record.
struct Entry {
    Family family = Family::None;
    // Empty for the family bases and for plain records: those are not chosen by name.
    std::function<void*()> make;
};

// Builds an entry whose factory default-constructs T on the heap. The caller of make owns the
// result; ChooseRecord hands it straight to a shared_ptr.
template <class T>
Entry Make(Family family) {
    // The void* lets factories for unrelated types share one signature, but it also drops the
    // type. ChooseRecord casts back to the family base with no address adjustment, so the base
    // part has to lie at the start of T.
    return {family, [] { return static_cast<void*>(new T()); }};
}

// The table is built on the first call and stays unchanged afterwards. Initialization of a
// function-local static is thread-safe, and the returned reference stays valid between calls.
const std::unordered_map<std::string, Entry>& TypeTable() {
    static const auto table = [] {
        std::unordered_map<std::string, Entry> t;
        const auto add = [&t](std::string_view name, Entry entry) {
            // emplace keeps the first entry when a name is added twice, so a later duplicate is
            // dropped without an error.
            t.emplace(std::string(modelNamespace) + std::string(name), std::move(entry));
        };
// The class name itself, turned into text, becomes the key, so renaming a class changes which
// document name it answers to. If StunStatus were renamed, documents naming StunStatus would still
// match the "Status" pattern and would quietly load as UnknownStatus.
#define VELKAR_T(Fam, Name) add(#Name, Make<Name>(Family::Fam));
        // Bases are named by the document only by mistake: they cannot be made.
        add("BaseTriggerPassiveSkill", {Family::Trigger, {}});
        add("BaseConditionSkill", {Family::Condition, {}});
        add("BaseComponentStatus", {Family::Component, {}});
        add("BaseStatus", {Family::Status, {}});
        add("BaseInstanceAction", {Family::Instance, {}});

        // Each family lists its Unknown record too, so a document that names one, for instance
        // "UnknownComponent", finds an ordinary entry with a factory.
        VELKAR_T(Component, NoTakeDamageComponent)
        VELKAR_T(Component, CantMoveComponent)
        VELKAR_T(Component, CantAttackComponent)
        VELKAR_T(Component, CantPlaySkillComponent)
        VELKAR_T(Component, CantBeTargetComponent)
        VELKAR_T(Component, NoTakeNegativeStatusComponent)
        VELKAR_T(Component, RemoveAllNegativeStatusComponent)
        VELKAR_T(Component, UnknownComponent)

        VELKAR_T(Condition, ConditionTotalMemberLive)
        VELKAR_T(Condition, LowestStatCondition)
        VELKAR_T(Condition, DeadMemberCondition)
        VELKAR_T(Condition, HighestStatCondition)
        VELKAR_T(Condition, AmountStatCondition)
        VELKAR_T(Condition, BeAttackedCondition)
        VELKAR_T(Condition, OnHitCondition)
        VELKAR_T(Condition, HaveStatusCondition)
        VELKAR_T(Condition, DontHaveStatusCondition)
        VELKAR_T(Condition, ActiveSkillCondition)
        VELKAR_T(Condition, InitiativeCondition)
        VELKAR_T(Condition, OnKillBySelfCondition)
        VELKAR_T(Condition, CountMarkCondition)
        VELKAR_T(Condition, OnKillByTeamCondition)
        VELKAR_T(Condition, KillBySkillCondition)
        VELKAR_T(Condition, RandomTargetCondition)
        VELKAR_T(Condition, LowestCooldownCondition)
        VELKAR_T(Condition, LifeStealCondition)
        VELKAR_T(Condition, RangeCondition)
        VELKAR_T(Condition, RaceCondition)
        VELKAR_T(Condition, BelowHpCondition)
        VELKAR_T(Condition, FrontLineCondition)
        VELKAR_T(Condition, BackLineCondition)
        VELKAR_T(Condition, UnknownCondition)

        VELKAR_T(Status, HpRecoveryStatus)
        VELKAR_T(Status, InvincibleStatus)
        VELKAR_T(Status, DpsStatus)
        VELKAR_T(Status, ImmuneCcStatus)
        VELKAR_T(Status, HpDrainStatus)
        VELKAR_T(Status, NonTargetableStatus)
        VELKAR_T(Status, TranformStatus)
        VELKAR_T(Status, BuffAtkBaseHPStatus)
        VELKAR_T(Status, MarkStatus)
        VELKAR_T(Status, ReflectDamageStatus)
        VELKAR_T(Status, ShieldStatus)
        VELKAR_T(Status, StunStatus)
        VELKAR_T(Status, SilencedStatus)
        VELKAR_T(Status, ImmobileStatus)
        VELKAR_T(Status, DisarmStatus)
        VELKAR_T(Status, DisableStatus)
        VELKAR_T(Status, CharmedStatus)
        VELKAR_T(Status, BuffDefenceStatus)
        VELKAR_T(Status, BuffAttackStatus)
        VELKAR_T(Status, BuffSpeedAtkStatus)
        VELKAR_T(Status, BuffMaxHpStatus)
        VELKAR_T(Status, BuffCriticalStatus)
        VELKAR_T(Status, BuffCriticalDamageStatus)
        VELKAR_T(Status, DebuffDefenceStatus)
        VELKAR_T(Status, DebuffAttackStatus)
        VELKAR_T(Status, DebuffSpeedAtkStatus)
        VELKAR_T(Status, DebuffMaxHpStatus)
        VELKAR_T(Status, DebuffCriticalStatus)
        VELKAR_T(Status, DebuffCriticalDamageStatus)
        VELKAR_T(Status, BuffDpsAoeStatus)
        VELKAR_T(Status, SpellLifeStealStatus)
        VELKAR_T(Status, TauntStatus)
        VELKAR_T(Status, LinkShareDamageStatus)
        VELKAR_T(Status, ProtectionStatus)
        VELKAR_T(Status, UnDeadStatus)
        VELKAR_T(Status, ReceiveDamageByRaceStatus)
        VELKAR_T(Status, PROCChangeStatus)
        VELKAR_T(Status, NullifyHealStatus)
        VELKAR_T(Status, ReceiveDamageBySkillType)
        VELKAR_T(Status, NormalAttackLifeStealStatus)
        VELKAR_T(Status, BuffDamageStatus)
        VELKAR_T(Status, ChanceOnHitStatus)
        VELKAR_T(Status, FieldPositionStatus)
        VELKAR_T(Status, ReduceDamageStatus)
        VELKAR_T(Status, BuffRaceBonusDamageStatus)
        VELKAR_T(Status, UnknownStatus)

        VELKAR_T(Instance, AddStatusInstance)
        VELKAR_T(Instance, DealDamageInstance)
        VELKAR_T(Instance, HealInstance)
        VELKAR_T(Instance, ForceMoveInstance)
        VELKAR_T(Instance, RemoveStatusInstance)
        VELKAR_T(Instance, ResetCooldownInstance)
        VELKAR_T(Instance, LifeStealInstance)
        VELKAR_T(Instance, BounceInstance)
        VELKAR_T(Instance, PowerUpInstance)
        VELKAR_T(Instance, SacrificeMaxHpInstance)
        VELKAR_T(Instance, SelfDestructInstance)
        VELKAR_T(Instance, ModifyStatInstance)
        VELKAR_T(Instance, ReduceCooldownInstance)
        VELKAR_T(Instance, DealTrueDamageInstance)
        VELKAR_T(Instance, ForceDeadInstance)
        VELKAR_T(Instance, BounceLinearInstance)
        VELKAR_T(Instance, MultiShotInstance)
        VELKAR_T(Instance, UnknownInstance)

        VELKAR_T(Trigger, TriggerStartBattle)
        VELKAR_T(Trigger, TriggerActiveSkill)
        VELKAR_T(Trigger, TriggerKillEnemy)
        VELKAR_T(Trigger, TriggerBeCc)
        VELKAR_T(Trigger, TriggerBellowHp)
        VELKAR_T(Trigger, TriggerAttack)
        VELKAR_T(Trigger, TriggerBeHit)
        VELKAR_T(Trigger, TriggerCharacterDie)
        VELKAR_T(Trigger, TriggerReceiveBuff)
        VELKAR_T(Trigger, TriggerReceiveDamage)
        VELKAR_T(Trigger, TriggerUnderNegativeStatus)
        VELKAR_T(Trigger, TriggerActiveSkillWithoutKill)
        VELKAR_T(Trigger, TriggerAttackCritical)
        VELKAR_T(Trigger, TriggerFirstDeath)
        VELKAR_T(Trigger, TriggerCombatTime)
        VELKAR_T(Trigger, TriggerAttackEnemyBelowHp)
        VELKAR_T(Trigger, TriggerLostHp)
        VELKAR_T(Trigger, TriggerAttackEnemyNegativeStatus)
        VELKAR_T(Trigger, TriggerCompareTotalMember)
        VELKAR_T(Trigger, TriggerTotalEnemyRemain)
        VELKAR_T(Trigger, TriggerUnknown)
#undef VELKAR_T
        // Plain records of the document: a "$type" on them must name them.
        for (const char* plain :
             {"SkillModel", "PassiveSkillModel", "SkillStatusConfig", "GroupInstanceAction",
              "TargetSkill", "AOE", "BonusDamageOnCurrentHp", "SkillManager"}) {
            // No factory is needed because a family place never creates these. Listing them gives
            // a more exact error: "SkillModel" in a status place is reported as a plain record
            // where a status is expected, not as an unknown type.
            add(plain, {Family::None, {}});
        }
        return t;
    }();
    return table;
}

// The full type name of a "$type" value: the text before the module name.
std::string FullTypeName(std::string_view typeText) {
    // "Velkar.Game.Model.StunStatus, Assembly-CSharp" is cut before the comma. Without a comma,
    // find returns npos and substr keeps the whole text. The module part is not compared with
    // anything.
    const auto comma = typeText.find(',');
    std::string_view name = typeText.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // Copied into a std::string because the table is keyed by that type. Only spaces are trimmed,
    // and a text of nothing but spaces gives an empty name, which later lookups reject.
    return std::string(name);
}

// The record that a family place holds for a "$type": the named record, or the family's
// Unknown record for a family name this client lacks. Anything else fails.
template <class Base, class Fallback>
Ref<Base> ChooseRecord(const JsonView& from, Family place) {
    // A family place can hold many record types, so "$type" is required here, unlike in
    // CheckPlainType, where the place already fixes the type.
    const JsonView typeView = from.Find("$type");
    if (typeView.IsMissing() || typeView.IsNull()) {
        throw JsonError(std::string("a ") + FamilyName(place) + " record has no \"$type\"");
    }
    const std::string name = FullTypeName(typeView.Text());
    const Family byPattern = FamilyByPattern(name);
    const auto& table = TypeTable();
    const auto found = table.find(name);
    // When a pattern matches, it settles the family and the table only confirms it. The table
    // decides the family only for names that no pattern recognizes.
    Family family = byPattern;
    bool fallback = false;
    if (byPattern != Family::None) {
        // The pattern also wins over a table entry of a different family: such a name is handled
        // like one that is not in the table.
        fallback = found == table.end() || found->second.family != byPattern;
    } else if (found == table.end()) {
        throw JsonError("unknown record type \"" + name + "\"");
    } else {
        family = found->second.family;
    }
    // Checked before the fallback is used, so an unknown name is still held to its place: an
    // unlisted "FooCondition" in a status place fails and does not become UnknownStatus.
    if (family != place) {
        throw JsonError("\"" + name + "\" is a " + FamilyName(family) + " where a " +
                        FamilyName(place) + " is expected");
    }
    // Has to come before the use of found below, because found may be the end iterator whenever
    // fallback is set.
    if (fallback) return Engine::MakeRef<Fallback>();
    if (!found->second.make) throw JsonError("\"" + name + "\" names a base, not a record");
    // Ownership passes to the shared_ptr at once. It is given a Base*, so the record is later
    // deleted through Base, which calls for a virtual destructor in each family base.
    return Ref<Base>(std::shared_ptr<Base>(static_cast<Base*>(found->second.make())));
}

// Writes the record's fields into a separate buffer first, then splices "$type" in front of them,
// so the type name comes first in the object.
template <class Base>
void WriteWithType(JsonOut& to, const Ref<Base>& from, std::string_view shortName) {
    // An empty reference becomes a JSON null, which ReadFamily turns back into an empty reference.
    if (!from) return to.Null();
    JsonOut fields;
    Engine::WriteRecordFields(fields, *from);
    std::string text = fields.Take();
    std::string head = "{\"$type\":\"" + std::string(modelNamespace) + std::string(shortName) +
                       ", Assembly-CSharp\"";
    // The fields arrive as a complete object, so its opening brace is replaced by the new head:
    // {"A":1} contributes ,"A":1} after the type. An object without fields is the two characters
    // {} and contributes only the closing brace, which avoids a stray comma. This counts on the
    // buffer holding no whitespace around the braces.
    head += text.size() > 2 ? "," + text.substr(1) : "}";
    to.Raw(head);
}

// Shared reader for the five families. The record is chosen by name, filled from the same JSON
// object, and only then stored in the target.
template <class Base, class Fallback, class KindSetter>
void ReadFamily(const JsonView& from, Ref<Base>& to, Family place, KindSetter setUnknown) {
    if (from.IsNull()) return to.Reset();
    if (!from.IsObject())
        throw JsonError(std::string("a ") + FamilyName(place) + " must be an object");
    Ref<Base> made = ChooseRecord<Base, Fallback>(from, place);
    Engine::ReadRecordFields(from, *made);
    // Runs after the fields are read, so the Unknown kind replaces whatever kind value the
    // document gave. This applies equally to a record whose "$type" names the Unknown record
    // directly.
    if (Engine::RefCast<Fallback>(made)) setUnknown(*made);
    // Assigned last, so if choosing or reading throws, the target keeps its earlier value.
    to = made;
}

// A plain record's "$type", when present, must name it.
void CheckPlainType(const JsonView& from, std::string_view shortName) {
    const JsonView typeView = from.Find("$type");
    // Absence is accepted because the C++ type of the target already decides what is read; the
    // plain writers below add no "$type" of their own.
    if (typeView.IsMissing() || typeView.IsNull()) return;
    const std::string name = FullTypeName(typeView.Text());
    if (name != std::string(modelNamespace) + std::string(shortName)) {
        throw JsonError("\"" + name + "\" where a " + std::string(shortName) + " is expected");
    }
}

// The short record name of a family record, for writing its "$type".
template <class Base>
std::string ShortName(const Base& record) {
    // The name is taken from the record object because Base alone tells only the family, not which
    // of its records is being written.
    return std::string(Engine::DynamicRecordType(record).name);
}

}  // namespace

// Generates the Read and Write of one family's references. Each base keeps its kind in a different
// field with a different enum, so the macro passes a small setter to ReadFamily. Write tests the
// reference before calling ShortName, because that call dereferences it; the empty name used
// otherwise is never written, as WriteWithType returns on an empty reference first.
#define VELKAR_FAMILY_JSON(Base, Fallback, Fam, kindField, unknownValue)         \
    void Engine::Custom<Ref<Base>>::Read(const JsonView& from, Ref<Base>& to) {  \
        ReadFamily<Base, Fallback>(from, to, Family::Fam,                        \
                                   [](Base& r) { r.kindField = unknownValue; }); \
    }                                                                            \
    void Engine::Custom<Ref<Base>>::Write(JsonOut& to, const Ref<Base>& from) {  \
        WriteWithType(to, from, from ? ShortName(*from) : std::string());        \
    }

// Each use ties a base to its Unknown record, its Family value and its kind field. These must
// agree with the table: with the wrong Family value, ChooseRecord would accept another family's
// factory and cast its result to this base.
VELKAR_FAMILY_JSON(BaseTriggerPassiveSkill, TriggerUnknown, Trigger, PassiveType,
                   PassiveSkillType::Unknown)
VELKAR_FAMILY_JSON(BaseConditionSkill, UnknownCondition, Condition, ConditionType,
                   ConditionSkillType::Unknown)
VELKAR_FAMILY_JSON(BaseComponentStatus, UnknownComponent, Component, ComponentType,
                   ComponentStatusType::Unknown)
VELKAR_FAMILY_JSON(BaseStatus, UnknownStatus, Status, StatusType, SkillStatusType::Unknown)
VELKAR_FAMILY_JSON(BaseInstanceAction, UnknownInstance, Instance, InstanceSkillType,
                   Velkar::InstanceSkillType::Unknown)
#undef VELKAR_FAMILY_JSON

#define VELKAR_PLAIN_JSON(Type)                                       \
    void Engine::Custom<Type>::Read(const JsonView& from, Type& to) { \
        if (from.IsObject()) CheckPlainType(from, #Type);             \
        Engine::ReadRecordFields(from, to);                           \
    }                                                                 \
    void Engine::Custom<Type>::Write(JsonOut& to, const Type& from) { \
        Engine::WriteRecordFields(to, from);                          \
    }

VELKAR_PLAIN_JSON(SkillModel)
VELKAR_PLAIN_JSON(PassiveSkillModel)
VELKAR_PLAIN_JSON(SkillStatusConfig)
VELKAR_PLAIN_JSON(GroupInstanceAction)
VELKAR_PLAIN_JSON(TargetSkill)
VELKAR_PLAIN_JSON(AOE)
VELKAR_PLAIN_JSON(BonusDamageOnCurrentHp)
VELKAR_PLAIN_JSON(LifeStealInstance)
#undef VELKAR_PLAIN_JSON

}  // namespace Velkar
