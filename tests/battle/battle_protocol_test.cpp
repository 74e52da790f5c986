// The battle messages: typing the server's flat actions, the replay queue, the health ratios, the
// start records of the replayed modes and the rules of the completions that need no screen.
#include <gtest/gtest.h>

#include "battle/modes/battle_completion.h"
#include "battle/modes/battle_result_data.h"
#include "battle/modes/simulate_requestors.h"
#include "battle/protocol/action_detail.h"
#include "battle/protocol/battle_messages.h"
#include "engine/json/json.h"
#include "engine/log/log.h"
#include "guild/boss/guild_boss_completion.h"

namespace Velkar {
namespace {

// Reads the text into a freshly built flat record, which holds the fields of many kinds of action
// side by side; GetActionDetail then picks out the ones its kind needs. Fields the text leaves out
// stay as the constructor set them, and the checks on optional fields rely on that.
ActionDataAll Flat(std::string_view text) {
    ActionDataAll data;
    Engine::ReadJson(text, data);
    return data;
}

TEST(BattleActionDetail, TypesWithoutARecordGiveNone) {
    Engine::CaptureLog log;
    const ActionDataAll data = Flat(R"({"CharacterActionId": "3"})");
    // The values lie on both sides of the range 1 to 27, and 22 is the gap inside it. The loop
    // over 1 to 27 further down skips only Revive, so the two tests can pass together only while
    // Revive is 22. A type that gains a record has to leave this list.
    for (const int type : {-1, 0, 22, 28, 99}) {
        EXPECT_EQ(GetActionDetail(static_cast<ActionCharacter>(type), data), nullptr) << type;
    }
    EXPECT_TRUE(log.Contains("Unknown Action"));
}

TEST(BattleActionDetail, StatusChangesAreLoggedForTheDeveloper) {
    // The log level is global state, so the old one is kept here and put back in the last line.
    // The checks in between are all EXPECT, which carries on after a failure; a failed ASSERT
    // would return early and leave Debug on for later tests.
    const Engine::LogLevel level = Engine::GetLogLevel();
    Engine::SetLogLevel(Engine::LogLevel::Debug);
    Engine::CaptureLog log;
    const ActionDataAll data = Flat(R"({"CharacterActionId": "7", "StatusId": "STATUS_STUN"})");
    for (const ActionCharacter type : {ActionCharacter::AddStatus, ActionCharacter::RemoveStatus,
                                       ActionCharacter::ActiveStatus}) {
        EXPECT_TRUE(GetActionDetail(type, data)) << static_cast<int>(type);
    }
    EXPECT_TRUE(log.Contains("Add Status STATUS_STUN to 7"));
    EXPECT_TRUE(log.Contains("Remove Status STATUS_STUN to 7"));
    // Three actions were typed but only two may name the status. The count catches a third entry,
    // which the Contains checks above would let through.
    EXPECT_EQ(log.Count("STATUS_STUN"), 2U) << "an active status is not logged";
    Engine::SetLogLevel(level);
}

TEST(BattleActionDetail, RenamedAndOptionalFieldsReachTheRecord) {
    // One flat record feeds four kinds of action here. The server's spelling differs from the
    // records': Cooldown arrives in cooldown, TimeProjectTile in timeProjectTile, and the text of
    // AbilityType becomes an enum value in ability.
    const ActionDataAll data = Flat(R"({"CharacterActionId": "2", "Cooldown": 7.5,
        "AbilityType": "Passive", "TargetCharacterId": "6", "TimeProjectTile": 0.4,
        "Rewards": {"CUR1": 30}})");
    const auto skill = std::dynamic_pointer_cast<ActionPlaySkill>(
        GetActionDetail(ActionCharacter::PlaySkill, data));
    // The cast gives null when there is no record and also when the record is of another kind, so
    // this one check covers both and stops the test before the pointer is used.
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->CharacterActionId, "2");
    EXPECT_FLOAT_EQ(skill->cooldown, 7.5F);
    EXPECT_EQ(skill->ability, AbilityType::Passive);
    const auto attack = std::dynamic_pointer_cast<ActionNormalAttack>(
        GetActionDetail(ActionCharacter::NormalAttack, data));
    ASSERT_TRUE(attack);
    EXPECT_FLOAT_EQ(attack->timeProjectTile, 0.4F);
    EXPECT_EQ(attack->TargetCharacterId, "6");
    // An impact without targets keeps "no list", a reward drop carries its items.
    const auto impact =
        std::dynamic_pointer_cast<ActionImpact>(GetActionDetail(ActionCharacter::Impact, data));
    ASSERT_TRUE(impact);
    // TargetIds is a pointer, so a list that was not sent (null) can be told from an empty one.
    // Code that reads it must test the pointer first; the next test sends the list and finds it
    // filled.
    EXPECT_EQ(impact->TargetIds, nullptr);
    const auto drop = std::dynamic_pointer_cast<ActionDropReward>(
        GetActionDetail(ActionCharacter::DropReward, data));
    ASSERT_TRUE(drop && drop->Rewards);
    EXPECT_FLOAT_EQ(*drop->Rewards->Find("CUR1"), 30);
}

