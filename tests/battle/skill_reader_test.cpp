// The skill configuration reader: the closed type table of the five record families.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "records/battle/skill_manager.h"

namespace Velkar {
namespace {

// Hand-written JSON documents go through SkillManager::Read, and the tests check which record
// class each "$type" yields, which defaults fill absent members and which documents throw
// Engine::JsonError. StatusDoc wraps a single status object in an active skill, and ReadStatus
// walks the same path back to the parsed status, so the status tests differ only in the inner
// JSON. The other tests write whole documents to reach passive skills, stored statuses, targets
// and typed dictionaries. ReadConfiguration is the stricter entry point and is tested against Read
// on the same input.
std::string StatusDoc(const std::string& statusJson) {
    return R"({"DictActiveSkill": {"S-A1": {"Id": "S-A1", "Cooldown": 4, "ListGroupInstance": [
        {"GroupIndex": 1, "ListInstanceSkill": [
          {"$type": "Velkar.Game.Model.AddStatusInstance, Assembly-CSharp",
           "ListBaseStatus": [)" +
           statusJson + R"(]}]}]}}})";
}

// Follows the path StatusDoc lays out: skill S-A1, its first group, that group's first instance,
// that instance's first status. A change to the nesting in StatusDoc has to be made here too.
Ref<BaseStatus> ReadStatus(const std::string& statusJson) {
    const auto store = SkillManager::Read(StatusDoc(statusJson));
    const auto& group = store->DictActiveSkill.At("S-A1")->ListGroupInstance.at(0);
    const auto add = Engine::RefCast<AddStatusInstance>(group.ListInstanceSkill.at(0));
    EXPECT_TRUE(add);
    return add->ListBaseStatus.at(0);
}

TEST(SkillReader, FamilyNamesResolveThroughTheClosedTable) {
    struct Case {
        const char* type;
        SkillStatusType expected;
    };
    // The first name carries an assembly part after a comma and the second has none, yet both
    // resolve, so the lookup goes by the class name before the comma.
    const Case cases[] = {
        {"Velkar.Game.Model.StunStatus, Assembly-CSharp", SkillStatusType::Stun},
        {"Velkar.Game.Model.ReceiveDamageBySkillType", SkillStatusType::ReceiveDamageBySkillType},
        // A status name this client lacks becomes the family's Unknown record.
        {"Velkar.Game.Model.FrozenSoulStatus, Assembly-CSharp", SkillStatusType::Unknown},
    };
    for (const Case& c : cases) {
        // The raw strings are cut so that the type lands between the quotes, giving {"$type":
        // "Velkar.Game.Model.StunStatus, Assembly-CSharp", "IdStatus": "st", "Duration": 3}.
        const auto status = ReadStatus(std::string(R"({"$type": ")") + c.type +
                                       R"(", "IdStatus": "st", "Duration": 3})");
        ASSERT_TRUE(status) << c.type;
        EXPECT_EQ(status->StatusType, c.expected) << c.type;
        EXPECT_EQ(status->IdStatus, "st");
        EXPECT_FLOAT_EQ(status->Duration, 3);
        EXPECT_EQ(status->MaxMultiple, 1) << "absent MaxMultiple keeps its default";
        EXPECT_TRUE(status->ListComponentStatus.empty());
    }
    // The fallback keeps its own code even when the document names another.
    const auto unknown = ReadStatus(R"({"$type": "Velkar.Game.Model.FrozenSoulStatus",
                                        "StatusType": 11, "MaxMultiple": 4})");
    // Of the two members given, the 11 is dropped and the 4 is kept: only the code that tells the
    // class apart is withheld from the document, while ordinary members of an unknown status are
    // still read.
    EXPECT_EQ(unknown->StatusType, SkillStatusType::Unknown);
    EXPECT_EQ(unknown->MaxMultiple, 4);
}

TEST(SkillReader, NamesOutsideTheFamiliesOrOfTheWrongFamilyFailTheRead) {
    // Each row breaks one rule: a foreign namespace, a known class name in another namespace, a
    // model class that is no status, a condition where a status belongs, the base itself, and no
    // "$type" at all. FrozenSoulStatus is forgiven in the test above because it is an unknown name
    // within the status family; these rows mark where that tolerance ends.
    const char* bad[] = {
        R"({"$type": "System.Diagnostics.Process, System", "IdStatus": "x"})",
        R"({"$type": "Velkar.Game.Other.StunStatus", "IdStatus": "x"})",
        R"({"$type": "Velkar.Game.Model.SkillModel", "IdStatus": "x"})",
        R"({"$type": "Velkar.Game.Model.StunCondition", "IdStatus": "x"})",
        // The family's base is abstract: a record of it cannot be made.
        R"({"$type": "Velkar.Game.Model.BaseStatus", "IdStatus": "x"})",
        R"({"IdStatus": "no type"})",
    };
    for (const char* status : bad) {
        EXPECT_THROW(SkillManager::Read(StatusDoc(status)), Engine::JsonError) << status;
    }
    // The rule holds for the skill entry as well. StatusDoc shows that an entry needs no "$type",
    // but one that is present has to name the right class.
    EXPECT_THROW(SkillManager::Read(R"({"DictActiveSkill": {"A": {"$type":
        "Velkar.Game.Model.Evil, Assembly-CSharp", "Id": "A"}}})"),
                 Engine::JsonError);
}

