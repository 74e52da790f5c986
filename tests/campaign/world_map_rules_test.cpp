// The world map's strip arithmetic, node looks, chest states, the reward badge and the area
// preview, with the two services the lobby asks.
#include <gtest/gtest.h>

#include "campaign/tower/tower_rules.h"
#include "campaign/tower/tower_util.h"
#include "campaign/worldmap/world_map_rules.h"
#include "campaign/worldmap/world_map_util.h"
#include "core/state/game_data.h"
#include "records/campaign/campaign_save.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "tests/core/core_fixture.h"

namespace Velkar::Testing {
namespace {

using namespace WorldMapRules;

constexpr std::string_view kConfig = R"({
  "WorldMapConfig": [
    {"id": 1001, "rewardMap": "CUR1-100", "bossReward": "", "enviromentId": 3,
     "listFollowerIdBoss": "CH01-5-1-1;CB01-6-2-1"},
    {"id": 1002, "rewardMap": "", "bossReward": "CUR2-20;CUR1-5"},
    {"id": 1005, "rewardMap": "CUR2-10", "bossReward": "CUR1-7;CUR2-5", "enviromentId": 0},
    {"id": 1009, "rewardMap": "", "bossReward": ""},
    {"id": 1010, "rewardMap": "", "bossReward": ""},
    {"id": 1011, "rewardMap": "", "bossReward": ""},
    {"id": 2001, "rewardMap": "CUR1-300", "bossReward": "CUR2-99"}
  ],
  "UnlockConfig": [
    {"feature": "bounty", "require": 1015, "showPopup": true},
    {"feature": "gacha", "require": 1010, "showPopup": true},
    {"feature": "hidden", "require": 1003, "showPopup": false},
    {"feature": "tower", "require": 1010, "showPopup": true},
    {"feature": "old", "require": 1001, "showPopup": true}
  ],
  "TowerConfig": [
    {"id": "human-1", "enemy": "CH01-3-1-1;CB02-3-1-1", "reward": "CUR1-100"},
    {"id": "human-2", "enemy": "CH02-6-1-1", "reward": "CUR1-200"},
    {"id": "humanoid-1", "enemy": "", "reward": ""},
    {"id": "all-1", "enemy": "CM01-3-1-1", "reward": "CUR1-100"}
  ],
  "OpenTowerConfig": [{"type": "all", "dayOpen": "0;1;2;3;4;5;6"},
                      {"type": "human", "dayOpen": "1;3;5"}]
})";

class WorldMapRulesTest : public CoreFixture {
protected:
    void SetUp() override {
        Hold(kConfig.substr(1, kConfig.size() - 2),
             R"({"lb": {"currentAreaStage": 1004}, "progress": {"rewardClaimedStages": [1001]}})");
    }
};

TEST_F(WorldMapRulesTest, AreasAlongTheStripAndTheTitle) {
    // The title names the area of the point the camera looks at, a marker offset (1) ahead of
    // it: at the marker that is the area of the player's own stage. Areas 1 to 18 are 10 long,
    // later ones 20, so the second half of an area names that area, not the next one.
    const std::vector<std::tuple<float, int, int>> cases{
        {0, 0, 1},     {5, 0, 1},        {8.9f, 0, 1},  {9.9f, 0, 2},
        {14.9f, 1, 2}, {15, 1, 2},       {179, 17, 19}, {180, 18, 19},
        {195, 18, 19}, {199.9f, 18, 20}, {200, 19, 20}, {219.9f, 19, 21},
    };
    for (const auto& [z, index, shown] : cases) {
        EXPECT_EQ(AreaIndexOfZ(z), index) << z;
        EXPECT_EQ(AreaNumberShown(z, 40), shown) << z;
    }
    // The camera may stand before the first area (a marker tap there starts one unit short)
    // and one marker offset past the end of the last: the title still names an area there is.
    const std::vector<std::tuple<float, int, int>> edges{
        {-2, 19, 1}, {-1.5f, 19, 1}, {200, 19, 19}, {201, 19, 19}, {51, 5, 5}, {0, 0, 1}};
    for (const auto& [z, areas, shown] : edges) {
        EXPECT_EQ(AreaNumberShown(z, areas), shown) << z << " of " << areas << " areas";
    }
    EXPECT_FLOAT_EQ(AreaStartZ(18), 180);
    EXPECT_FLOAT_EQ(AreaStartZ(20), 220);
    // The camera stops at the end of the last area: 18 short areas and one long one end at
    // 200, five short ones at 50; the top clamp adds the marker offset.
    const ScrollRect rect = ScrollRectOf(19);
    EXPECT_FLOAT_EQ(rect.yMax, 200);
    EXPECT_FLOAT_EQ(ScrollRectOf(5).yMax, 50);
    EXPECT_FLOAT_EQ(ScrollRectOf(20).yMax, 220);
    EXPECT_EQ(ResetPosition(rect, {3, 5, -2}), glm::vec3(0, 5, 0));
    EXPECT_EQ(ResetPosition(rect, {0, 5, 500}), glm::vec3(0, 5, 201));
    EXPECT_EQ(ResetPosition(rect, {0, 5, 195}), glm::vec3(0, 5, 195)) << "inside the last area";
}

