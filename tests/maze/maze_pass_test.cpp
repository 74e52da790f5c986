// The maze battle pass's rules and its manager's cache against scripted server answers: which
// levels are reached, what is due, the summed rewards, and what a claim, a refusal and a record
// carried by the shop do to the cached entries.
#include <gtest/gtest.h>

#include "core/registry/ingame_registry.h"
#include "maze/pass/maze_battle_pass_manager.h"
#include "records/maze/maze_pass.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

// The two reward strings hold "id-amount" entries joined by semicolons: "CUR2-10;CUR1-500" is 10
// of CUR2 and 500 of CUR1.
MazeBattlePassRewardConfig Level(int set, int point, std::string free, std::string premium) {
    MazeBattlePassRewardConfig row;
    row.setNumber = set;
    row.point = point;
    row.normalReward = std::move(free);
    row.premiumReward = std::move(premium);
    return row;
}

// Set 0: three levels at 100, 300 and 600 points; set 1 one level, listed between them.
MazeBattlePassConfigResponse Config() {
    MazeBattlePassConfigResponse config;
    // Set 1's row would show wherever the set is not filtered: its 50 points would count as a
    // level reached by a set 0 record at 50, and its CUR8-9 would raise set 0's single CUR8.
    config.MazeBattlePassRewardConfig = {
        Level(0, 100, "CUR1-1000", "CUR2-10;CUR1-500"), Level(1, 50, "CUR8-9", "CUR8-9"),
        Level(0, 300, "CUR1-2000;CUR6-5", "CUR2-20"), Level(0, 600, "CUR8-1", "CUR2-30")};
    return config;
}

// The claimed values are counts of levels, one for each column, so they compare directly with the
// number of reached levels.
MazeBattlePassDataResponse Record(int set, int point, int freeClaimed, int premiumClaimed,
                                  bool premium) {
    MazeBattlePassDataResponse data;
    data.setNumber = set;
    data.point = point;
    data.freeClaimed = freeClaimed;
    data.premiumClaimed = premiumClaimed;
    data.isUnlockPremium = premium;
    return data;
}

TEST(MazePassRules, LevelsAreTheSetsRowsInOrderAndAreReachedAtTheirPoints) {
    const auto config = Config();
    const auto rows = MazeBattlePass::RowsOfSet(config, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->point, 300) << "the set's second row is level 2, whatever lies between";
    // One point under level 2's 300 still counts level 1 alone; the next check adds that point and
    // gets 2.
    EXPECT_EQ(MazeBattlePass::ReachedLevels(config, Record(0, 299, 0, 0, false)), 1);
    EXPECT_EQ(MazeBattlePass::ReachedLevels(config, Record(0, 300, 0, 0, false)), 2)
        << "points equal to a level's reach it";
    // Set number -1 stands for no choice made and matches no row, so even 5000 points, far past
    // the last level, reach nothing.
    EXPECT_EQ(MazeBattlePass::ReachedLevels(config, Record(-1, 5000, 0, 0, false)), 0);
}

