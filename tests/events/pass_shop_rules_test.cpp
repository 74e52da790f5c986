// The shop passes' rules on small hand-made tables: the shown set, the badge, the summed rewards,
// the panel's row view data and tooltip decisions, the pass popup's sums, the nested claim
// lists of the twisted bounty and the regal points' first-days gate.
#include <gtest/gtest.h>

#include "core/events/events.h"
#include "engine/json/record.h"
#include "engine/object/object.h"
#include "events/battlepass/shop/battle_pass_panel_shop.h"
#include "events/battlepass/shop/battle_pass_shop_manager.h"
#include "events/battlepass/shop/pass_shop_managers.h"
#include "events/battlepass/shop/popup_battle_pass.h"
#include "records/events/pass_shop_wire.h"
#include "records/shop/store_wire.h"

namespace Velkar {
namespace {

using namespace BattlePassShopRules;

// Sets 1 and 2; set 1 has rows 11 (50 points) and 12 (100 points), set 2 row 21 (10 points).
struct Tables {
    std::vector<BattlePassShopSetConfig> sets{{1, 1001, "CUR8"}, {2, 5001, "CUR6"}};
    // CUR2 is on the premium side of both rows of set 1, so a sum by id has something to merge.
    // Set 2's row needs fewer points than either row of set 1, which lets 10 points tell the two
    // sets apart.
    std::vector<BattlePassShopSetRewardConfig> rows{
        {11, 1, 50, {{"CUR1", 100}}, {{"CUR2", 5}, {"CUR8", 1}}, false, false},
        {12, 1, 100, {{"CUR1", 200}}, {{"CUR2", 10}}, false, true},
        {21, 2, 10, {{"CUR6", 40}}, {{"CUR2", 1}}, false, false}};
};

// A set of -1 stands for no set chosen, and both claimed lists hold row ids such as 11, not set
// ids.
ShopBattlePassResponse Data(int point, int set = -1, std::vector<int> free = {},
                            std::vector<int> premium = {}, bool unlock = false) {
    ShopBattlePassResponse data;
    data.point = point;
    data.setNumber = set;
    data.freeClaimed = std::move(free);
    data.premiumClaimed = std::move(premium);
    data.isUnlockPremium = unlock;
    return data;
}

TEST(PassShopRulesTest, TheBadgeJudgesTheChosenSetOrTheFirstWhileNoneIsChosen) {
    const Tables t;
    const ShopBattlePassResponse none = Data(10);
    EXPECT_EQ(ShownSet(t.sets, none), 1);
    // Row 21 needs 10 points and would be claimable here, so a judgement over all rows instead of
    // the shown set's would turn this true.
    EXPECT_FALSE(HasClaimable(t.sets, t.rows, &none)) << "set 1 needs 50; set 2 is not shown";
    const ShopBattlePassResponse atThreshold = Data(50);
    EXPECT_TRUE(HasClaimable(t.sets, t.rows, &atThreshold)) << "points equal to the threshold";
    const ShopBattlePassResponse freeTaken = Data(60, 1, {11});
    EXPECT_FALSE(HasClaimable(t.sets, t.rows, &freeTaken));
    // Same points and free claims as before; the unlocked premium side of row 11 is still untaken,
    // and that alone turns the badge on.
    const ShopBattlePassResponse premium = Data(60, 1, {11}, {}, true);
    EXPECT_TRUE(HasClaimable(t.sets, t.rows, &premium)) << "the premium side counts with premium";
    const ShopBattlePassResponse set2 = Data(10, 2);
    EXPECT_TRUE(HasClaimable(t.sets, t.rows, &set2));
    EXPECT_FALSE(HasClaimable(t.sets, t.rows, nullptr));
}

TEST(PassShopRulesTest, RewardsOfASetAddUpByIdAndOnlyTheReachedRowsWhenAsked) {
    const Tables t;
    const ShopBattlePassResponse data = Data(60, 1, {11});
    // The flag after the data picks the side, free when true, and the last one keeps reached rows
    // only. Here it is off, so row 12 counts although 60 points are short of its 100: 5 + 10 = 15
    // of CUR2.
    const std::vector<Item> premium = AllRewards(t.rows, &data, false, 1, false);
    ASSERT_EQ(premium.size(), 2u);
    EXPECT_EQ(premium[0].itemId, "CUR2");
    EXPECT_FLOAT_EQ(premium[0].number, 15);
    EXPECT_EQ(premium[1].itemId, "CUR8");
    const std::vector<Item> reached = AllRewards(t.rows, &data, true, 1, true);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_FLOAT_EQ(reached[0].number, 100) << "claimed rows still count";
    // No data gives an empty list even with the reached filter off, where no points would be
    // needed for the sum.
    EXPECT_TRUE(AllRewards(t.rows, nullptr, true, 1, false).empty());
}

TEST(PassShopRulesTest, ARowIsClaimableFromItsThresholdAndShowsItsRewardsOtherwise) {
    BattlePassPanelShop::BattlePassConfig config;
    config.dictRequirePoint.Set(11, 50);
    config.dictRequirePoint.Set(12, 100);
    // Row 12 gets no free entry and neither row gets a premium one; ViewData must answer with an
    // empty list for a missing key.
    config.dictFreeRewards.Set(11, {{"CUR1", 100}});
    BattlePassPanelShop::BattlePassData data;
    data.point = 50;
    const auto row = BattlePassPanelShop::ViewData(data, config, 11);
    EXPECT_TRUE(row.canClaim);
    EXPECT_FALSE(row.claimedAny);
    EXPECT_TRUE(row.premiumRewards.empty());
    EXPECT_FALSE(BattlePassPanelShop::ViewData(data, config, 12).canClaim);
    // A premium cell without premium only shows its rewards, reached or not.
    EXPECT_TRUE(BattlePassPanelShop::OnlyTooltip(data, config, 11, true));
    EXPECT_FALSE(BattlePassPanelShop::OnlyTooltip(data, config, 11, false));
    EXPECT_TRUE(BattlePassPanelShop::OnlyTooltip(data, config, 12, false));
    data.freeClaimed = {11};
    data.isUnlockPremium = true;
    EXPECT_TRUE(BattlePassPanelShop::OnlyTooltip(data, config, 11, false)) << "claimed";
    // Claims are kept per side: 11 is in the free list alone, so with premium unlocked its premium
    // cell can still be claimed.
    EXPECT_FALSE(BattlePassPanelShop::OnlyTooltip(data, config, 11, true));
    // claimedAny speaks of the whole pass while isClaimed speaks of the row: row 12 reports true
    // here because row 11 was claimed.
    EXPECT_TRUE(BattlePassPanelShop::ViewData(data, config, 12).claimedAny);
    EXPECT_TRUE(BattlePassPanelShop::ViewData(data, config, 11).isClaimed);
}

TEST(PassShopRulesTest, ThePopupSumsEveryRowOrOnlyTheReachedOnes) {
    Engine::OrderedMap<int, std::vector<Item>> rows;
    rows.Set(11, {{"CUR2", 5}});
    rows.Set(12, {{"CUR2", 10}, {"CUR8", 1}});
    Engine::OrderedMap<int, int> need;
    need.Set(11, 50);
    need.Set(12, 100);
    // A null threshold map turns the reached check off, so the 0 points passed with it do not
    // matter.
    const auto all = PopupBattlePass::SumRewards(rows, nullptr, 0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FLOAT_EQ(all[0].number, 15);
    const auto now = PopupBattlePass::SumRewards(rows, &need, 60);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_FLOAT_EQ(now[0].number, 5);
    EXPECT_TRUE(PopupBattlePass::SumRewards(rows, &need, 10).empty());
}

TEST(PassShopRulesTest, TheTwistedClaimTakesItsListsFromTheNestedRecord) {
    TwistedBountyClaimBattlePassShopResponse answer;
    answer.freeClaimed = {99};
    TwistedBountyBattlePassShopManager::CopyNestedClaims(answer);
    EXPECT_EQ(answer.freeClaimed, std::vector<int>{99}) << "no nested record: kept";
    answer.twistedBounty = Engine::MakeRef<ShopBattlePassResponse>();
    answer.twistedBounty->freeClaimed = {1001, 1002};
    answer.twistedBounty->premiumClaimed = {1001};
    TwistedBountyBattlePassShopManager::CopyNestedClaims(answer);
    // The nested lists replace the outer ones instead of being joined to them: the earlier 99 is
    // gone.
    EXPECT_EQ(answer.freeClaimed, (std::vector<int>{1001, 1002}));
    EXPECT_EQ(answer.premiumClaimed, std::vector<int>{1001}) << "earlier premium claims too";
}

TEST(PassShopRulesTest, ThePointsFollowThePointsItemWhileThePassIsHeld) {
    auto manager = Engine::Make<RegalBattlePassShopManager>();
    manager->OnEvent(EventItemChange("RPB", 40, 40));
    EXPECT_FALSE(manager->GetData()) << "nothing held yet";
    auto change = manager->SetReward(2);
    ASSERT_TRUE(change.IsDone()) << "no request without pass data";
    EXPECT_FALSE(change.Result());
    EXPECT_TRUE(manager->GetAllRewards(true, 1, false).empty());
    auto data = Engine::MakeRef<ShopBattlePassResponse>();
    // The manager keeps a reference to this same object, so the checks below see its writes
    // through data without asking for it again.
    data->point = 5;
    manager->SetData(data);
    manager->OnEvent(EventItemChange("CUR1", 900, 900));
    EXPECT_EQ(data->point, 5) << "another item";
    // The points become the item's new total, cut to a whole number: 12.9 gives 12, not 13. The
    // total and the change agree with the 5 held before, as 5 + 7.9 = 12.9.
    manager->OnEvent(EventItemChange("RPB", 12.9f, 7.9f));
    EXPECT_EQ(data->point, 12);
    manager->SetData({});
    EXPECT_FALSE(manager->GetData());
}

TEST(PassShopRulesTest, RegalPointsWaitTheConfiguredDaysAfterTheFirstLogIn) {
    constexpr std::int64_t day = RegalUtil::kDayMs;
    const std::int64_t first = 1'700'000'000'000;
    EXPECT_FALSE(RegalUtil::IsEnable(first, 3, first + 2 * day));
    // The limit itself is still closed: exactly three days after is not enough, and one
    // millisecond more is.
    EXPECT_FALSE(RegalUtil::IsEnable(first, 3, first + 3 * day));
    EXPECT_TRUE(RegalUtil::IsEnable(first, 3, first + 3 * day + 1));
    EXPECT_TRUE(RegalUtil::IsEnable(first, 0, first + 1));
}

}  // namespace
}  // namespace Velkar
