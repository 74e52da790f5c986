#include <gtest/gtest.h>

#include "hero_flow_fixture.h"
#include "heroes/ascend/ascend_handlers.h"
#include "heroes/ascend/star_upgrade_merge.h"
#include "heroes/ascend/star_upgrade_rules.h"
#include "records/core/save_records.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kMergePath = "/marketplace/game/merge-hero/auto";

// The automatic mode's merges over the listed heroes.
std::vector<MergeGroup> AutoRows() {
    AutoAscendHandler handler;
    handler.CheckAutoAvailableCard(StarUpgradeRules::ListedHeroes());
    return StarUpgradeRules::ProposalRows(handler.availableAutoCards);
}

struct Snapshot {
    std::map<std::string, int> stars;  // genId to star
};

Snapshot Take() {
    Snapshot snapshot;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards())
        snapshot.stars[card->genId] = card->star;
    return snapshot;
}

TEST_F(HeroFlow, AutomaticAscendMergesEveryProposalInOneRequest) {
    StartVeteran();
    const auto rows = AutoRows();
    ASSERT_GE(rows.size(), 2U);
    const Snapshot before = Take();
    TakeSent();
    const MergeOutcome outcome = Await(StarUpgradeMerge::UpgradeStar(rows, true));
    ASSERT_TRUE(outcome.success);
    const auto sent = SentTo(kMergePath);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].body.find("mainHeroId"), std::string::npos);

    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& row : rows) {
            ASSERT_TRUE(OwnedHeroes::Find(row[0]));
            EXPECT_EQ(OwnedHeroes::Find(row[0])->star, before.stars.at(row[0]) + 1);
            for (size_t i = 1; i < row.size(); ++i) EXPECT_FALSE(OwnedHeroes::Find(row[i]));
        }
    };
    check("at once");
    // Every base is in the reward list with 1.
    for (const auto& row : rows) EXPECT_FLOAT_EQ(outcome.tempRewardItems.Get(row[0], 0), 1);
    Restart();
    ReachHome();
    check("after a restart");
}

TEST_F(HeroFlow, ARefusedMergeIsReportedAndTheServersHeroesReturn) {
    StartVeteran();
    const auto rows = AutoRows();
    ASSERT_FALSE(rows.empty());
    const std::vector<MergeGroup> one{rows.front()};
    const int star = OwnedHeroes::Find(one[0][0])->star;
    EXPECT_EQ(Control("fault /api/v{version}/marketplace/game/merge-hero/auto 500"), "ok");
    auto task = StarUpgradeMerge::UpgradeStar(one, false);
    // At once the save shows the merge; the refusal brings the server's heroes back.
    EXPECT_EQ(OwnedHeroes::Find(one[0][0])->star, star + 1);
    for (int step = 0; step < 5 && !(task.IsDone() && ScreensUp()); ++step) {
        RunUntil([&] { return (task.IsDone() && ScreensUp()) || BoxShown(); });
        if (BoxShown()) Tap("confirmButton");
    }
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result().success);
    TakeErrors();
    EXPECT_EQ(OwnedHeroes::Find(one[0][0])->star, star);
    for (size_t i = 1; i < one[0].size(); ++i) EXPECT_TRUE(OwnedHeroes::Find(one[0][i]));
}

TEST_F(HeroFlow, AMaterialsPlaceInTheFormationGoesToItsBaseOnce) {
    StartVeteran();
    const auto rows = AutoRows();
    ASSERT_FALSE(rows.empty());
    const MergeGroup merge = rows.front();
    auto& formation = GameData::Save().formationHeroes->mainFormation;
    formation = {merge[0], merge[1], "", "", ""};
    EXPECT_TRUE(StarUpgradeMerge::CheckInFormation(merge));
    ASSERT_TRUE(Await(StarUpgradeMerge::UpgradeStar({merge}, false)).success);
    EXPECT_EQ(std::count(formation.begin(), formation.end(), merge[0]), 1);
    EXPECT_EQ(formation[1], "");
}

}  // namespace
}  // namespace Velkar::Testing
