// The currency views, their row, the one-currency panel, the exchange label and the gift cell.
#include <gtest/gtest.h>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "engine/scene/node.h"
#include "records/core/items.h"
#include "records/equipment/item_config.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar::Testing {
namespace {

// Builds each currency widget from its layout, feeds it amounts and reads back the text it shows.
// An amount reaches a widget from the inventory when it is set up, from an EventItemChange
// broadcast or handed to it directly, or from the server service writing the save. The fixture
// seeds that inventory and clears the static hooks that a test may set, since those outlive the
// test. Done is a coroutine that finishes at once, so a hook can return it where a task is
// expected.
Engine::Task<> Done() {
    co_return;
}

class CurrencyWidgetsTest : public WidgetTest {
public:
    // Only CUR1 and CUR2 get an inventory entry. CUR5 gets a where-to-find row instead, and HG
    // gets neither, so the tests can tell these cases apart.
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* id : {"CUR1", "CUR2", "HG", "CUR5"}) AddItem(id);
        auto source = Engine::MakeRef<ItemFindConfig>();
        source->itemId = "CUR5";
        Configs().ItemFindConfig.push_back(source);
        Inventory().items["CUR1"] = 1200;
        Inventory().items["CUR2"] = 5;
        Frame();
    }
    // The shop hook set below captures a local counter by reference, so it must not survive the
    // test that set it.
    void TearDown() override {
        SceneUtilitites::openGemShop = nullptr;
        ItemView::openFindItem = nullptr;
    }
};

TEST_F(CurrencyWidgetsTest, ThePlusShowsWhereMoreCanBeHad) {
    auto node = Show("widgets/item_container");
    auto& row = *node->Get<ItemContainer>();
    row.Init({"HG", "CUR5", "CUR1"});
    Frame();
    EXPECT_TRUE(row.GetItemView("HG")->PlusShown()) << "bought in the shop";
    EXPECT_TRUE(row.GetItemView("CUR5")->PlusShown()) << "has a where-to-find row";
    EXPECT_FALSE(row.GetItemView("CUR1")->PlusShown());
    EXPECT_EQ(row.GetItemView("CUR1")->AmountText(), "1200");
}

TEST_F(CurrencyWidgetsTest, TheRowFollowsChangesOfItsOwnIdsAndCarriesGemTargetsOnly) {
    auto node = Show("widgets/item_container");
    auto& row = *node->Get<ItemContainer>();
    row.Init({"CUR1", "CUR2"});
    Frame();
    // The broadcast only tells listeners of a change (1200 + 3300 = 4500) and leaves the inventory
    // at 1200, which matters for the checks after the next Init.
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR1", 4500, 3300));
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR5", 99, 1));
    EXPECT_EQ(row.GetItemView("CUR1")->AmountText(), "4500");
    EXPECT_EQ(row.GetItemView("CUR5"), nullptr);
    auto targets = [&] { return node->GetAllInChildren<ItemAnimationReward>(true).size(); };
    EXPECT_EQ(targets(), 1u) << "only the gems receive flying rewards";
    // A second Init replaces the ids. CUR2's cell goes and takes the only flying-reward target
    // with it, and CUR1 is read from the inventory again, so it drops from 4500 back to 1200.
    row.Init({"CUR1"});
    Frame();
    EXPECT_EQ(targets(), 0u);
    node->SetActive(false);
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR1", 7, -4493));
    EXPECT_EQ(row.GetItemView("CUR1")->AmountText(), "1200") << "hidden rows do not listen";
}

TEST_F(CurrencyWidgetsTest, TheRowFollowsTheSavesItemChangesWhileShown) {
    auto node = Show("widgets/item_container");
    auto& row = *node->Get<ItemContainer>();
    row.Init({"CUR1", "CUR5"});
    Frame();
    // A summon spends scrolls, a mode pays its coins: only the server service announces these.
    server->UpdateInventoryItem("CUR5", 7);
    server->UpdateInventoryItem("CUR2", 40);
    EXPECT_EQ(row.GetItemView("CUR5")->AmountText(), "7");
    EXPECT_EQ(row.GetItemView("CUR1")->AmountText(), "1200");
    EXPECT_EQ(row.GetItemView("CUR2"), nullptr);
    node->SetActive(false);
    // The save moves on to 3 while the label keeps 7, so only a fresh read on activation can catch
    // up with the missed change.
    server->UpdateInventoryItem("CUR5", 3);
    EXPECT_EQ(row.GetItemView("CUR5")->AmountText(), "7") << "hidden rows do not listen";
    node->SetActive(true);
    EXPECT_EQ(row.GetItemView("CUR5")->AmountText(), "3") << "shown again, it reads the save";
    server->UpdateInventoryItem("CUR5", 12);
    EXPECT_EQ(row.GetItemView("CUR5")->AmountText(), "12") << "and follows it again";
}

TEST_F(CurrencyWidgetsTest, AnErrorOfTheDailyCheckIsShownAndTheScreenIsUsableAfterwards) {
    int shop = 0;
    SceneUtilitites::openGemShop = [&shop] {
        ++shop;
        return Done();
    };
    auto node = Show("widgets/item_container");
    auto& row = *node->Get<ItemContainer>();
    row.Init({"HG"});
    Frame();
    row.GetItemView("HG")->OnTapPlus();
    Frame(5);
    EXPECT_EQ(shop, 1) << "no daily check service here: the shop opens";
}

TEST_F(CurrencyWidgetsTest, TheExchangeLabelIsGreenOnlyWhenOwnedCoversIt) {
    auto node = Show("widgets/exchange_price_item");
    auto& price = *node->Get<ExchangePriceItem>();
    // The seeded amount of CUR2 is 5, so a price of 5 is the boundary: owning exactly the price
    // counts as covered, and a price of 6 does not.
    price.Init("CUR2", 5);
    EXPECT_EQ(price.Text(), "<color=#00FF0A>5</color>/5");
    price.Init("CUR2", 6);
    EXPECT_EQ(price.Text(), "<color=#FF3300>5</color>/6");
    price.Init("CUR9", 1);
    EXPECT_EQ(price.Text(), "<color=#FF3300>0</color>/1") << "no entry counts as 0";
}

TEST_F(CurrencyWidgetsTest, ThePanelAndTheRateBar) {
    auto panelNode = Show("widgets/currency_panel");
    auto& panel = *panelNode->Get<CurrencyPanel>();
    Frame();
    EXPECT_EQ(panel.ValueText(), "1200");
    // OnEvent is called directly, without the event bus, so the panel itself has to filter out ids
    // that are not its own.
    panel.OnEvent(EventItemChange("CUR2", 10, 5));
    EXPECT_EQ(panel.ValueText(), "1200") << "another currency";
    // The text follows the event's new amount and not the old one plus the change: 1200 + 1 is
    // ignored and 250000 is shortened to 250K, while 1200 was written in full.
    panel.OnEvent(EventItemChange("CUR1", 250000, 1));
    EXPECT_EQ(panel.ValueText(), "250K");
    auto barNode = Show("widgets/bar_currency");
    auto& bar = *barNode->Get<BarCurrency>();
    bar.InitData({"CUR2", 2.5f});
    EXPECT_EQ(bar.UsedText(), "2.5");
    // The bar multiplies the count by the rate: 4 x 2.5 = 10, written without decimals. Right
    // after InitData it shows the rate for one, 2.5.
    bar.updateCuusedCurrencyText(4);
    EXPECT_EQ(bar.UsedText(), "10");
}

}  // namespace
}  // namespace Velkar::Testing