TEST(SkillReader, TheDownloadedConfigurationNeedsActiveSkills) {
    EXPECT_EQ(SkillManager::ReadConfiguration(
                  StatusDoc(R"({"$type": "Velkar.Game.Model.StunStatus", "IdStatus": "st"})"))
                  ->DictActiveSkill.Size(),
              1u);
    // An answer whose members were lost, or whose skill table came empty, is no configuration.
    for (const char* lost : {"{}", R"({"DictActiveSkill": {}, "DictStatus": {}})",
                             R"({"errorCode": 0, "errorMessage": null})"}) {
        EXPECT_THROW(SkillManager::ReadConfiguration(lost), Engine::JsonError) << lost;
        // Read takes the same three documents without complaint, so the demand for at least one
        // active skill belongs to ReadConfiguration alone.
        EXPECT_NO_THROW(SkillManager::Read(lost)) << lost;
    }
}

// TriggerSomethingStatus begins like a trigger and ends like a status. It has to be taken as a
// trigger, because P1's BaseTriggerSkill cannot hold a status.
TEST(SkillReader, TriggerPatternComesFirstAndUnknownsOfEachFamilyCarryMinusOne) {
    const auto store = SkillManager::Read(R"({
      "DictPassiveSkill": {
        "P1": {"Id": "P1", "BaseTriggerSkill": {"$type":
               "Velkar.Game.Model.TriggerSomethingStatus, Assembly-CSharp", "MaxStack": 2}},
        "P2": {"Id": "P2", "BaseTriggerSkill": {"$type": "Velkar.Game.Model.TriggerBellowHp",
               "MarkHp": 0.3, "PassiveType": 9}}},
      "DictStatus": {
        "S": {"Id": "S", "ListComponent": {"$type": "System.Collections.Generic.List", "$values": [
          {"$type": "Velkar.Game.Model.CantMoveComponent"},
          {"$type": "Velkar.Game.Model.FlyingComponent", "ComponentType": 2}]}}},
      "DictActiveSkill": {"A": {"Id": "A", "ListGroupInstance": [{"Target": {"MultiTarget": 2,
          "ConditionTarget": {"$type": "Velkar.Game.Model.ConditionTotalMemberLive",
                              "TeamId": 1, "EachMember": 2}},
        "ListInstanceSkill": [{"$type": "Velkar.Game.Model.TeleportInstance"}]},
        {"GroupIndex": 2}]}}
    })");
    const auto& p1 = store->DictPassiveSkill.At("P1")->BaseTriggerSkill;
    EXPECT_TRUE(Engine::RefCast<TriggerUnknown>(p1));
    EXPECT_EQ(p1->PassiveType, PassiveSkillType::Unknown);
    // The unknown trigger still takes the members it shares with known triggers, here the MaxStack
    // of 2.
    EXPECT_EQ(p1->MaxStack, 2);
    const auto p2 =
        Engine::RefCast<TriggerBellowHp>(store->DictPassiveSkill.At("P2")->BaseTriggerSkill);
    // The class comes from "$type"; the PassiveType of 9 in the document has no say in it. The
    // assertion also guards the dereference below.
    ASSERT_TRUE(p2);
    EXPECT_FLOAT_EQ(p2->MarkHp, 0.3F);

    const auto& components = store->DictStatus.At("S")->ListComponent;
    // The components arrive inside a "$values" wrapper and come out as a plain list in document
    // order, so index 1 is the FlyingComponent.
    ASSERT_EQ(components.size(), 2U);
    EXPECT_EQ(components[0]->ComponentType, ComponentStatusType::CantMove);
    // The document gives this component a ComponentType of 2, which does not displace the Unknown
    // code.
    EXPECT_EQ(components[1]->ComponentType, ComponentStatusType::Unknown);
    // S has no StatusBehavior member, so this is the default.
    EXPECT_EQ(store->DictStatus.At("S")->StatusBehavior, StatusBehaviorType::Negative);

    const auto& groups = store->DictActiveSkill.At("A")->ListGroupInstance;
    const auto condition =
        Engine::RefCast<ConditionTotalMemberLive>(groups[0].Target.ConditionTarget);
    ASSERT_TRUE(condition);
    // Enumerations are written as numbers: TeamId 1 reads as Enemy.
    EXPECT_EQ(condition->TeamId, IdTeam::Enemy);
    // The server picks the targets: the client's condition narrows nothing.
    const std::vector<std::shared_ptr<Character>> candidates(3);
    // The three candidates are null pointers, so GetTargetsMatched has to hand the list back
    // without looking into a character.
    EXPECT_EQ(condition->GetTargetsMatched(candidates), candidates);
    EXPECT_EQ(groups[0].ListInstanceSkill.at(0)->InstanceSkillType, InstanceSkillType::Unknown);
    // The second group holds nothing but its GroupIndex, so this line and the two below check the
    // defaults of a nearly empty group.
    EXPECT_FLOAT_EQ(groups[1].Range, 10) << "a group without Range keeps 10";
    EXPECT_FALSE(groups[1].Target.ConditionTarget);
    EXPECT_TRUE(groups[1].ListInstanceSkill.empty());
}

