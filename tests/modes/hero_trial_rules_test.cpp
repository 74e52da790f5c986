// The hero trial's rules with concrete figures: the stage-list text, the stage and treasure
// claims on the cached event, a won battle, and where the board scrolls.

#include <gtest/gtest.h>

#include "modes/herotrial/hero_trial_manager.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_wire.h"

namespace Velkar {
namespace {

// Checks the hero trial's rule functions on records built by hand, with no board or server in
// play. Tests that need an event start from a fresh one with its stages numbered from 1, none won
// or claimed, and change only the fields they are about. The claim and win rules write into that
// event, so each test reads the outcome from the same object and a second call sees what the first
// one left. Stage n sits at index n - 1: a claim of stage 3 shows in stages[2].
Ref<UserHeroTrialStageResponse> Stage(int number, bool won, std::vector<Item> rewards = {}) {
    auto stage = Engine::MakeRef<UserHeroTrialStageResponse>();
    stage->stage = number;
    stage->hasWon = won;
    stage->rewards = std::move(rewards);
    return stage;
}

// The stage count matters to claims: with ten stages, 100 lies above it and means the chest.
HeroTrialResponse Event(int stages) {
    HeroTrialResponse event;
    for (int s = 1; s <= stages; ++s) event.stages.push_back(Stage(s, false));
    event.treasureChest = Engine::MakeRef<UserHeroTrialChestRewardResponse>();
    event.treasureChest->id = 100;
    event.treasureChest->rewards = {{"CUR8", 10}};
    return event;
}

TEST(HeroTrialRules, AHeroListKeepsOnePositionPerEntryWithTheGroupsGear) {
    Index<std::string, HeroTrialBotEquipmentConfig> groups;
    auto gear = Engine::MakeRef<HeroTrialBotEquipmentConfig>();
    gear->groupId = "G7";
    // Each piece is an item id and its level, so the second one reads as EQA2 at level 12.
    gear->equipment = "EQW2-10;EQA2-12";
    groups.Set("G7", gear);

    // Hyphens and spaces both part the fields: "LB05 60 6-G7" is id LB05, level 60, star 6 and
    // group G7. The doubled semicolon gives a null entry, so the list has three positions and LB05
    // stays at index 2.
    const CharacterInfoList heroes =
        HeroTrailUtil::ParseStringToListCharacterInfo("CH01-50-5;;LB05 60 6-G7", &groups);
    ASSERT_EQ(heroes.size(), 3U);
    ASSERT_TRUE(heroes[0]);
    EXPECT_EQ(heroes[0]->CharacterId, "CH01");
    EXPECT_EQ(heroes[0]->Level, 50);
    EXPECT_EQ(heroes[0]->Star, 5);
    EXPECT_TRUE(heroes[0]->Equipments.empty()) << "no group, the default gear";
    EXPECT_FALSE(heroes[1]) << "an empty entry is an empty position";
    ASSERT_TRUE(heroes[2]);
    EXPECT_EQ(heroes[2]->CharacterId, "LB05");
    EXPECT_EQ(heroes[2]->Level, 60);
    EXPECT_EQ(heroes[2]->Star, 6);
    ASSERT_EQ(heroes[2]->Equipments.size(), 2U);
    EXPECT_EQ(heroes[2]->Equipments[1].equipmentId, "EQA2");
    EXPECT_EQ(heroes[2]->Equipments[1].level, 12);

    // An unknown group keeps the default gear; a level that is no number leaves the position
    // empty rather than a hero at a made-up level.
    const CharacterInfoList odd =
        HeroTrailUtil::ParseStringToListCharacterInfo("CH01-50-5-NOPE;CB01-x-3", &groups);
    ASSERT_EQ(odd.size(), 2U);
    ASSERT_TRUE(odd[0]);
    EXPECT_TRUE(odd[0]->Equipments.empty());
    EXPECT_FALSE(odd[1]);
}

TEST(HeroTrialRules, AStageClaimTakesItsRewardsOffTheSummedStageRewards) {
    HeroTrialResponse event = Event(10);
    event.stages[2]->rewards = {{"A", 100}, {"B", 5}};
    event.allStagesReward = {{"A", 300}, {"B", 5}, {"C", 1}};
    HeroTrialRules::ApplyStageClaim(event, 3, 3);
    EXPECT_TRUE(event.stages[2]->isClaimed);
    // A falls from 300 to 200. B falls from 5 to 0 and its entry is dropped, which moves C up to
    // index 1.
    ASSERT_EQ(event.allStagesReward.size(), 2U);
    EXPECT_EQ(event.allStagesReward[0].itemId, "A");
    EXPECT_EQ(event.allStagesReward[0].number, 200);
    EXPECT_EQ(event.allStagesReward[1].itemId, "C");
    EXPECT_EQ(event.allStagesReward[1].number, 1);
    EXPECT_FALSE(event.treasureChest->isClaimed);

    // The last unclaimed stage empties the sum.
    event.stages[4]->rewards = {{"A", 200}, {"C", 1}};
    // The first claim left A at 200 and C at 1, exactly what stage 5 pays.
    HeroTrialRules::ApplyStageClaim(event, 5, 5);
    EXPECT_TRUE(event.allStagesReward.empty());
}

TEST(HeroTrialRules, AClaimAboveTheStageCountIsTheTreasureWhateverTheAnswerNames) {
    HeroTrialResponse event = Event(10);
    event.allStagesReward = {{"A", 300}};
    // 100 exceeds the ten stages, so the 4 is ignored: stage 4 stays unclaimed and the stage sum
    // keeps its 300.
    HeroTrialRules::ApplyStageClaim(event, 100, 4);
    EXPECT_TRUE(event.treasureChest->isClaimed);
    EXPECT_TRUE(event.treasureChest->rewards.empty());
    EXPECT_FALSE(event.stages[3]->isClaimed);
    ASSERT_EQ(event.allStagesReward.size(), 1U);
    EXPECT_EQ(event.allStagesReward[0].number, 300);
}

TEST(HeroTrialRules, AWonBattleMarksItsStageAndEveryQuestCountsTheTotal) {
    HeroTrialResponse event = Event(5);
    // The total starts at 2 with no stage marked as won. The rule adds one to it, giving 3, where
    // a recount of the marked stages would give 1.
    event.totalStageWin = 2;
    for (int q = 0; q < 3; ++q) {
        auto quest = Engine::MakeRef<UserHeroTrialQuestResponse>();
        quest->progress = 0;
        event.quests.push_back(quest);
    }
    HeroTrialRules::ApplyWin(event, 3);
    EXPECT_TRUE(event.stages[2]->hasWon);
    EXPECT_EQ(event.totalStageWin, 3);
    // Progress is set to the total; adding one to the old 0 would leave 1.
    for (const auto& quest : event.quests) EXPECT_EQ(quest->progress, 3);
    // A stage the event does not have counts nothing, but the quests still follow the total.
    HeroTrialRules::ApplyWin(event, 42);
    EXPECT_EQ(event.totalStageWin, 3);
}

TEST(HeroTrialRules, TheBoardScrollsTwoCardsBeforeTheFirstStageNotWon) {
    struct Case {
        std::vector<bool> won;
        int target;
    };
    // The target is the index of the first stage not won, less two and never below 0: four wins
    // put that stage at index 4, so the target is 2.
    const Case cases[] = {
        {{true, true, true, true, false, false}, 2},  // stages 1 to 4 won: stage 3's card
        {{false, false, false}, 0},                   // nothing won: the first card
        {{true, false, false}, 0},                    // fewer than two before it
        {{true, true, true}, -1},                     // all won: no target
        {{true, false, true}, -1},                    // a win after it clears the target
        {{true, true, false, true, false}, -1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        std::vector<Ref<UserHeroTrialStageResponse>> stages;
        for (std::size_t i = 0; i < c.won.size(); ++i)
            stages.push_back(Stage(static_cast<int>(i + 1), c.won[i]));
        EXPECT_EQ(HeroTrialRules::ScrollTarget(stages), c.target) << testing::PrintToString(c.won);
    }
}

TEST(HeroTrialRules, TheBadgesLightForAWaitingChestOrQuest) {
    HeroTrialResponse event = Event(10);
    auto quest = Engine::MakeRef<UserHeroTrialQuestResponse>();
    quest->requireNumber = 3;
    quest->progress = 2;
    // The event shares this quest, so the later changes through the local reference reach the
    // rules.
    event.quests.push_back(quest);
    EXPECT_FALSE(HeroTrialRules::HasChestToClaim(event));
    EXPECT_FALSE(HeroTrialRules::HasQuestToClaim(event));
    quest->progress = 3;
    EXPECT_TRUE(HeroTrialRules::HasQuestToClaim(event));
    quest->isClaimed = true;
    EXPECT_FALSE(HeroTrialRules::HasQuestToClaim(event));

    event.stages[0]->hasWon = true;
    EXPECT_TRUE(HeroTrialRules::HasChestToClaim(event)) << "a won stage's chest waits";
    // With every stage claimed, only the treasure can still light the badge.
    for (const auto& stage : event.stages) stage->hasWon = stage->isClaimed = true;
    EXPECT_TRUE(HeroTrialRules::HasChestToClaim(event)) << "ten wins ready the treasure";
    event.treasureChest->isClaimed = true;
    EXPECT_FALSE(HeroTrialRules::HasChestToClaim(event));
}

}  // namespace
}  // namespace Velkar
