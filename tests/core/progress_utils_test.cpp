// Stage order, unlocks, hero caps, inventory room and idle loot with concrete tables.
#include <gtest/gtest.h>

#include "core/progress/progress_utils.h"
#include "core_fixture.h"
#include "engine/log/log.h"

namespace Velkar {
namespace {

using namespace Utilities;

class ProgressTest : public CoreFixture {
protected:
    void SetUp() override {
        Hold(R"("WorldMapConfig": [{"id": "1001", "idleReward": "CUR1-10;CUR2-3;CUR3-5;ITEM1-1"},
                                   {"id": "1002"}, {"id": "3029"}, {"id": "3030"},
                                   {"id": "4001"}, {"id": "4002"}],
                "UnlockConfig": [{"feature": "arena", "require": "1002"}],
                "StarLimit": [{"rarity": "Common", "minStar": "1", "maxStar": "5"},
                              {"rarity": "Elite", "minStar": "2", "maxStar": "8"},
                              {"rarity": "Legendary", "minStar": "3", "maxStar": "12"}],
                "LevelLimit": [{"star": "1", "maxLevel": "20"}, {"star": "2", "maxLevel": "40"},
                               {"star": "3", "maxLevel": "60"}],
                "AccountConfig": [{"level": "1", "expNeed": "100"}, {"level": "2", "expNeed": "200"},
                                  {"level": "3", "expNeed": "400"}],
                "GameplayConfig": [{"idleEveryTime": "60", "defaultLimitEquip": "2"}],
                "VipConfig": [{"vip": "0", "idleMetalShard": "1.5", "idleShinyOre": "0.5",
                               "idleExp": "2", "idlePowerEssence": "1"}],
                "IdleRewardConfig": [{"id": "chest", "reward": "CUR1", "type": "no_random"},
                                     {"id": "lucky", "reward": "CUR1", "type": "random"}],
                "IdleChestRewardConfig": [{"stage": "1001", "item": ";chest-1-3600;lucky-1-60"}])",
             R"({"lb": {"currentAreaStage": 1001}, "progress": {"currentLevelVip": 0,
                 "currentIdleReward": {"chests": [{}, {}, {}]}},
                 "inventory": {"maxSlotChar": 2}})");
    }
};

TEST_F(ProgressTest, StageOrder) {
    EXPECT_EQ(AreaStageToString(12040), "12-40");
    EXPECT_EQ(GetNextAreaStage(-5), 1001);
    EXPECT_EQ(GetNextAreaStage(0), 1001);  // 0 + 1 is no stage, area 1 starts at 1001
    EXPECT_EQ(GetNextAreaStage(1001), 1002);
    EXPECT_EQ(GetNextAreaStage(1002), -1);  // area 2 has no stage 1
    EXPECT_EQ(GetNextAreaStage(3030), 4001);
    EXPECT_EQ(GetNextAreaStage(4002), 4002);
    EXPECT_EQ(GetPreviousStage(1002), 1001);
    EXPECT_EQ(GetPreviousStage(0), 1001);
    EXPECT_EQ(GetIndexMap(3030), 3);
    EXPECT_EQ(GetIndexMap(9999), -1);
    EXPECT_EQ(GetTotalStageInArea(3), 2);
    EXPECT_TRUE(CheckInListLevelWorld(250));
    EXPECT_FALSE(CheckInListLevelWorld(260));
    EXPECT_TRUE(CheckInListLevelStateTracking(19060));
    EXPECT_FALSE(CheckInListLevelStateTracking(19020));
}

TEST_F(ProgressTest, UnlocksNeedTheStageBeforeCleared) {
    EXPECT_TRUE(CheckUnlockStage(1002));
    EXPECT_FALSE(CheckUnlockStage(3029));
    EXPECT_TRUE(CheckUnlockFeature("arena"));
    Engine::CaptureLog log;
    EXPECT_FALSE(CheckUnlockFeature("guild"));
    EXPECT_TRUE(log.Contains("Key not exits guild", Engine::LogLevel::Error));
}

TEST_F(ProgressTest, HeroCapsAndRoom) {
    EXPECT_EQ(GetRarityLevelByCharacterId("LH12"), 3);
    Engine::CaptureLog log;
    EXPECT_EQ(GetRarityLevelByCharacterId("BX01"), 1);
    EXPECT_TRUE(log.Contains("No rarity matched: BX01", Engine::LogLevel::Error));
    EXPECT_EQ(GetMaxCharacterStar("EH03"), 8);
    EXPECT_EQ(GetMinCharacterStar(RarityCharacter::Legendary), 3);
    EXPECT_THROW(GetMaxCharacterStar(RarityCharacter::Rare), std::out_of_range);
    EXPECT_EQ(GetLevelLimitByStar(0), 1);
    EXPECT_EQ(GetLevelLimitByStar(4), 1);
    EXPECT_EQ(GetLevelLimitByStar(3), 60);
    EXPECT_EQ(GetMaxLevelByCharacterId("CH01"), 1);  // star 5 is past the table
    EXPECT_EQ(FixNumberStarView(12), 2);
    EXPECT_EQ(FixNumberStarView(17), 5);
    EXPECT_EQ(GetTotalExpReceived(3, 50), 350);
    EXPECT_TRUE(CanAddMoreCharacter(2));
    EXPECT_FALSE(CanAddMoreCharacter(3));
    EXPECT_TRUE(CanAddMoreEquipment(2));
    EXPECT_FALSE(CanAddMoreEquipment(3));
}

