// Which log-in reward rows are claimed, claimable or not yet, from the counters the server keeps.
#include <gtest/gtest.h>

#include "events/hub/events_item_view.h"
#include "events/login/login_rules.h"
#include "events/login/sevenday_event_scene.h"

namespace Velkar {
namespace {

using S = TypeCompleteButton;
using namespace LoginRules;

TEST(LoginRulesTest, SevenDayRowsClaimTheNextLoggedDayOnly) {
    struct Case {
        int claimed, logged;
        std::vector<S> rows;
    };
    const std::vector<Case> cases{
        {0, 1, {S::Ready, S::InComplete, S::InComplete}},
        {2, 2, {S::Complete, S::Complete, S::InComplete}},
        {3, 5, {S::Complete, S::Complete, S::Complete, S::Ready, S::InComplete}},
        {7,
         9,
         {S::Complete, S::Complete, S::Complete, S::Complete, S::Complete, S::Complete,
          S::Complete}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(SevenDayState(int(i), c.claimed, c.logged), c.rows[i])
                << "claimed " << c.claimed << ", logged " << c.logged << ", row " << i;
}

TEST(LoginRulesTest, ThirtyDayWindowAndChestsGateTheNextFifteenDays) {
    // A new player: day 1 is ready, the first chest waits.
    EXPECT_EQ(ThirtyDayWindowStart(0), 0);
    EXPECT_EQ(ThirtyDayState(0, 0, 1, 0), S::Ready);
    EXPECT_EQ(ThirtyDayState(1, 0, 1, 0), S::InComplete);
    EXPECT_EQ(ThirtyChestState(0, 15, 0, 0), S::InComplete);
    // Fifteen days claimed and twenty logged: day 16 waits for the first chest, which is ready.
    EXPECT_EQ(ThirtyDayState(15, 15, 20, 0), S::InComplete);
    EXPECT_EQ(ThirtyChestState(0, 15, 15, 0), S::Ready);
    EXPECT_EQ(ThirtyDayState(15, 15, 20, 1), S::Ready) << "after the chest";
    EXPECT_EQ(ThirtyDayState(15, 15, 16, 1), S::Ready);
    EXPECT_EQ(ThirtyDayState(15, 15, 15, 1), S::InComplete) << "not logged in yet";
    EXPECT_EQ(ThirtyChestState(1, 30, 15, 1), S::InComplete);
    // Two chests move the window thirty days on; the third chest opens at its own day.
    EXPECT_EQ(ThirtyDayWindowStart(1), 0);
    EXPECT_EQ(ThirtyDayWindowStart(2), 30);
    EXPECT_EQ(ThirtyDayWindowStart(3), 30);
    EXPECT_EQ(ThirtyChestState(1, 30, 30, 2), S::Complete);
    EXPECT_EQ(ThirtyChestState(2, 45, 44, 2), S::InComplete);
    EXPECT_EQ(ThirtyChestState(2, 45, 45, 2), S::Ready);
}

TEST(LoginRulesTest, SevenDayEventLightsDaysThreeFiveSevenAndAnOpenFirstDay) {
    EXPECT_TRUE(SevendayEventItem::ShowsLight(1, false));
    EXPECT_FALSE(SevendayEventItem::ShowsLight(1, true));
    for (int day : {3, 5, 7}) EXPECT_TRUE(SevendayEventItem::ShowsLight(day, true)) << day;
    for (int day : {2, 4, 6}) EXPECT_FALSE(SevendayEventItem::ShowsLight(day, false)) << day;
}

TEST(LoginRulesTest, BannersNameTheirPictureAndCountToEndOrReset) {
    EXPECT_EQ(EventBanner::SpriteOf(EventId::FreeRewards), "banner_freerewards");
    EXPECT_EQ(EventBanner::SpriteOf(EventId::LuckyBeeGacha, false), "banner_luckybeegacha");
    EXPECT_TRUE(EventBanner::CountsToEnd(EventId::Consumption));
    EXPECT_FALSE(EventBanner::CountsToEnd(EventId::FreeRewards));
    EXPECT_TRUE(EventBanner::CountsToEnd(EventId::MysticalTreasure));
    EXPECT_FALSE(EventBanner::CountsToEnd(EventId::MysticalTreasure, true)) << "in a group";
}

TEST(LoginRulesTest, AGroupBannerJudgesItsBadgeFromItsOwnTable) {
    using N = ReddotName;
    const std::pair<EventId, N> cases[] = {
        {EventId::SevenDays, N::SevenDay},
        {EventId::HeroTrial, N::HeroTrialEvent},
        {EventId::ChallengeWisdom, N::ChallengeWisdom},
        // Not in the group's table, though the registry knows a badge for the island.
        {EventId::ImmortalIsland, N::Unknown},
        {EventId::LuckyBeeGacha, N::Unknown},
    };
    for (const auto& [id, badge] : cases)
        EXPECT_EQ(EventChooseItemView::BadgeOf(id), badge) << Engine::EnumName(id);
}

}  // namespace
}  // namespace Velkar