// A writer that types every object names the store's dictionaries too: their "$type" is the
// dictionary's, no skill, and the skills around it read.
TEST(SkillReader, TypedDictionariesReadTheirEntriesAlone) {
    const auto store = SkillManager::ReadConfiguration(R"({
      "$type": "Velkar.Game.Model.SkillManager, Assembly-CSharp",
      "DictActiveSkill": {
        "$type": "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[Velkar.Game.Model.SkillModel, Assembly-CSharp]], mscorlib",
        "S-A1": {"$type": "Velkar.Game.Model.SkillModel, Assembly-CSharp", "Id": "S-A1",
                 "Cooldown": 4},
        "S-A2": {"Id": "S-A2", "Cooldown": 6}},
      "DictStatus": {"$type": "System.Collections.Generic.Dictionary`2, mscorlib"}})");
    // DictActiveSkill has three members but two skills, and DictStatus has one member but no
    // status. Counting "$type" as an entry would give 3 and 1.
    ASSERT_EQ(store->DictActiveSkill.Size(), 2u);
    EXPECT_EQ(store->DictActiveSkill.At("S-A1")->Cooldown, 4);
    EXPECT_EQ(store->DictActiveSkill.At("S-A2")->Cooldown, 6);
    EXPECT_EQ(store->DictStatus.Size(), 0u);
    // The closed table still holds inside them.
    EXPECT_THROW(SkillManager::Read(R"({"DictActiveSkill": {"$type": "Dictionary",
        "A": {"$type": "System.Diagnostics.Process, System", "Id": "A"}}})"),
                 Engine::JsonError);
}

TEST(SkillReader, WrappedAndPlainListsReadTheSameAndRecordsWriteBackTheirType) {
    const auto wrapped = ReadStatus(R"({"$type": "Velkar.Game.Model.MarkStatus", "TotalMark": 3,
        "ListConditionSkills": {"$type": "List", "$values": [
          {"$type": "Velkar.Game.Model.BelowHpCondition", "MarkHp": 0.5}]}})");
    const auto plain = ReadStatus(R"({"$type": "Velkar.Game.Model.MarkStatus", "TotalMark": 3,
        "ListConditionSkills": [{"$type": "Velkar.Game.Model.BelowHpCondition", "MarkHp": 0.5}]})");
    // Comparing the written JSON covers the nested condition as well as the status's own members.
    EXPECT_EQ(Engine::ToJson(wrapped), Engine::ToJson(plain));
    const std::string written = Engine::ToJson(wrapped);
    EXPECT_NE(written.find("\"$type\":\"Velkar.Game.Model.MarkStatus"), std::string::npos);
    // Writing, reading and writing again has to give the same text, so a member that is written
    // but not read back, or read differently, shows up here.
    EXPECT_EQ(Engine::ToJson(ReadStatus(written)), written);
}

}  // namespace
}  // namespace Velkar