TEST(MazePassRules, SomethingIsDueWhileAReachedColumnIsUnclaimed) {
    const auto config = Config();
    struct Case {
        MazeBattlePassDataResponse data;
        bool due;
        const char* why;
    };
    // In set 0, 300 points reach two levels, so a claimed count of 2 settles a column and 1 leaves
    // something due. The premium count is weighed only once premium is unlocked.
    const Case cases[] = {
        {Record(0, 300, 1, 0, false), true, "level 2's free reward waits"},
        {Record(0, 300, 2, 0, false), false, "premium not bought: its column does not count"},
        {Record(0, 300, 2, 1, true), true, "bought: level 2's premium reward waits"},
        {Record(0, 300, 2, 2, true), false, "everything reached is claimed"},
        {Record(0, 50, 0, 0, true), false, "nothing reached"},
        {Record(-1, 5000, 0, 0, true), false, "no set chosen: no row matches"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MazeBattlePass::HasRewardDue(config, c.data), c.due) << c.why;
}

TEST(MazePassRules, RewardSumsAddEqualIdsInTheOrderTheyFirstAppear) {
    const auto config = Config();
    // The last argument limits the sum to reached levels. CUR1 comes to 1000 + 500 + 2000 = 3500
    // and CUR2 to 10 + 20 = 30. Premium rewards are counted although the record has not unlocked
    // them, as the purchase offer needs.
    const auto reached = MazeBattlePass::SumRewards(config, Record(0, 300, 0, 0, false), true);
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_EQ(reached[0].itemId, "CUR1");
    EXPECT_FLOAT_EQ(reached[0].number, 3500) << "free and premium gold of two levels in one";
    EXPECT_EQ(reached[1].itemId, "CUR2");
    EXPECT_FLOAT_EQ(reached[1].number, 30);
    EXPECT_EQ(reached[2].itemId, "CUR6");
    // With false the points no longer matter and the whole set is summed: level 3 brings CUR2 to
    // 10 + 20 + 30 = 60 and adds CUR8 at the end of the list.
    const auto all = MazeBattlePass::SumRewards(config, Record(0, 300, 0, 0, false), false);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_FLOAT_EQ(all[1].number, 60);
    EXPECT_EQ(all[3].itemId, "CUR8");
    EXPECT_FLOAT_EQ(all[3].number, 1) << "set 1's row is not part of set 0";
    EXPECT_TRUE(MazeBattlePass::SumRewards(config, Record(-1, 900, 0, 0, true), false).empty());
}

class MazePassManagerTest : public NetFixture {
protected:
    // The registry is a singleton that outlives the test. Without this reset the next test could
    // meet cached entries where it expects none. It runs before the base fixture is torn down.
    ~MazePassManagerTest() override { SingleTonInGameHandleManager::Instance().ResetAll(); }
    // Registration and creation are guarded apart, because the type can be registered while no
    // instance exists. Calling this again within a test gives back the same manager with its
    // cache.
    MazeBattlePassManager& Pass() {
        auto& registry = SingleTonInGameHandleManager::Instance();
        if (!registry.IsRegistered<MazeBattlePassManager>())
            registry.RegisterManager<MazeBattlePassManager>("MazeBattlePassManager");
        if (!MazeBattlePassManager::TryInstance()) registry.Init();
        return MazeBattlePassManager::Instance();
    }
    // The 450 points pass both levels of kConfig, at 100 and 400, while one free level is claimed.
    // That leaves exactly one free reward due, which the badge check relies on.
    static constexpr const char* kRecord =
        R"({"point":450,"freeClaimed":1,"premiumClaimed":0,"isUnlockPremium":false,)"
        R"("setNumber":0,"endTime":99})";
    static constexpr const char* kConfig =
        R"({"MazeBattlePassRewardConfig":[{"setNumber":0,"point":100,"normalReward":"CUR1-5",)"
        R"("premiumReward":"CUR2-1"},{"setNumber":0,"point":400,"normalReward":"CUR1-7",)"
        R"("premiumReward":""}],"MazeBattlePassSetRewardConfig":[{"stage":1001,"reward":"CUR1"}]})";
};

TEST_F(MazePassManagerTest, TheGameEntryLoadsConfigThenRecordAndTheBadgeFollowsThem) {
    auto& pass = Pass();
    EXPECT_FALSE(pass.CheckRedot()) << "nothing cached";
    EXPECT_FALSE(pass.CheckBattlePassActive()) << "no record: the maze hides its pass button";
    // Answers are used in the order they are queued, so the config has to come before the record,
    // matching the order in which InitData asks for them.
    http.Answer(200, kConfig);
    http.Answer(200, kRecord);
    Finish(pass.InitData());
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_NE(http.sent[0].url.find("/event/MazeBattlePass/config"), std::string::npos);
    EXPECT_NE(http.sent[1].url.find("/maze/battle-pass"), std::string::npos);
    ASSERT_TRUE(pass.GetDataLoaded());
    EXPECT_EQ(pass.GetDataLoaded()->point, 450);
    EXPECT_TRUE(pass.CheckRedot()) << "two levels reached, one claimed";

    // Both sums come from the cache: no further request.
    const auto all = pass.GetAllItemRewardConfig();
    Finish(all);
    EXPECT_EQ(http.sent.size(), 2u);
    // The free column gives CUR1 twice, 5 + 7 = 12, and the first level's premium CUR2 is the
    // second item.
    ASSERT_EQ(all.Result().size(), 2u);
    EXPECT_FLOAT_EQ(all.Result()[0].number, 12);
}

TEST_F(MazePassManagerTest, AClaimMarksTheRecordStaleAndARefusalShowsTheBoxAndKeepsIt) {
    auto& pass = Pass();
    http.Answer(200, kConfig);
    http.Answer(200, kRecord);
    Finish(pass.InitData());

    http.Answer(401, R"({"errorMessage":"STRING_NOTHING_TO_CLAIM","errorCode":4001})");
    const auto refused = pass.ClaimReward();
    Finish(refused);
    EXPECT_FALSE(refused.Result().has_value());
    EXPECT_EQ(ui.boxes.size(), 1u) << "the claim shows the error box itself";
    EXPECT_TRUE(pass.GetDataLoaded()) << "a refusal leaves the record fresh";

    // The answer pays the reward but brings no pass record with it. The cached one still says one
    // level claimed, so the manager stops handing it out until a new one is fetched.
    http.Answer(200, R"({"rewards":[{"itemId":"CUR1","number":7}],"battlePass":null})");
    const auto claimed = pass.ClaimReward();
    Finish(claimed);
    ASSERT_TRUE(claimed.Result().has_value());
    EXPECT_FLOAT_EQ(claimed.Result()->rewards.ValueAt(0), 7);
    EXPECT_FALSE(pass.GetDataLoaded()) << "stale until fetched";

    http.Answer(200, R"({"point":450,"freeClaimed":2,"setNumber":0,"endTime":99})");
    const auto fetched = pass.GetPlayerData(false);
    Finish(fetched);
    ASSERT_TRUE(fetched.Result());
    EXPECT_EQ(fetched.Result()->freeClaimed, 2);
    EXPECT_EQ(fetched.Result(), pass.GetDataLoaded()) << "callers hold the cached object";
}

TEST_F(MazePassManagerTest, TheShopsRecordReplacesTheCachedOneAndNoneLeavesItToBeFetched) {
    auto& pass = Pass();
    auto shop = Engine::MakeRef<MazeBattlePassDataResponse>();
    shop->point = 70;
    pass.MannualSetData(std::string(MazeBattlePassManager::Key_PlayerData), shop);
    EXPECT_EQ(pass.GetDataLoaded(), shop);

    // An empty reference clears the entry instead of being kept as a record, so the next
    // GetPlayerData(false) has to ask the server. The single request counted below also shows that
    // neither manual set sent anything.
    pass.MannualSetData(std::string(MazeBattlePassManager::Key_PlayerData), {});
    EXPECT_FALSE(pass.GetDataLoaded());
    http.Answer(200, kRecord);
    const auto fetched = pass.GetPlayerData(false);
    Finish(fetched);
    EXPECT_EQ(http.sent.size(), 1u) << "an empty entry is fetched";
    ASSERT_TRUE(fetched.Result());
    EXPECT_EQ(fetched.Result()->point, 450);

    // A set choice that the server refuses says nothing to the player and changes no cache.
    http.Answer(401, R"({"errorMessage":"STRING_MAZE_PASS_SET_FIXED","errorCode":4723})");
    // Unlike ClaimReward, which raises the error box itself, a refused set choice comes back as a
    // false result and an error in the log. Telling the player is left to the caller.
    const auto refused = pass.SetReward(2);
    Finish(refused);
    EXPECT_FALSE(refused.Result());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_NE(http.sent.back().body.find("\"setNumber\":2"), std::string::npos);
    EXPECT_EQ(pass.GetDataLoaded()->point, 450);
    EXPECT_TRUE(log.Contains("There was error while setting maze battle pass reward",
                             Engine::LogLevel::Error));
}

}  // namespace
}  // namespace Velkar::Testing