TEST(BattleActionDetail, EveryTypeWithARecordGivesItsOwnKindWithItsFields) {
    const ActionDataAll data = Flat(R"({"CharacterActionId": "4",
        "TargetMove": {"x": 1, "y": 2, "z": 3}, "StatusId": "STATUS_BURN", "Stack": 2,
        "ListTargetInfos": [{"Damage": 12, "CriticalDamage": 1.5, "CurrentTargetCharId": "7"}],
        "ListLinearTargetInfos": [{"Direction": {"x": 0.5, "y": -1}, "MoveTime": 2}],
        "TargetIds": ["5", "6"], "ListProjectileMoveTime": [0.2, 0.3]})");
    for (int type = 1; type <= 27; ++type) {
        if (type == static_cast<int>(ActionCharacter::Revive)) continue;
        const ActionPtr action = GetActionDetail(static_cast<ActionCharacter>(type), data);
        ASSERT_TRUE(action) << type;
        // The JSON above has no CharacterAction, so the kind stored in the record has to follow
        // from the type that was asked for.
        EXPECT_EQ(static_cast<int>(action->CharacterAction), type);
        EXPECT_EQ(action->CharacterActionId, "4");
    }
    const auto move = std::dynamic_pointer_cast<ActionMoveTo>(
        GetActionDetail(ActionCharacter::MoveToPosition, data));
    EXPECT_EQ(move->TargetMove, glm::vec3(1, 2, 3));
    const auto status = std::dynamic_pointer_cast<ActionAddStatus>(
        GetActionDetail(ActionCharacter::AddStatus, data));
    EXPECT_EQ(status->StatusId, "STATUS_BURN");
    EXPECT_EQ(status->Stack, 2);
    const auto shots = std::dynamic_pointer_cast<ActionMoveMultiShot>(
        GetActionDetail(ActionCharacter::MoveMultiShot, data));
    // The size is asserted, not just expected, because the lines below index the first element.
    ASSERT_EQ(shots->ListTargetInfos.size(), 1U);
    EXPECT_EQ(shots->ListTargetInfos[0].Damage, 12);
    EXPECT_FLOAT_EQ(shots->ListTargetInfos[0].CriticalDamage, 1.5F);
    EXPECT_EQ(shots->ListTargetInfos[0].CurrentTargetCharId, "7");
    const auto linear = std::dynamic_pointer_cast<ActionActiveLinearSkill>(
        GetActionDetail(ActionCharacter::ActiveLinearSkill, data));
    ASSERT_EQ(linear->ListLinearTargetInfos.size(), 1U);
    EXPECT_EQ(linear->ListLinearTargetInfos[0].Direction, glm::vec2(0.5F, -1));
    const auto aoe = std::dynamic_pointer_cast<ActionActiveSkillAoe>(
        GetActionDetail(ActionCharacter::ActiveSkillAoe, data));
    EXPECT_EQ(aoe->TargetIds, (std::vector<std::string>{"5", "6"}));
    const auto impact =
        std::dynamic_pointer_cast<ActionImpact>(GetActionDetail(ActionCharacter::Impact, data));
    ASSERT_TRUE(impact->TargetIds);
    EXPECT_EQ(*impact->TargetIds, (std::vector<std::string>{"5", "6"}));
    const auto volley = std::dynamic_pointer_cast<ActionActiveNormalAttack>(
        GetActionDetail(ActionCharacter::ActiveNormalAttack, data));
    EXPECT_EQ(volley->ListProjectileMoveTime, (std::vector<float>{0.2F, 0.3F}));
}

