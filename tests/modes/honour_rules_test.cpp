// The wall of honour's rules with concrete figures: the score texts, which milestones a ladder
// lists and their targets, where the milestone list opens, the player's own scores and the
// completion times in UTC.

#include <gtest/gtest.h>

#include "core/config/config_queries.h"
#include "modes/honour/woh_leader_board_scene.h"
#include "modes/honour/woh_manager.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/modes_wire.h"
#include "records/modes/progression_config.h"

namespace Velkar {
namespace {

using namespace WoHRules;

// Works through the wall of honour's rules on small tables, holders and saves built in each test,
// so that an expected figure can be traced to the rows above it. The ladder's type decides which
// table, save field, board key and badge a rule uses. Scores makes a table with one row per score
// and Holder makes a reached milestone, while a null holder stands for one nobody has reached. A
// stage score packs two numbers into one, the area times 1000 plus the stage.
template <class Row>
Table<Row> Scores(std::initializer_list<int> scores) {
    Table<Row> rows;
    for (const int score : scores) {
        auto row = Engine::MakeRef<Row>();
        row->score = score;
        // The reward's amount equals the row's score, so an amount tells which row it came from.
        row->reward.emplace_back("CUR2", static_cast<float>(score));
        rows.push_back(row);
    }
    return rows;
}

Ref<UserProgressionData> Holder(bool claimed) {
    auto holder = Engine::MakeRef<UserProgressionData>();
    holder->claimed = claimed;
    return holder;
}

TEST(HonourRules, StageScoresReadAsAreaAndStageTowersAsFloors) {
    // 12005 is 12 * 1000 + 5, shown without padding as 12-5. A tower ladder prints the same number
    // whole.
    EXPECT_EQ(PointsText(ProgressionType::stageProgression, 12005), "12-5");
    EXPECT_EQ(PointsText(ProgressionType::stageProgression, 3020), "3-20");
    EXPECT_EQ(PointsText(ProgressionType::humanProgression, 12005), "12005");
    EXPECT_EQ(PointsText(ProgressionType::worldTowerProgression, 37), "37");
}

TEST(HonourRules, EachLadderReadsItsOwnTableAndTheStageLadderOnlyStagesOfTheMap) {
    ConfigAll config;
    config.HumanProgression = Scores<HumanProgression>({1, 2, 3});
    config.BeastProgression = Scores<BeastProgression>({5, 10, 20});
    config.MachineProgression = Scores<MachineProgression>({7});
    config.WorldTowerProgression = Scores<WorldTowerProgression>({5, 10});
    for (const int stage : {1020, 2099, 3020}) {
        auto row = Engine::MakeRef<StageProgression>();
        row->stage = stage;
        config.StageProgression.push_back(row);
    }
    // Only two of the three stages are put on the map; 2099 is left out.
    for (const int stage : {1020, 3020}) {
        auto map = Engine::MakeRef<WorldMapConfig>();
        map->id = stage;
        config.WorldMapConfigRef.Set(stage, map);
    }
    EXPECT_EQ(MilestoneScore(config, ProgressionType::beastProgression, 0), 5);
    EXPECT_EQ(MilestoneScore(config, ProgressionType::beastProgression, 1), 10);
    EXPECT_EQ(MilestoneScore(config, ProgressionType::beastProgression, 2), 20);
    EXPECT_EQ(MilestoneScore(config, ProgressionType::machineProgression, 0), 7);
    // The index runs over the whole table, 2099 included, so 3020 is at index 2 although the count
    // below is only 2.
    EXPECT_EQ(MilestoneScore(config, ProgressionType::stageProgression, 2), 3020);
    // An index beyond the three rows gives 0 and does not fail.
    EXPECT_EQ(MilestoneScore(config, ProgressionType::humanProgression, 9), 0) << "past the end";
    EXPECT_EQ(MilestoneCount(config, ProgressionType::beastProgression), 3);
    EXPECT_EQ(MilestoneCount(config, ProgressionType::stageProgression), 2)
        << "2099 is no stage of the map";
    EXPECT_EQ(MilestoneCount(config, ProgressionType::worldTowerProgression), 2)
        << "floor targets are all listed";
    // Index 1 is the row with score 10, hence the amount of 10 below.
    const std::vector<Item> reward =
        ConfigAllUtilitites::GetReward(config, ProgressionType::beastProgression, 1);
    ASSERT_EQ(reward.size(), 1U);
    EXPECT_FLOAT_EQ(reward.front().number, 10);
}

TEST(HonourRules, TheListOpensAtTheFirstReachedMilestoneNotClaimed) {
    // The first two are claimed and the last is null, so index 2 is the first that can be taken.
    // The answer 0 has two meanings: the first row, or nothing to take.
    EXPECT_EQ(JumpTarget({Holder(true), Holder(true), Holder(false), nullptr}), 2);
    EXPECT_EQ(JumpTarget({Holder(false), nullptr}), 0);
    EXPECT_EQ(JumpTarget({Holder(true), nullptr, nullptr}), 0) << "nothing to claim";
    EXPECT_EQ(JumpTarget({}), 0);
}

TEST(HonourRules, OwnScoresComeFromTheSaveAndTheWorldTowerFromTheAllTower) {
    User save;
    save.lb = Engine::MakeRef<LbData>();
    save.lb->humanScore = 14;
    save.lb->currentAreaStage = 12012;
    EXPECT_EQ(OwnScore(save, ProgressionType::humanProgression), 14);
    EXPECT_EQ(OwnScore(save, ProgressionType::stageProgression), 12012);
    EXPECT_EQ(OwnScore(save, ProgressionType::worldTowerProgression), 0) << "no tower record";
    save.tower = Engine::MakeRef<TowerData>();
    auto human = Engine::MakeRef<TowerInfo>();
    human->type = "human";
    human->floors = 30;
    // The human tower's 30 floors must not count for the world tower, which reads only the entry
    // named "all".
    save.tower->towerInfos.Set("human", human);
    EXPECT_EQ(OwnScore(save, ProgressionType::worldTowerProgression), 0) << "no \"all\" entry";
    auto all = Engine::MakeRef<TowerInfo>();
    all->type = "all";
    all->floors = 22;
    // With this last piece in place the score is 22; each missing piece before it gave 0.
    save.tower->towerInfos.Set("all", all);
    EXPECT_EQ(OwnScore(save, ProgressionType::worldTowerProgression), 22);
}

// The input is in milliseconds since 1970. For the first figure, 1704164645 seconds leave 11045
// after whole days, which is 3 hours, 4 minutes and 5 seconds. Each part keeps its leading zero.
TEST(HonourRules, CompletionTimesShowTwoDigitsInUtc) {
    // 2024-01-02 03:04:05 UTC.
    EXPECT_EQ(CompletionTime(1704164645000), "03:04:05");
    EXPECT_EQ(CompletionDate(1704164645000), "UTC:2024/01/02");
    // 2023-11-14 22:13:20 UTC.
    EXPECT_EQ(CompletionTime(1700000000000), "22:13:20");
    EXPECT_EQ(CompletionDate(1700000000000), "UTC:2023/11/14");
}

TEST(HonourRules, LaddersKnowTheirBoardKeysAndBadges) {
    EXPECT_EQ(BoardKey(ProgressionType::stageProgression), LeaderBoardIndex::currentAreaStage);
    EXPECT_EQ(BoardKey(ProgressionType::worldTowerProgression), LeaderBoardIndex::worldTowerScore);
    EXPECT_EQ(WoHRules::Badge(ProgressionType::machineProgression), ReddotName::WallOrHonorMachine);
    EXPECT_EQ(LadderName(ProgressionType::beastProgression), "beastProgression");
    // The way back from a board key to its ladder. A key without a ladder gives the beast ladder,
    // so a caller cannot tell that fallback from a real beast key.
    EXPECT_EQ(WoHLeaderBoardScene::GetProgressionType(LeaderBoardIndex::humanScore),
              ProgressionType::humanProgression);
    EXPECT_EQ(WoHLeaderBoardScene::GetProgressionType(LeaderBoardIndex::pvpElo),
              ProgressionType::beastProgression)
        << "any other key falls back to the beast ladder";
}

}  // namespace
}  // namespace Velkar
