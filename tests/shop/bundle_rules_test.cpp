// The rules the shop reads from bundle rows and the merchant-ship answer, with concrete figures.

#include <gtest/gtest.h>

#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/offers/offer_widgets.h"
#include "shop/offers/panel_special_offer.h"

namespace Velkar::Testing {
namespace {

using namespace BundleRules;

// Sets only the three fields these tests depend on. Both times share the unit of the now given to
// ValidateShipRespone, and 0 stands for no time set.
Engine::Ref<MerchantShipTabResponse> Tab(ShopType type, std::int64_t endTime,
                                         std::int64_t resetTime) {
    auto tab = Engine::MakeRef<MerchantShipTabResponse>();
    tab->type = type;
    tab->endTime = endTime;
    tab->resetTime = resetTime;
    return tab;
}

// Which time counts depends on the tab's type: WeeklyDeal and RegalBattlePass go by resetTime,
// TriggerOffer by endTime, and DailyDeal by neither. The comparison is strict, so with now at
// 1'000'000 a weekly reset of 999'999 is dropped and one of 1'000'000 stays.
TEST(BundleRules, ExpiredTabsAreDroppedOnTheirOwnTimeOnly) {
    constexpr std::int64_t now = 1'000'000;
    IAPShipRespone answer;
    auto limited = Engine::MakeRef<MerchantShipResponse>();
    limited->shipType = MerchantShipType::Limited;
    limited->tabs = {Tab(ShopType::WeeklyDeal, 0, now - 1),        // reset passed: dropped
                     Tab(ShopType::WeeklyDeal, 0, now),            // reset now: kept
                     Tab(ShopType::SpecialDaily, 0, 0),            // no reset: kept
                     Tab(ShopType::TriggerOffer, now - 5, 0),      // ended: dropped
                     Tab(ShopType::TriggerOffer, 0, now - 5),      // tested on its end only
                     Tab(ShopType::DailyDeal, now - 9, now - 9)};  // no expiry field
    auto battle = Engine::MakeRef<MerchantShipResponse>();
    battle->shipType = MerchantShipType::Battle;
    battle->tabs = {Tab(ShopType::RegalBattlePass, 0, now - 1)};
    answer.ships = {limited, battle};

    std::vector<std::pair<ShopType, std::int64_t>> dropped;
    const IAPShipRespone valid = ValidateShipRespone(answer, now, &dropped);
    ASSERT_EQ(valid.ships.size(), 2u) << "a ship that lost every tab keeps its place";
    // Types repeat among the tabs, so each is paired with its resetTime to tell which one
    // survived: the kept TriggerOffer is the one with now - 5, not the one with 0.
    std::vector<std::pair<ShopType, std::int64_t>> kept;
    for (const auto& tab : valid.ships[0]->tabs) kept.emplace_back(tab->type, tab->resetTime);
    EXPECT_EQ(kept,
              (std::vector<std::pair<ShopType, std::int64_t>>{{ShopType::WeeklyDeal, now},
                                                              {ShopType::SpecialDaily, 0},
                                                              {ShopType::TriggerOffer, now - 5},
                                                              {ShopType::DailyDeal, now - 9}}));
    EXPECT_TRUE(valid.ships[1]->tabs.empty());
    // The first WeeklyDeal, the first TriggerOffer and the battle ship's RegalBattlePass; the list
    // gathers over all ships, not per ship.
    EXPECT_EQ(dropped.size(), 3u);
    // Ships are held by reference, so the result needs ship records of its own. Erasing tabs in
    // place would shorten the caller's answer too.
    EXPECT_EQ(limited->tabs.size(), 6u) << "the answer itself is left alone";
    EXPECT_EQ(FindTab(valid, ShopType::WeeklyDeal)->resetTime, now);
    // A type that no remaining tab has gives null, so callers must test the result before reading
    // it.
    EXPECT_EQ(FindTab(valid, ShopType::RegalBattlePass), nullptr);
}

TEST(BundleRules, TheFirstTabOfATypeWinsAcrossShips) {
    IAPShipRespone answer;
    for (auto ship : {MerchantShipType::Merchant, MerchantShipType::Limited}) {
        auto record = Engine::MakeRef<MerchantShipResponse>();
        record->shipType = ship;
        // Merchant is pushed first with 7 and Limited second with 8, so reading 7 shows that the
        // earlier ship's tab is returned.
        record->tabs = {Tab(ShopType::WeeklyDeal, 0, ship == MerchantShipType::Merchant ? 7 : 8)};
        answer.ships.push_back(record);
    }
    EXPECT_EQ(FindTab(answer, ShopType::WeeklyDeal)->resetTime, 7);
}

TEST(BundleRules, OpenedTabsReportTheirName) {
    EXPECT_EQ(TabAnalyticName(ShopType::PlayerVipProgress), "TAB_VIP_PRIVILEGE");
    EXPECT_EQ(TabAnalyticName(ShopType::TriggerOffer), "TAB_CUSTOMIZE");
    // A type without a reported name gives an empty string instead of failing.
    EXPECT_EQ(TabAnalyticName(ShopType::DailyDeal), "");
}

TEST(BundleRules, TheFirstPurchaseBonusCountsForDailyAndHiddenGemDealsNotYetBought) {
    IAPConfig bundle;
    bundle.id = "pack";
    // Entries are id-amount pairs split by semicolons, and a repeated id is summed: 60 + 40 makes
    // 100 HG. The bonus adds another 100, hence 200 in the cases where it applies.
    bundle.item = "HG-60;CUR12-1;HG-40";
    bundle.conditionBonus = "FirstTimeDouble";
    bundle.bonusReward = "HG-100";
    IAPData iap;
    struct Case {
        ShopType shop;
        bool bought;
        int gems;
    };
    for (const Case& c :
         {Case{ShopType::HiddenGem, false, 200}, Case{ShopType::HiddenGem, true, 100},
          Case{ShopType::DailyDeal, false, 200}, Case{ShopType::WeeklyDeal, false, 100}}) {
        bundle.shop = c.shop;
        // Assigned anew on each pass, so the purchase in the second case does not carry over into
        // the later ones. A bundle counts as bought when its id is in this list.
        iap.listBundleHiddenGem =
            c.bought ? std::vector<std::string>{"pack"} : std::vector<std::string>{};
        const auto rewards = ShownRewards(bundle, &iap);
        EXPECT_EQ(rewards.Get("HG", 0), c.gems) << int(c.shop) << c.bought;
        EXPECT_EQ(rewards.Get("CUR12", 0), 1);
    }
    // Under another condition the same bonusReward adds nothing, so the base 100 remains, and a
    // null save is accepted here.
    bundle.conditionBonus = "DaysFree";
    bundle.shop = ShopType::HiddenGem;
    EXPECT_EQ(ShownRewards(bundle, nullptr).Get("HG", 0), 100);
}

TEST(BundleRules, PurchasesAreCountedInTheListOfTheirShop) {
    IAPData iap;
    // Each purchase adds its id once more, so the count is the number of equal entries: "a" occurs
    // twice and gives 2.
    iap.listBundleDailyDeal = {"a", "b", "a"};
    iap.listBundleWeeklyDeal = {"a"};
    // Weekly purchases are read from this map by shop type, so the single "a" in
    // listBundleWeeklyDeal is not counted. A shop type without an entry, or a null save, counts as
    // 0.
    iap.totalBuyTimes[ShopType::WeeklyDeal] = {"a", "a"};
    EXPECT_EQ(CountBought(&iap, ShopType::DailyDeal, "a"), 2);
    EXPECT_EQ(CountBought(&iap, ShopType::WeeklyDeal, "a"), 0) << "weekly deals count by tab";
    EXPECT_EQ(CountTotalBuyTimes(&iap, ShopType::WeeklyDeal, "a"), 2);
    EXPECT_EQ(CountTotalBuyTimes(&iap, ShopType::DailyDeal, "a"), 0);
    EXPECT_EQ(CountTotalBuyTimes(nullptr, ShopType::DailyDeal, "a"), 0);
}

TEST(BundleRules, TheSpecialOfferReadsAsABundleOfItsFirstPriceAndItem) {
    EspecialOffer offer;
    offer.id = "offer_x";
    offer.items = {{"LH11", 1}, {"HG", 5}};
    offer.price = {{"HG", 980}};
    offer.saleOffTag = 70;
    // The second argument becomes timesPurchase. Price and item are written as id-amount text from
    // the first element of each list, so the 5 HG among the items do not appear in the row.
    const auto row = FromSpecialOffer(offer, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, "offer_x");
    EXPECT_EQ(row->price, "HG-980");
    EXPECT_EQ(row->item, "LH11-1");
    EXPECT_EQ(row->timesPurchase, 1);
    EXPECT_EQ(row->saleOffTag, 70);
    offer.price.clear();
    EXPECT_FALSE(FromSpecialOffer(offer, 1)) << "an offer without a price cannot be shown";
}

TEST(BundleRules, CopyFromSourceKeepsTheFieldsOfTheTarget) {
    IAPConfig from;
    from.id = "a";
    from.price = "$1";
    from.timesPurchase = 3;
    from.bundleId_iOS = "ios.a";
    from.overrideIcon = "icon_a";
    IAPConfig to;
    // Values that assigning the whole struct would overwrite: the source has its own bundleId_iOS
    // and overrideIcon, and its endTimeNumber was never set to 9.
    to.bundleId_iOS = "ios.keep";
    to.overrideIcon = "keep";
    to.endTimeNumber = 9;
    CopyFromSource(to, from);
    EXPECT_EQ(to.id, "a");
    EXPECT_EQ(to.price, "$1");
    EXPECT_EQ(to.timesPurchase, 3);
    EXPECT_EQ(to.bundleId_iOS, "ios.keep");
    EXPECT_EQ(to.overrideIcon, "keep");
    EXPECT_EQ(to.endTimeNumber, 9);
}

TEST(BundleRules, PricesAndAmountsReadAsTheCellsShowThem) {
    // Only an id-amount price splits; free and real-money prices give no value, so the result has
    // to be tested before use. The amount stays text.
    EXPECT_FALSE(SplitItemPrice("Free"));
    EXPECT_FALSE(SplitItemPrice("$4.99"));
    const auto cost = SplitItemPrice("HG-300");
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->itemId, "HG");
    EXPECT_EQ(cost->amount, "300");
    EXPECT_EQ(ShortAmount(2.5f), "2.5");
    EXPECT_EQ(ShortAmount(60.f), "60");
    EXPECT_EQ(FirstItem("HG-60;CUR1-5").itemId, "HG");
    // An empty list gives an item with an empty id, not an error.
    EXPECT_EQ(FirstItem("").itemId, "");
    EXPECT_FALSE(IsShownReward("CUR11"));
    EXPECT_FALSE(IsShownReward("SELECT_HERO"));
    EXPECT_TRUE(IsShownReward("HG"));
}

TEST(BundleRules, ResetTimesShowDaysFromADayOn) {
    constexpr std::int64_t hour = 3600 * 1000;
    // Times are in milliseconds. 30 hours make one day and 6 hours; below 24 hours the day part is
    // left out, and a negative time reads as zero.
    EXPECT_EQ(PanelSpecialOffer::ResetTime(30 * hour), "01d:06h:00m:00s");
    EXPECT_EQ(PanelSpecialOffer::ResetTime(5 * hour), "05h:00m:00s");
    EXPECT_EQ(PanelSpecialOffer::ResetTime(-1), "00h:00m:00s");
}

TEST(BundleRules, AnOfferButtonCountsHoursWithoutDays) {
    constexpr std::int64_t hour = 3600 * 1000;
    // Unlike ResetTime, no day part is written: of 26 hours the text shows 02h, and the 61 seconds
    // become 01m:01s.
    EXPECT_EQ(TriggerOfferButton::TimeLimit(26 * hour + 61 * 1000), "02h:01m:01s");
    EXPECT_EQ(TriggerOfferButton::TimeLimit(-5), "00h:00m:00s");
}

// The end itself is already outside the sale: at time 100 an end of 100 is over and 101 is live.
TEST(FlashSaleHelper, ASaleIsLiveOnlyUntilItsEnd) {
    TriggerOfferData sale;
    sale.endTime = 0;
    EXPECT_FALSE(FlashSaleHelper::IsLive(sale, 100)) << "an end of 0 has ended";
    sale.endTime = 100;
    EXPECT_FALSE(FlashSaleHelper::IsLive(sale, 100));
    sale.endTime = 101;
    sale.timePurchased = 5;
    EXPECT_TRUE(FlashSaleHelper::IsLive(sale, 100)) << "buying it does not end it";
}

}  // namespace
}  // namespace Velkar::Testing