TEST(BattleReplayQueue, OrdersByTimeKeepingTheServersOrderOfTies) {
    Engine::CaptureLog log;
    Simulation::HeroActions actions;
    // The input is out of order on purpose and names its actions both ways the reader accepts: by
    // enum name, and by number as in "c", where 4 is TakeDamage. "b" and "c" share the time 250,
    // so only a sort that keeps equal elements in place leaves "b" first.
    Engine::ReadJson(R"({"actionTimes": [
        {"time": 1500, "action": {"CharacterActionId": "a", "CharacterAction": "Die"}},
        {"time": 250, "action": {"CharacterActionId": "b", "CharacterAction": "NormalAttack"}},
        {"time": 250, "action": {"CharacterActionId": "c", "CharacterAction": 4}},
        {"time": 100, "action": {"CharacterActionId": "d", "CharacterAction": "Revive"}},
        {"time": 90, "action": {"CharacterActionId": "e", "CharacterAction": "NoSuchThing"}}]})",
                     actions);
    // FixData builds fixedActionTimes from the raw list: it drops the entries without a record,
    // turns milliseconds into seconds and sorts by time. Five entries less "d" and "e" leave
    // three: "b" at 0.25, "c" at 0.25 and "a" at 1.5.
    actions.FixData();
    // The revive and the unknown action have no record: each is an error for the developer.
    EXPECT_EQ(log.Count("has no record"), 2U);
    EXPECT_TRUE(log.Contains("has no record", Engine::LogLevel::Error));
    ASSERT_EQ(actions.fixedActionTimes.size(), 3U);
    const auto& queue = actions.fixedActionTimes;
    EXPECT_FLOAT_EQ(queue[0].time, 0.25F);
    EXPECT_EQ(queue[0].action->CharacterActionId, "b");
    EXPECT_EQ(queue[1].action->CharacterActionId, "c");
    EXPECT_EQ(queue[1].action->CharacterAction, ActionCharacter::TakeDamage);
    EXPECT_FLOAT_EQ(queue[2].time, 1.5F);
}

TEST(BattleReplayQueue, HealthRatiosLeaveOutMissingAndZeroMaximums) {
    Simulation::InitData init;
    Engine::ReadJson(R"({"currentHp": {"0": 500, "1": 80, "5": 10},
                         "maxHp": {"0": 1000, "5": 0}})",
                     init);
    // Only "0" has both values, giving 500 / 1000 = 0.5. "1" has no maximum and "5" has a maximum
    // of 0, which would mean a division by zero, so neither gets an entry; a caller must expect
    // ids to be absent.
    const auto ratios = init.GetHpData();
    ASSERT_EQ(ratios.Size(), 1U);
    EXPECT_FLOAT_EQ(*ratios.Find("0"), 0.5F);
}