TEST_F(ProgressTest, IdleLootCountsWholePeriodsAndFixedChests) {
    // 119 s is one period of 60 s. CUR1 x1.5, CUR2 whole part of x0.5, CUR3 x2, others as is.
    auto loot = CalculatorFastReward(1001, 119);
    EXPECT_FLOAT_EQ(loot.Get("CUR1"), 15);
    EXPECT_FLOAT_EQ(loot.Get("CUR2"), 1);
    EXPECT_FLOAT_EQ(loot.Get("CUR3"), 10);
    EXPECT_FLOAT_EQ(loot.Get("ITEM1"), 1);
    EXPECT_TRUE(CalculatorFastReward(1001, 59).Empty());
    // 7200 s: 120 periods, and the fixed chest (1 per 3600 s at rate 1.5) adds 3; the empty
    // first entry keeps the chest on its own slot, and the random chest adds nothing here.
    loot = CalculatorFastReward(1001, 7200);
    EXPECT_FLOAT_EQ(loot.Get("CUR1"), 120 * 10 * 1.5F + 3);
    const auto stage = CalculatorRewardByTime(1001, 30);
    EXPECT_TRUE(stage.Contains("CUR1"));
    EXPECT_FLOAT_EQ(stage.Get("CUR1", -1), 0);
    EXPECT_FLOAT_EQ(CalculatorRewardByTimeSecond(1001, 90).Get("CUR1"), 22);  // 1.5 x 10 x 1.5
}

TEST_F(ProgressTest, PendingIdleLootTimesEachChestFromItsClaim) {
    Hold(R"("WorldMapConfig": [{"id": "1001", "idleReward": "CUR1-10;CUR2-3;CUR3-5;ITEM1-1"}],
            "GameplayConfig": [{"idleEveryTime": "60", "defaultEquipment": "EQ9-1;NOPE-1"}],
            "EquipmentConfigP3": [{"equipmentId": "EQ9"}],
            "VipConfig": [{"vip": "0", "idleMetalShard": "1.5", "idleShinyOre": "0.5",
                           "idleExp": "2", "idlePowerEssence": "1"}],
            "IdleRewardConfig": [{"id": "chest", "reward": "CUR1", "type": "no_random"},
                                 {"id": "lucky", "reward": "EQ1;EQ2;EQ3", "type": "random"}],
            "IdleChestRewardConfig": [{"stage": "1001",
                "item": ";chest-2-3600;lucky-3-60;lucky-1-60;late-1-99999;bad-x-60"}])",
         R"({"progress": {"currentLevelVip": 0, "currentIdleReward": {"claimedNumber": 1,
             "remainRewards": {"CUR5": 7},
             "chests": [{}, {"claimedTime": 1800000},
                        {"nextRandomRates": [10, 50, 90, 20]}, {"nextRandomRates": [99]},
                        {}, {}]}}})");
    GameData::SetServerClock([] { return std::int64_t{5'400'000}; });
    // The fixed chest was claimed at 1800 s: 3600 s of 3600 at count 2 and rate 1.5 give 3.
    // Every pick of the random chest draws from one queue per chest id, filled from its first
    // slot: 10, 50, 90 pick EQ1, EQ2, EQ3, and the next slot takes the 20 left (EQ1), not 99.
    auto chests = GetIdleChestEquipmentReward(1001);
    EXPECT_FLOAT_EQ(chests.Get("CUR1"), 3);
    EXPECT_FLOAT_EQ(chests.Get("EQ1"), 2);
    EXPECT_FLOAT_EQ(chests.Get("EQ2"), 1);
    EXPECT_FLOAT_EQ(chests.Get("EQ3"), 1);
    EXPECT_EQ(chests.Size(), 4U);  // the late chest is not due, the bad entry is logged

    // 120 s of stage loot (two periods) on top of what the server holds, plus the chests.
    const auto pending = GetIdleChestReward(1001, 120);
    EXPECT_FLOAT_EQ(pending.Get("CUR5"), 7);
    EXPECT_FLOAT_EQ(pending.Get("CUR1"), 2 * 10 * 1.5F + 3);
    EXPECT_FLOAT_EQ(pending.Get("CUR2"), 3);
    EXPECT_FLOAT_EQ(pending.Get("EQ1"), 2);

    // Never claimed: the first-claim equipment instead of the chests.
    GameData::Save().progress->currentIdleReward->claimedNumber = 0;
    const auto first = GetIdleChestReward(1001, 120);
    EXPECT_FLOAT_EQ(first.Get("CUR1"), 30);
    EXPECT_FLOAT_EQ(first.Get("EQ9"), 1);
    EXPECT_FALSE(first.Contains("EQ1"));
    EXPECT_FALSE(first.Contains("NOPE"));
}

}  // namespace
}  // namespace Velkar
