// Refunds, level costs, stage order and guild limits from concrete tables.
#include <gtest/gtest.h>

#include "core/config/config_queries.h"
#include "core_fixture.h"
#include "engine/log/log.h"
#include "records/equipment/equipment_enums.h"

namespace Velkar {
namespace {

using namespace ConfigAllUtilitites;

class ConfigQueriesTest : public CoreFixture {
protected:
    // The rows are chosen so that the sums can be told apart: CUR1 costs 10, 20 and 30 for levels
    // 2 to 4, and CUR6 has an amount only at level 3. The two revert tables differ in every
    // returned value, so a result shows which one was used.
    void SetUp() override {
        Hold(R"("LevelUpCost": [{"level": "1", "cost": ""}, {"level": "2", "cost": "CUR1-10"},
                                {"level": "3", "cost": "CUR1-20;CUR6-5"},
                                {"level": "4", "cost": "CUR1-30;CUR6-0"}],
                "GachaConstant": [{"rewardRetire": "CUR1-100"}],
                "FollowerCharacter": [{"followerId": "CH01", "race": "Human", "rank": "B"},
                                      {"followerId": "LT05", "race": "Transcended", "rank": "S",
                                       "baseRarity": "Legendary"}],
                "RevertHeroConfig": [{"star": "6", "returnHero": "2", "returnHeroStar": "4", "returnItem": "3"}],
                "SpecialRevertHeroConfig": [{"star": "6", "returnHero": "1", "returnHeroStar": "5", "returnItem": "9"}],
                "WorldMapConfig": [{"id": "1001"}, {"id": "1002"}, {"id": "1003"}],
                "GuildLevel": [{"level": "1", "maxMember": "10"}, {"level": "2", "maxMember": "15"}],
                "GuildAvatar": [{"id": "7", "levelUnlock": "2"}],
                "GuildDonate": [{"typeShard": "Legendary", "maxNumber": "3"}],
                "EquipmentLevelUpConfig": [
                    {"id": "Rare-1", "rarity": "Rare", "level": "1", "exp": "0", "costPerExp": "CUR1-2"},
                    {"id": "Rare-2", "rarity": "Rare", "level": "2", "exp": "10", "costPerExp": "CUR1-2"},
                    {"id": "Elite-2", "rarity": "Elite", "level": "2", "exp": "100", "costPerExp": "CUR1-3"},
                    {"id": "Rare-3", "rarity": "Rare", "level": "3", "exp": "25", "costPerExp": "CUR1-2"},
                    {"id": "Rare-4", "rarity": "Rare", "level": "4", "exp": "40", "costPerExp": "CUR1-2"}])");
    }
    // The configuration is fetched again at each call, so a test that calls Hold a second time
    // queries the new tables and not those from SetUp.
    static const ConfigAll& config() { return GameData::Config(); }
};

// Adding up all entries with the id makes the checks independent of whether a refund lists an item
// once or several times. An id that is absent gives 0.
float Amount(const std::vector<Item>& items, std::string_view id) {
    float total = 0;
    for (const Item& item : items) total += item.itemId == id ? item.number : 0;
    return total;
}

TEST_F(ConfigQueriesTest, RefundsSumTheLevelCosts) {
    // Levels 1 and 3: 100 x 2, nothing for level 1, 10 + 20 for level 3.
    const auto retire = GetTotalItemWhenRetireCharacter(config(), {1, 3});
    EXPECT_FLOAT_EQ(Amount(retire, "CUR1"), 230);
    EXPECT_FLOAT_EQ(Amount(retire, "CUR6"), 5);
    EXPECT_TRUE(GetTotalItemWhenResetCharacter(config(), 1).empty());
    // The arguments are the current level and the number of levels to gain: from level 2, two
    // steps pay the rows of levels 3 and 4, 20 + 30 = 50.
    EXPECT_FLOAT_EQ(Amount(GetTotalLevelUpCost(config(), 2, 2), "CUR1"), 50);

    // At level 3 the hero returns 10 + 20 = 30 CUR1, without the 100 per hero that retiring adds.
    // The star 6 row then gives two separate CH01 entries and 3 of ITEM005.
    const auto human = GetTotalItemWhenRevertCharacter(config(), "CH01", 3, 6);
    EXPECT_FLOAT_EQ(Amount(human, "CUR1"), 30);
    EXPECT_EQ(
        std::count_if(human.begin(), human.end(), [](const Item& i) { return i.itemId == "CH01"; }),
        2);
    EXPECT_FLOAT_EQ(Amount(human, "ITEM005"), 3);
    // A Transcended hero reverts by the special table and gets no emblem.
    const auto transcended = GetTotalItemWhenRevertCharacter(config(), "LT05", 1, 6);
    ASSERT_EQ(transcended.size(), 1u);
    EXPECT_EQ(transcended[0].itemId, "LT05");
    // The number on a returned hero's entry is its star and not a count: the special row returns
    // one hero at star 5. The level 1 cost is empty, so nothing else joins the list.
    EXPECT_FLOAT_EQ(transcended[0].number, 5);
}

// The equipment refunds have no rule: each answers an empty list, with a developer error line,
// although the sample rows would give them something to sum.
TEST_F(ConfigQueriesTest, EquipmentRefundsAnswerNothingAndSaySo) {
    const Engine::CaptureLog log;
    EXPECT_TRUE(GetTotalEquipmentLevelUpCost(config(), 3).empty());
    EXPECT_TRUE(GetTotalRefundEquipment(config(), 3).empty());
    EXPECT_TRUE(GetTotalItemWhenBlacksmith(config(), {2, 4}).empty());
    // The first two calls log one line each and the last one two, for levels 2 and 4, which makes
    // 4.
    EXPECT_EQ(log.Count("has no rule"), 4U) << "one line for each level asked for";
    EXPECT_TRUE(log.Contains("has no rule", Engine::LogLevel::Error));
}

TEST_F(ConfigQueriesTest, StagesHeroesAndGuild) {
    // The first stage has nothing before it and gives -1, while an id that is not in the table
    // gives the last stage, 1003. Callers cannot take -1 as the sign of an unknown stage.
    EXPECT_EQ(GetPreviousStage(config(), 1002), 1001);
    EXPECT_EQ(GetPreviousStage(config(), 1001), -1);
    EXPECT_EQ(GetPreviousStage(config(), 9999), 1003);
    EXPECT_EQ(GetHotCharacter(config()), (std::vector<std::string>{"LT05"}));
    // Levels outside the table use its nearest end: 0 takes the first row's 10 and 11 the last
    // row's 15.
    EXPECT_EQ(GetMaxMember(config(), 0), 10);
    EXPECT_EQ(GetMaxMember(config(), 2), 15);
    EXPECT_EQ(GetMaxMember(config(), 11), 15);
    // The start value of -1 is neither expected answer, so the checks prove that the call writes
    // the level. For avatar 8, which has no row, the answer is false at any level and the needed
    // level is set to 0.
    int need = -1;
    EXPECT_FALSE(IsUnlockedAvatar(config(), 7, 1, need));
    EXPECT_EQ(need, 2);
    EXPECT_TRUE(IsUnlockedAvatar(config(), 7, 2));
    EXPECT_FALSE(IsUnlockedAvatar(config(), 8, 9, need));
    EXPECT_EQ(need, 0);
    // The item id leads to the hero after "HS_", and that hero's base rarity picks the donation
    // row: LT05 is Legendary, which allows 3. CH01 has no base rarity in these rows and CUR1 is no
    // hero shard, so both give 0.
    EXPECT_EQ(GetMaxAmountDonate(config(), "HS_LT05"), 3);
    EXPECT_EQ(GetMaxAmountDonate(config(), "HS_CH01"), 0);
    EXPECT_EQ(GetMaxAmountDonate(config(), "CUR1"), 0);
}

TEST_F(ConfigQueriesTest, GuildShardsToDonateAndToAskFor) {
    // This call replaces the rows from SetUp and also fills the player's library. The heroes and
    // items are listed in mixed order so that table order and sorted order give different results.
    Hold(R"("FollowerCharacter": [
                {"followerId": "CH01", "race": "Human", "baseRarity": "Common"},
                {"followerId": "EM03", "race": "Machine", "baseRarity": "Elite"},
                {"followerId": "EB02", "race": "Beast", "baseRarity": "Elite"},
                {"followerId": "LT05", "race": "Transcended", "baseRarity": "Legendary"},
                {"followerId": "EI04", "race": "Immortal", "baseRarity": "Elite"},
                {"followerId": "GH06", "race": "Human", "baseRarity": "Elite"},
                {"followerId": "XX07", "race": "Human"}],
            "ItemConfig": [{"itemId": "HS_EB02"}, {"itemId": "CUR1"}, {"itemId": "HS_LT05"},
                           {"itemId": "HS_CH01"}, {"itemId": "HS_EM03"}, {"itemId": "HS_ZZ"},
                           {"itemId": "HS_EI04"}, {"itemId": "HS_XX07"}],
            "GuildDonate": [{"typeShard": "Legendary", "maxNumber": "3"},
                            {"typeShard": "Elite", "maxNumber": "5"}])",
         R"({"library": {"unlockedCharacters": {"CH01": {}, "EM03": {}, "EB02": {}, "LT05": {},
             "GH06": {}, "XX07": {}}}})");
    // Item table order; the common hero has no donation row, HS_ZZ no hero.
    EXPECT_EQ(GetAllItemCanDonate(config()),
              (std::vector<std::string>{"HS_EB02", "HS_LT05", "HS_EM03", "HS_EI04"}));
    // Rarest first, then the higher people number; EI04 is not in the library, GH06 has no
    // shard item and XX07 no base rarity.
    EXPECT_EQ(GetAllItemCanRequestDonate(config()),
              (std::vector<std::string>{"HS_LT05", "HS_EB02", "HS_EM03", "HS_CH01"}));
    // The hero list follows the table and filters nothing, so it includes XX07, which has no base
    // rarity, and GH06, which has no shard item.
    EXPECT_EQ(GetCharracter(config()).size(), 7u);
    EXPECT_EQ(GetCharracter(config())[1], "EM03");
    // Requests depend on the heroes the player has unlocked, so an empty library leaves nothing to
    // ask for. Donations do not: EI04 was offered above without being in the library.
    user->library = {};
    EXPECT_TRUE(GetAllItemCanRequestDonate(config()).empty());
}

}  // namespace
}  // namespace Velkar
