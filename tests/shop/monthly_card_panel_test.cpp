// The monthly-card tab: a card's thirty-day total with concrete figures, the switch between the
// cards and the subscriptions by taps, and a card bought, or not, through the store.

#include <gtest/gtest.h>

#include "records/shop/bundle_config.h"
#include "screens/manager/scene_manager.h"
#include "shop/purchase/popup_test_purchase.h"
#include "shop/purchase/subscription_widgets.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/ship_panels.h"
#include "shop/vip/monthly_card_panel.h"
#include "shop/vip/monthly_vip.h"
#include "tests/shop/shop_fixture.h"
#include "widgets/popups/info_scene.h"
#include "widgets/prices/consumable_view_group.h"

namespace Velkar::Testing {
namespace {

class MonthlyCardPanel : public ShopFixture {
protected:
    // The panel is looked up afresh through the Monthly ship on each call, so the shop must
    // already be open there; OpenCards sees to that.
    PanelMonthlyCard& Panel() {
        auto* panel = dynamic_cast<PanelMonthlyCard*>(
            SceneIAP::Instance()->PanelOf(MerchantShipType::Monthly)->ShownPanel());
        EXPECT_NE(panel, nullptr) << "the monthly-card tab is shown";
        return *panel;
    }
    void OpenCards() {
        ReachHome();
        OpenShop(MerchantShipType::Monthly, ShopType::MonthlyCard);
    }
    // Buys the first card through its popup and answers the store's sheet with `button`.
    void BuyFirstCard(std::string_view button) {
        Tap("btnPurchase[0]");
        ASSERT_TRUE(RunUntil([] { return TopScene() == PopupMonthlyVip::kScene; }));
        RunFor(300);
        Tap("confirmButton");
        // The sheet can be on top while a shield is still up, so both conditions must hold before
        // its button is tapped.
        ASSERT_TRUE(RunUntil([] {
            return TopScene() == PopupTestPurchase::kScene &&
                   !SceneManager::Instance().ActiveShield();
        }));
        RunFor(100);
        Tap(button);
    }
};

// The bonus is paid once and the daily amount thirty times: 100 + 30 * 50 = 1600, and 0 + 30 * 7 =
// 210. A daily amount of 0 leaves the bonus alone.
TEST(MonthlyCardRules, TheTotalIsTheBonusAndThirtyDaysOfTheBonusItem) {
    EXPECT_EQ(MonthlyCardRules::TotalReward(100, 50), 1600);
    EXPECT_EQ(MonthlyCardRules::TotalReward(100, 0), 100) << "a bonus not among the items";
    EXPECT_EQ(MonthlyCardRules::TotalReward(0, 7), 210);
}

TEST_F(MonthlyCardPanel, ACardShowsItsItemsAndAddsUpItsBonusItem) {
    OpenCards();
    const auto& cards = Panel().Cards();
    ASSERT_EQ(cards.size(), 2u) << "one cell per monthly-card bundle";
    // The sample's first card: 300 gems at once, 60 gems and 20,000 gold a day.
    const MonthlyCardItem& adventurer = *cards[0];
    EXPECT_EQ(adventurer.PriceText(), "$2.99");
    ASSERT_EQ(adventurer.ItemRewards().size(), 2u);
    EXPECT_EQ(adventurer.ItemRewards()[1]->IdItem(), "CUR1");
    EXPECT_EQ(adventurer.ItemRewards()[1]->Value(), 20'000);
    EXPECT_EQ(adventurer.Total().IdItem(), "HG");
    // Gems are both the bonus and a daily item, so the total is 300 + 1800 = 2100. The daily gold
    // is shown in its own cell and stays out of this total.
    EXPECT_EQ(adventurer.Total().Value(), 300 + 30 * 60);
    EXPECT_EQ(adventurer.Total().Text(), "2100");

    // The cell itself over hand-made bundles.
    struct Case {
        const char* bonus;
        const char* items;
        std::vector<int> shown;
        std::string totalItem;
        int total;
    };
    // The first row adds 100 + 30 * 50. The second has a space in place of the dash and names CUR2
    // twice; 20 and 30 merge into one cell of 50 at the first one's place, so the total is again
    // 1600. In the third the bonus item is not among the daily items, and the total stays at 100.
    const Case cases[] = {
        {"CUR2-100", "CUR2-50;CUR1-10", {50, 10}, "CUR2", 1600},
        {"CUR2 100", "CUR2-20;CUR1-10;CUR2-30", {50, 10}, "CUR2", 1600},
        {"CUR8-100", "CUR2-50;CUR1-10", {50, 10}, "CUR8", 100},
    };
    for (const Case& c : cases) {
        IAPConfig row;
        row.id = "card_test";
        row.price = "$1.00";
        row.bonusReward = c.bonus;
        row.item = c.items;
        // The same live cell is filled again for every case, so each Init must fully replace what
        // the case before it showed.
        cards[1]->Init(row);
        std::vector<int> shown;
        // Reward cells may stay in the list while switched off, so only the active ones count as
        // shown.
        for (const auto& cell : cards[1]->ItemRewards())
            if (cell->GetNode()->ActiveSelf()) shown.push_back(cell->Value());
        EXPECT_EQ(shown, c.shown) << c.items;
        EXPECT_EQ(cards[1]->Bonus().GetValue(c.totalItem), 100) << c.bonus;
        // An item the bonus does not name gives 0.
        EXPECT_EQ(cards[1]->Bonus().GetValue("CUR5"), 0);
        EXPECT_EQ(cards[1]->Total().IdItem(), c.totalItem);
        EXPECT_EQ(cards[1]->Total().Value(), c.total) << c.bonus << " with " << c.items;
    }
}

TEST_F(MonthlyCardPanel, TheTabsShowOneViewAtATimeAndTheInfoExplainsTheCards) {
    OpenCards();
    PanelMonthlyCard& panel = Panel();
    EXPECT_EQ(panel.TabIndex(), PanelMonthlyCard::kMonthlyCardTab);
    EXPECT_TRUE(panel.MonthlyCardShown());
    EXPECT_FALSE(panel.SubscriptionShown());
    // The second round switches between views that have both been shown before, which a single
    // pass would not cover.
    for (int round = 0; round < 2; ++round) {
        Tap("toggleSubscriptions");
        EXPECT_EQ(panel.TabIndex(), PanelMonthlyCard::kSubscriptionTab);
        EXPECT_TRUE(panel.SubscriptionShown());
        EXPECT_FALSE(panel.MonthlyCardShown());
        Tap("toggleCards");
        EXPECT_EQ(panel.TabIndex(), PanelMonthlyCard::kMonthlyCardTab);
        EXPECT_TRUE(panel.MonthlyCardShown());
        EXPECT_FALSE(panel.SubscriptionShown());
    }
    Tap("toggleSubscriptions");
    ASSERT_EQ(panel.SubscriptionButtons().size(), 2u);
    EXPECT_EQ(panel.SubscriptionButtons()[0]->IapId(), "subscription_week");
    // The number in brackets picks one of several nodes with the same name, so the weekly offer
    // has to come before the monthly one.
    Expect("btnPurchaseSubscriptionPrefab/txtDuration[0]", "/ week");
    Expect("btnPurchaseSubscriptionPrefab/txtDuration[1]", "/ month");
    ASSERT_EQ(panel.Bonuses().size(), 2u);
    Expect("bonusSubscriptionPrefab/txtContent[0]", "+3 bounty quests every day");
    Expect("bonusSubscriptionPrefab/txtContent[1]", "+25% idle loot");

    // The info button is tapped from the cards view, so the text that opens is the one about the
    // cards.
    Tap("toggleCards");
    Tap("btnInfo");
    ASSERT_TRUE(RunUntil([] { return TopScene() == InfoScene::kScene; }));
    EXPECT_NE(Tree().find("items wait in your mailbox"), std::string::npos);
}

TEST_F(MonthlyCardPanel, ACardBoughtThroughTheStoreGrantsItsBonusAndFirstDay) {
    OpenCards();
    // The account may already hold gems and gold, so the checks compare with the amounts read
    // before buying.
    const float gems = Held("HG");
    const float gold = Held("CUR1");
    BuyFirstCard("btnBuy");
    CloseRewards();
    // Buying pays the bonus of 300 and one day's 60, which is 360 gems and not the 2100 the card
    // advertises. Gold has no bonus part, so only its daily 20,000 arrives.
    EXPECT_FLOAT_EQ(Held("HG"), gems + 300 + 60);
    EXPECT_FLOAT_EQ(Held("CUR1"), gold + 20'000);
}

TEST_F(MonthlyCardPanel, ADeclinedPaymentGrantsNothingAndLeavesTheTabUsable) {
    OpenCards();
    const float gems = Held("HG");
    BuyFirstCard("btnDecline");
    ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }));
    // The extra second gives a grant that arrives late the chance to show up before the gems are
    // compared.
    RunFor(1000);
    EXPECT_FLOAT_EQ(Held("HG"), gems);
    // A purchase still marked as in progress after a refusal would mean that the store flow never
    // ended.
    EXPECT_FALSE(IAPManager::Instance().IsPurchaseInProgress());
    Tap("toggleSubscriptions");
    EXPECT_TRUE(Panel().SubscriptionShown()) << "input is free again";
}

}  // namespace
}  // namespace Velkar::Testing