TEST(BattleMessages, StartRecordsOfTheReplayedModes) {
    UserPvpData rival;
    rival.userId = "4711";
    const ArenaSimulateRequestor arena(rival, false);
    // The payload is compared as exact text, so the order of the fields, the nulls for unset ones
    // and the state sent as a number are all part of the check. Adding or moving a field in the
    // start record changes this string. The rival's userId travels as enemyId.
    EXPECT_EQ(arena.InitDataPayload(),
              R"({"state":5,"battleAreaStage":0,"tutorialPart":0,"shadowId":null,)"
              R"("towerType":null,"floor":0,"enemyId":"4711","piggyBankUnlock":false,)"
              R"("canUseRevive":false,"tokensHunterFormation":null,)"
              R"("position":{"x":0,"y":0,"z":0},"heroTrialStage":0,"heroes":null,)"
              R"("level":null})");

    // Empty slots are kept as entries with an empty followerId, so an entry's index stays equal to
    // its formation slot: "d" is the fourth of five and has index 3.
    const HeroTrailBattleSimulateRequestor trial(7, HeroBattleRequests({"a", "", "", "d", ""}));
    SendInitBattle sent;
    Engine::ReadJson(trial.InitDataPayload(), sent);
    EXPECT_EQ(sent.state, BattleState::HeroTrial);
    EXPECT_EQ(sent.heroTrialStage, 7);
    ASSERT_TRUE(sent.heroes);
    ASSERT_EQ(sent.heroes->size(), 5U);
    EXPECT_EQ((*sent.heroes)[3].index, 3);
    EXPECT_EQ((*sent.heroes)[3].followerId, "d");
    EXPECT_EQ((*sent.heroes)[4].followerId, "");

    const GrandSimulateBattleRequestor grand("lv2", {4, 6});
    // The payload is read into the record the trial already filled, so the values checked below
    // have to be ones this payload writes. The two coordinates become x and y of the position, and
    // z is 0.
    Engine::ReadJson(grand.InitDataPayload(), sent);
    EXPECT_EQ(sent.state, BattleState::GrandAdventure);
    EXPECT_FLOAT_EQ(sent.position.x, 4);
    EXPECT_FLOAT_EQ(sent.position.y, 6);
    EXPECT_FLOAT_EQ(sent.position.z, 0);
    EXPECT_EQ(sent.level, "lv2");
}

TEST(BattleCompletionRules, ItemsGainedCompareNewAmountsWithTheOldOnes) {
    DicItem inventory;
    inventory.Set("CUR1", 100);
    inventory.Set("CUR2", 50);
    DicItem newAmounts;
    newAmounts.Set("CUR1", 100);  // unchanged: no reward
    newAmounts.Set("CUR2", 80);
    newAmounts.Set("EQW1", 2);  // new: its whole amount
    // The gain is the new amount less the held one: CUR2 gives 80 - 50 = 30, and EQW1, not held
    // before, gives 2 - 0 = 2. The call has to come before the new amounts are merged into the
    // inventory, or each difference would be 0. It also writes to the inventory, which therefore
    // cannot be const.
    const DicItem gained = ItemsGained(newAmounts, inventory);
    EXPECT_EQ(gained.Size(), 2U);
    EXPECT_FLOAT_EQ(*gained.Find("CUR2"), 30);
    EXPECT_FLOAT_EQ(*gained.Find("EQW1"), 2);
    EXPECT_FALSE(gained.Contains("CUR1"));
    EXPECT_FLOAT_EQ(*inventory.Find("EQW1"), 0) << "added with 0 before the merge";
}

TEST(BattleCompletionRules, GuildBossKeepsTheBestDamage) {
    DungeonDamageRecord boss;
    boss.damage = 8000;
    // damage holds the best result and lastDamage the latest one, so a weaker attempt of 5000
    // changes only lastDamage, while 9000 then beats the stored 8000.
    RecordBossDamage(boss, 5000);
    EXPECT_EQ(boss.damage, 8000);
    EXPECT_EQ(boss.lastDamage, 5000);
    RecordBossDamage(boss, 9000);
    EXPECT_EQ(boss.damage, 9000);
}

TEST(BattleCompletionRules, UnknownAnswersContinue) {
    struct Case {
        int answer;
        int highest;
        int expected;
    };
    // An answer from 1 up to the highest one offered is kept, and anything outside that becomes 0.
    // With a highest of 8, 6 stays 6, but 9 and -1 turn into 0; with a highest of 0 no answer is
    // left to choose.
    for (const Case c : {Case{1, 0, 0}, Case{5, 0, 0}, Case{3, 1, 0}, Case{1, 1, 1}, Case{-1, 8, 0},
                         Case{9, 8, 0}, Case{6, 8, 6}, Case{4, 5, 4}}) {
        EXPECT_EQ(ResultFollowUp::Normalise(c.answer, c.highest), c.expected)
            << c.answer << " of " << c.highest;
    }
    // Being in range and opening another screen are separate questions: 6 is a valid answer when
    // the highest is 8, yet it leads to no other screen.
    EXPECT_TRUE(ResultAnswer::LeadsToAnotherScreen(3));
    EXPECT_FALSE(ResultAnswer::LeadsToAnotherScreen(6));
}

}  // namespace
}  // namespace Velkar