TEST_F(WorldMapRulesTest, NodeLooksFollowTheCampaignPosition) {
    struct Case {
        int stage;
        NodeSprite sprite;
        bool text;
        bool scaled;
    };
    // Last cleared 1004: 1005 is next and a boss.
    const std::vector<Case> cases{
        {1004, NodeSprite::BossPass, false, true},
        {1001, NodeSprite::BossPass, false, true},
        {1005, NodeSprite::BossCurrent, true, false},
        {1006, NodeSprite::NormalNotPass, false, false},
        {1010, NodeSprite::BossNotPass, true, false},
    };
    for (const Case& c : cases) {
        const NodeLook look = NodeLookOf(c.stage, 1005, 1004);
        EXPECT_EQ(look.sprite, c.sprite) << c.stage;
        EXPECT_EQ(look.showText, c.text) << c.stage;
        EXPECT_EQ(look.scaled, c.scaled) << c.stage;
    }
    // Cleared up to a boss: the next normal stage shows no label.
    EXPECT_EQ(NodeLookOf(1006, 1006, 1005).sprite, NodeSprite::NormalCurrent);
    EXPECT_FALSE(NodeLookOf(1006, 1006, 1005).showText);
    EXPECT_TRUE(IsBossStage(1005));
    EXPECT_FALSE(IsBossStage(1004));
    EXPECT_FLOAT_EQ(NodeLabelSize("1-1"), 1.75f);
    EXPECT_FLOAT_EQ(NodeLabelSize("1-10"), 1.5f);
    EXPECT_FLOAT_EQ(NodeLabelSize("12-10"), 1.25f);
    EXPECT_FLOAT_EQ(NodeLabelSize("123-100"), 1.25f);
}

TEST_F(WorldMapRulesTest, ChestsAndTheBadge) {
    EXPECT_EQ(ChestStatus(1001, 1004, {1001}), ClaimStatus::Claimed);
    EXPECT_EQ(ChestStatus(1002, 1004, {1001}), ClaimStatus::Claimable);
    EXPECT_EQ(ChestStatus(1005, 1004, {1005}), ClaimStatus::NotClaimable)
        << "beyond the position wins over the claimed list";
    const ConfigAll& config = GameData::Config();
    // 1001 is claimed, 1002 has no chest, 1005 is not reached: nothing waits.
    EXPECT_FALSE(CheckNewReward(*user, config));
    user->lb->currentAreaStage = 1005;
    EXPECT_TRUE(CheckNewReward(*user, config));
    user->progress->rewardClaimedStages.push_back(1005);
    EXPECT_FALSE(CheckNewReward(*user, config));
}

