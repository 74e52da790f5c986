// The training camp's rules with concrete figures: locked pages and their badge, the chests
// along the points bar, the order of a page's quests and where "go" leads.

#include <gtest/gtest.h>

#include "modes/training/training_camp_rules.h"
#include "records/core/core_config.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_save.h"

namespace Velkar {
namespace {

using namespace TrainingCampRules;

// Progress and the claimed flag are set independently, so a quest can be full and still unclaimed,
// or full and taken.
Ref<QuestUnitModel> Quest(std::string id, int progress, int required, bool claimed = false) {
    auto quest = Engine::MakeRef<QuestUnitModel>();
    quest->id = std::move(id);
    quest->progressNumber = progress;
    quest->requiredNumber = required;
    quest->isClaimed = claimed;
    return quest;
}

// Thresholds are text in the config rows, which is why the tests read them through PointOf before
// comparing. The list is taken by value so that its strings can be moved into the rows.
Table<ChestRewardConfig> Chests(std::vector<std::string> points) {
    Table<ChestRewardConfig> rows;
    for (auto& point : points) {
        auto row = Engine::MakeRef<ChestRewardConfig>();
        row->point = std::move(point);
        rows.push_back(row);
    }
    return rows;
}

TEST(TrainingCampRules, ChestsAlongTheBarOpenByPointsAndSitByTheirThreshold) {
    const Table<ChestRewardConfig> chests = Chests({"10", "20", "30", "40", "50"});
    // The last chest's threshold is the full length of the bar, so the rows have to run in
    // ascending order.
    const int max = PointOf(*chests.back());
    ASSERT_EQ(max, 50);
    const int earned = 20;
    EXPECT_EQ(GetClaimRewardStatus(earned, false, PointOf(*chests[0])), ChestStatus::Claimable);
    EXPECT_EQ(GetClaimRewardStatus(earned, true, PointOf(*chests[0])), ChestStatus::Claimed);
    // A threshold met exactly is reached: 20 points open the chest at 20.
    EXPECT_EQ(GetClaimRewardStatus(earned, false, PointOf(*chests[1])), ChestStatus::Claimable);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(GetClaimRewardStatus(earned, false, PointOf(*chests[i])),
                  ChestStatus::NotClaimable);
    // A chest not reached stays closed even when the flag says taken.
    EXPECT_EQ(GetClaimRewardStatus(earned, true, 30), ChestStatus::NotClaimable);
    EXPECT_FLOAT_EQ(static_cast<float>(earned) / static_cast<float>(max), 0.4F);
    const float width = 1000;
    // The offset is measured from the bar's centre as (point / max - 0.5) * width. For 50 of 50
    // that is 0.5 * 1000 = 500, and for 10 of 50 it is (0.2 - 0.5) * 1000 = -300.
    EXPECT_FLOAT_EQ(ChestOffset(50, max, width), 500) << "half the bar right of its centre";
    EXPECT_FLOAT_EQ(ChestOffset(10, max, width), -300) << "0.3 of the bar left of it";
    // A maximum of 0 puts the chest at the centre instead of dividing by zero.
    EXPECT_FLOAT_EQ(ChestOffset(10, 0, width), 0);
    // Two more points from a claimed quest turn the next chest at 22 claimable.
    EXPECT_EQ(GetClaimRewardStatus(earned + kPointsPerQuest, false, 22), ChestStatus::Claimable);
}

TEST(TrainingCampRules, QuestsSortByStatusKeepingTheirOrderInEachGroup) {
    // A and D are complete, D with more progress than it needs. C is just as full, but its claimed
    // flag puts it in the claimed group. B is the one still under way.
    const std::vector<Ref<QuestUnitModel>> quests = {Quest("A", 5, 5), Quest("B", 1, 5),
                                                     Quest("C", 5, 5, true), Quest("D", 7, 5)};
    const auto ids = [](const std::vector<Ref<QuestUnitModel>>& sorted) {
        std::string text;
        for (const auto& quest : sorted) text += quest->id;
        return text;
    };
    // The list of statuses sets the order of the groups, and within a group the incoming order
    // holds, so A stays ahead of D.
    EXPECT_EQ(ids(GetSortedListQuest(
                  quests, {QuestStatus::Complete, QuestStatus::Uncomplete, QuestStatus::Claimed})),
              "ADBC");
    EXPECT_EQ(ids(GetSortedListQuest(
                  quests, {QuestStatus::Claimed, QuestStatus::Complete, QuestStatus::Uncomplete})),
              "CADB")
        << "right after a claim the claimed ones come first";
}

TEST(TrainingCampRules, ALockedPageShowsNoBadgeAndAnOpenOneShowsItsClaimableQuest) {
    const std::int64_t now = 1'000'000;
    DayTraining page;
    page.quests = {Quest("A", 5, 5)};
    // Times are in milliseconds, so this page unlocks one day after now.
    page.timeUnlock = now + 86'400'000;
    EXPECT_TRUE(TrainingCampHelper::IsAvailablePage(page, now)) << "true means still locked";
    EXPECT_FALSE(TrainingCampHelper::CheckPageRedot(page, now));
    // The lock ends at the unlock time itself: a page is locked only while that time is still
    // ahead of now.
    page.timeUnlock = now;
    EXPECT_FALSE(TrainingCampHelper::IsAvailablePage(page, now));
    EXPECT_TRUE(TrainingCampHelper::CheckPageRedot(page, now));
    // One quest is taken and the other is at 4 of 5, so an open page has nothing to claim and no
    // badge.
    page.quests = {Quest("A", 5, 5, true), Quest("B", 4, 5)};
    EXPECT_FALSE(TrainingCampHelper::CheckPageRedot(page, now));

    TrainingCampData camp;
    camp.endTime = now + 1;
    // The page is copied in with nothing left to claim, so the answers below depend on the chests
    // alone.
    camp.pages = {Engine::MakeRef<DayTraining>(page)};
    camp.point = 12;
    // The flags run parallel to the chest rows: the chest at 10 is taken and the one at 20 is not.
    // With 12 points only the taken one is reached; with 20 the second becomes claimable.
    camp.specialClaimed = {1, 0};
    const Table<ChestRewardConfig> chests = Chests({"10", "20"});
    EXPECT_FALSE(HasSomethingToClaim(camp, chests, now));
    camp.point = 20;
    EXPECT_TRUE(HasSomethingToClaim(camp, chests, now));
    // The end time is exclusive: at exactly endTime the camp already counts as over, though the
    // same chest was claimable one millisecond earlier.
    EXPECT_FALSE(HasSomethingToClaim(camp, chests, now + 1)) << "nothing after the end";
}

TEST(TrainingCampRules, GoLeadsEachKindToItsScreen) {
    using G = TrainingCampGo;
    struct Case {
        G kind;
        GoKind to;
        std::string feature;
        bool check;
    };
    // Two kinds can share a screen and differ in the unlock check: both arena kinds lead to the
    // arena, but StartArenaBattle goes there without it.
    const Case cases[] = {
        {G::CompleteArea, GoKind::Feature, "Battle", false},
        {G::SummonHero, GoKind::Feature, "gacha", true},
        {G::FightInArenaPvp, GoKind::Feature, "arena", true},
        {G::StartArenaBattle, GoKind::Feature, "arena", false},
        {G::CollectLoot, GoKind::Feature, "idleLoot", true},
        {G::LevelUpEquipment, GoKind::Feature, "roster", true},
        {G::AcquireDailyQuestPoint, GoKind::QuestScreen, "", true},
        {G::SendFriendPoint, GoKind::FriendScreen, "", true},
        {G::DonateGuild, GoKind::GuildDonate, "", true},
        {G::FightGuildTeamBoss, GoKind::GuildBossTeam, "", true},
        {G::CompleteFloorMaze, GoKind::Nothing, "", true},
        {G::CompleteMap, GoKind::Nothing, "", true},
    };
    for (const Case& c : cases) {
        const GoRoute route = GoRouteOf(c.kind);
        EXPECT_EQ(route.kind, c.to) << static_cast<int>(c.kind);
        EXPECT_EQ(route.feature, c.feature) << static_cast<int>(c.kind);
        // The unlock check is compared for feature routes only, so the value in the other rows of
        // the table has no effect.
        if (c.to == GoKind::Feature) EXPECT_EQ(route.checkUnlock, c.check) << c.feature;
    }
}

}  // namespace
}  // namespace Velkar