TEST_F(WorldMapRulesTest, AreaPreviewSumsBossRewardsAndListsTheNextUnlocks) {
    const ConfigAll& config = GameData::Config();
    const auto rewards = AreaBossRewards(config, 1004);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].itemId, "CUR2");
    EXPECT_FLOAT_EQ(rewards[0].number, 25);
    EXPECT_EQ(rewards[1].itemId, "CUR1");
    EXPECT_FLOAT_EQ(rewards[1].number, 12);
    // Three upcoming at 1010, 1010 and 1015: only the two at 1010, in table order.
    const auto three = NextUnlocks(config, 1004);
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0]->feature, "gacha");
    EXPECT_EQ(three[1]->feature, "tower");
    // With 1-9 cleared the features of 1010 are open already: the bounty is what comes next.
    for (const int cleared : {1009, 1010}) {
        const auto later = NextUnlocks(config, cleared);
        ASSERT_EQ(later.size(), 1u) << cleared;
        EXPECT_EQ(later[0]->feature, "bounty") << cleared;
    }
    EXPECT_TRUE(NextUnlocks(config, 1015).empty());
}

TEST_F(WorldMapRulesTest, LobbyServicesGiveTeamsAndScenery) {
    WorldMapUtil map;
    EXPECT_EQ(map.GetEnemyTeamAtStage(1001).size(), 2u);
    EXPECT_TRUE(map.GetEnemyTeamAtStage(9999).empty());
    EXPECT_EQ(map.GetEnviromentId(1001), 3);
    EXPECT_EQ(map.GetEnviromentId(1005), 1) << "0 means the area number";
    EXPECT_EQ(map.GetEnviromentId(2001), 2);
    EXPECT_EQ(map.GetEnviromentId(9999), 1) << "no row";

    TowerUtil towers;
    EXPECT_EQ(towers.GetEnemyTeamAtStage(TowerType::Human, 1).size(), 2u);
    EXPECT_TRUE(towers.GetEnemyTeamAtStage(TowerType::Human, 3).empty());
    EXPECT_EQ(TowerUtil::GetEnviroment(TowerType::Beast), -3);
    EXPECT_EQ(TowerUtil::GetEnviroment(TowerType::Dark), 1);
}

TEST_F(WorldMapRulesTest, TowerFloorsWindowsAndOpeningDays) {
    const ConfigAll& config = GameData::Config();
    EXPECT_EQ(TowerRules::FloorCount(config, "human"), 2) << "humanoid is another tower";
    EXPECT_EQ(TowerRules::FloorCount(config, "beast"), 0);
    struct Case {
        int current, count, from, to;
    };
    const std::vector<Case> cases{
        {1, 50, 1, 11}, {2, 50, 1, 12}, {50, 50, 48, 60}, {101, 100, 91, 102}, {0, 50, 1, 11},
    };
    for (const Case& c : cases) {
        const auto window = TowerRules::FloorWindowOf(c.current, c.count);
        EXPECT_EQ(window.from, c.from) << c.current;
        EXPECT_EQ(window.to, c.to) << c.current;
    }
    const auto translate = [](std::string_view key) {
        return std::string(key.substr(std::string_view("STRING_").size(), 3));
    };
    EXPECT_EQ(TowerRules::OpenDayText("1;3;5", translate), "MON/WED/FRI");
    EXPECT_EQ(TowerRules::OpenDayText("0;9;6", translate), "SUN//SAT");
    EXPECT_EQ(TowerRules::OpenDayText("", translate), "");
    EXPECT_EQ(TowerRules::BackgroundIndex(TowerType::All), 0);
    EXPECT_EQ(TowerRules::BackgroundIndex(TowerType::Dark), 5);

    // 2026-12-28 is a Monday: both towers open; the Sunday before only the general one.
    constexpr std::int64_t kMonday = 1'798'416'000'000;
    GameData::SetServerClock([] { return kMonday + 3'600'000; });
    EXPECT_EQ(TowerRules::CheckOpenTower(config), (std::vector<std::string>{"all", "human"}));
    GameData::SetServerClock([] { return kMonday - 3'600'000; });
    EXPECT_EQ(TowerRules::CheckOpenTower(config), (std::vector<std::string>{"all"}));
}

}  // namespace
}  // namespace Velkar::Testing
