// The currency stores: their rules with concrete figures, and by taps against the sandbox a slot
// bought, one that cannot be paid, and a paid refresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <variant>

#include "app/game.h"
#include "app/platform_services.h"
#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "equipment/screens/equipment_stats.h"
#include "net/request/server_manager.h"
#include "platform/services/analytics.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_config.h"
#include "records/shop/store_save.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "shop/purchase/iap_manager.h"
#include "shop/stores/purchasing_item_scene.h"
#include "shop/stores/store_rules.h"
#include "shop/stores/store_scene.h"
#include "tests/shop/shop_fixture.h"

namespace Velkar::Testing {
namespace {

using namespace StoreRules;

Engine::Ref<StoreSetConfig> Row(int id, int stage, const char* type, int limit = 1) {
    auto row = Engine::MakeRef<StoreSetConfig>();
    row->id = id;
    row->stage = stage;
    row->type = type;
    row->limitedBuy = limit;
    return row;
}

Engine::Ref<ShopItem> Slot(int id, int bought = 0) {
    auto item = Engine::MakeRef<ShopItem>();
    item->id = id;
    item->purchasedTimes = bought;
    return item;
}

TEST(StoreRules, SlotsCountTheirPlaceAmongTheirKind) {
    Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>> table;
    for (auto row : {Row(1, 0, "Normal"), Row(2, 0, "Normal"), Row(5, 0, "Special")})
        table.Set(row->id, row);
    Shop shop;
    shop.specialItems = {Slot(7), Slot(5)};          // 7 has no row
    shop.normalItems = {Slot(1), Slot(9), Slot(2)};  // nor has 9
    std::vector<MissingSlot> missing;
    const auto slots = Slots(shop, table, &missing);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].row->type, "Special");
    EXPECT_EQ(slots[0].viewIndex, 0);
    EXPECT_EQ(slots[1].viewIndex, 0) << "the first normal slot is slot 0 of its kind";
    EXPECT_EQ(slots[2].item->id, 2);
    EXPECT_EQ(slots[2].viewIndex, 1) << "a slot without a row takes no place";
    EXPECT_EQ(missing, (std::vector<MissingSlot>{{7, true}, {9, false}}));
    EXPECT_TRUE(Available(*Slot(1, 0), *Row(1, 0, "Normal", 1)));
    EXPECT_FALSE(Available(*Slot(1, 1), *Row(1, 0, "Normal", 1)));
}

TEST(StoreRules, TheOpeningTabTheRefreshPriceAndTheHint) {
    EXPECT_EQ(OpeningTab(true, true, false), 4) << "the guild wins over the maze";
    EXPECT_EQ(OpeningTab(false, true, true), 5);
    EXPECT_EQ(OpeningTab(false, false, true), 2);
    EXPECT_EQ(OpeningTab(false, false, false), 0);

    StoreRefreshConfig refresh;
    refresh.refreshPrice = {{Item("CUR2", 50)}, {Item("CUR2", 100)}};
    EXPECT_FLOAT_EQ(RefreshPrice(refresh, 0).front().number, 50);
    EXPECT_FLOAT_EQ(RefreshPrice(refresh, 1).front().number, 100);
    EXPECT_FLOAT_EQ(RefreshPrice(refresh, 7).front().number, 100) << "past the last, the last";

    Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>> table;
    for (auto row : {Row(1, 0, "Normal"), Row(2, 5010, "Normal"), Row(3, 3005, "Normal")})
        table.Set(row->id, row);
    EXPECT_EQ(UnlockHintStage(table, 3001), 5010) << "the first row above, not the lowest";
    EXPECT_EQ(UnlockHintStage(table, 6000), std::nullopt);

    EXPECT_EQ(CentreToggle(7, 4), 1.f);
    EXPECT_EQ(CentreToggle(6, 3), std::nullopt);
    EXPECT_EQ(CentreToggle(6, 1), 0.f);
}

class StoreFlow : public ShopFixture {
protected:
    void Open() {
        ReachHome();
        (void)SceneManager::Instance().AsyncView(std::string(StoreScene::kScene), true, nullptr);
        ASSERT_TRUE(RunUntil([] {
            return TopScene() == StoreScene::kScene && !SceneManager::Instance().ActiveShield();
        }));
        RunFor(800);
    }

    StoreScene& Store() {
        return *dynamic_cast<StoreScene*>(SceneManager::Instance().Find(StoreScene::kScene));
    }
};

TEST_F(StoreFlow, ASlotIsBoughtByTapsAndIsThenSoldOut) {
    Open();
    ASSERT_EQ(Store().CurrentTab(), 0);
    EXPECT_EQ(Store().UnlockHint(), "More goods arrive after stage 15-1.");
    // The third cell of the first normal row: one summon scroll for 270 shiny ore, once.
    const float ore = Held("CUR2");
    const float scrolls = Held("CUR12");
    Tap("slotItem/cellButton[6]");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PurchasingItemScene::kScene; }));
    RunFor(1200);
    TakeSent();
    Tap("btnBuy");
    ASSERT_TRUE(RunUntil([] { return TopScene() == "s_popupReward"; }));
    EXPECT_FLOAT_EQ(Held("CUR2"), ore - 270);
    EXPECT_FLOAT_EQ(Held("CUR12"), scrolls + 1);
    int purchases = 0;
    for (const auto& sent : TakeSent())
        purchases += sent.url.find("/store/purchase") != std::string::npos;
    EXPECT_EQ(purchases, 1);
    Back();
    ASSERT_TRUE(RunUntil([this] {
        if (TopScene() == "s_popupReward") Back();
        return TopScene() == StoreScene::kScene && !SceneManager::Instance().ActiveShield();
    }));
    RunFor(800);
    const auto& models = Store().Models();
    const auto bought = std::find_if(models.begin(), models.end(), [](const StoreItemModel& m) {
        return m.storeSetConfig->id == 3;
    });
    ASSERT_NE(bought, models.end());
    EXPECT_EQ(bought->shopItem->purchasedTimes, 1) << "the store was fetched again";
}

// The black market's fourth normal row sells a Far Tier Stone II: the veteran's lead, in the main
// team, wears a Far Tier2 blade at its cap with its own faction, which that stone climbs. The
// slot points itself out until it is bought; nothing else on the shelves concerns gear.
TEST_F(StoreFlow, ATierStoneTheTeamCanUseIsPointedOutUntilItIsSoldOut) {
    Open();
    const auto dots = [this] {
        std::map<int, bool> shown;
        for (const auto& view : Store().GetNode()->GetAllInChildren<StoreItemView>())
            if (view->GetNode()->ActiveInHierarchy() && view->Model().storeSetConfig)
                shown[view->Model().storeSetConfig->id] = view->ReddotShown();
        return shown;
    };
    const auto before = dots();
    ASSERT_TRUE(before.contains(4));
    for (const auto& [id, lit] : before) EXPECT_EQ(lit, id == 4) << "row " << id;
    Tap("slotItem/cellButton[7]");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PurchasingItemScene::kScene; }));
    RunFor(1200);
    Expect("nameText", "Far Tier Stone II");
    Tap("btnBuy");
    ASSERT_TRUE(RunUntil([this] {
        if (TopScene() == "s_popupReward") Back();
        return TopScene() == StoreScene::kScene && !SceneManager::Instance().ActiveShield();
    }));
    RunFor(800);
    const auto after = dots();
    ASSERT_TRUE(after.contains(4));
    EXPECT_FALSE(after.at(4)) << "a sold-out slot points nothing out";
}

TEST_F(StoreFlow, AStoreWhoseCurrencyIsLackingRefusesWithAToast) {
    Open();
    // The maze store's fifth row, a faction scroll for 400 maze coins, is beyond the veteran's 210.
    Store().OnTabChanged(5, false);
    RunFor(300);
    ASSERT_FLOAT_EQ(Held("CUR_MAZE_COIN"), 210);
    Tap("slotItem/cellButton[4]");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PurchasingItemScene::kScene; }));
    auto* popup = dynamic_cast<PurchasingItemScene*>(SceneManager::Instance().Top());
    EXPECT_FALSE(popup->IsEnoughResource());
    // The short cost is the palette red (255, 51, 0 over 256), written on the gold button.
    const glm::vec4 red{255.0F / 256, 51.0F / 256, 0, 1};
    EXPECT_EQ(popup->CostColour(), red);
    RunFor(1200);
    TakeSent();
    Tap("btnBuy");
    RunFor(500);
    EXPECT_EQ(TopScene(), PurchasingItemScene::kScene) << "nothing was bought";
    for (const auto& sent : TakeSent())
        EXPECT_EQ(sent.url.find("/store/purchase"), std::string::npos);
    // Earning the coins while the popup is open turns the cost white; losing them, red again.
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR_MAZE_COIN", 400, 190));
    EXPECT_TRUE(popup->IsEnoughResource());
    EXPECT_EQ(popup->CostColour(), glm::vec4(1, 1, 1, 1));
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR_MAZE_COIN", 399, -1));
    EXPECT_EQ(popup->CostColour(), red);
}

// The purchase popup names a piece of gear after its icon and lists its stats at level 1 in the
// taller panel; anything else gets its name and description. A hold on the cost names the
// currency. The plain Iron Sword (EQW1) holds
// Attack 20 and grows by 2 a level, 22 at level 1; the Steel Plate (EQA2) Defence 48 growing by
// 4, 52 at level 1.
TEST_F(StoreFlow, ThePurchasePopupShowsGearWithItsStatsAndOtherGoodsWithTheirDescription) {
    ReachHome();
    struct Case {
        const char* item;
        const char* name;
        std::optional<std::pair<StatType, const char*>> stat;  // none: not gear
    };
    for (const Case& shown : {Case{"EQW1", "Iron Sword", {{StatType::Attack, "22"}}},
                              Case{"CUR6", "Power Essence", std::nullopt},
                              Case{"EQA2", "Steel Plate", {{StatType::Defence, "52"}}}}) {
        SCOPED_TRACE(shown.item);
        auto data = std::make_shared<PurchasingItemScene::PurchaseItemPopupData>();
        data->purchase = {.ShopIndex = 0,
                          .SlotId = 2,
                          .ItemId = shown.item,
                          .ItemCount = 1,
                          .ItemCostId = "CUR2",
                          .ItemCostCount = 270,
                          .IsEnoughResource = true,
                          .storeSetConfigType = "Normal"};
        (void)SceneManager::Instance().Popup(std::string(PurchasingItemScene::kScene), data);
        ASSERT_TRUE(RunUntil([] { return TopScene() == PurchasingItemScene::kScene; }));
        RunFor(300);
        auto* popup = dynamic_cast<PurchasingItemScene*>(SceneManager::Instance().Top());
        Expect("nameText", shown.name);
        const auto cost = popup->GetNode()->FindDeep("costItemImage");
        ASSERT_TRUE(cost && cost->Get<ToolTip>());
        EXPECT_EQ(cost->Get<ToolTip>()->LocalizedKey, "TOOLTIP_FLOAT_CUR2");
        const bool gear = shown.stat.has_value();
        EXPECT_EQ(popup->Stats().GetNode()->ActiveSelf(), gear);
        EXPECT_EQ(popup->GetNode()->FindDeep("descriptionText")->ActiveSelf(), !gear);
        EXPECT_FLOAT_EQ(popup->MainHeight(), gear ? PurchasingItemScene::kEquipmentSize
                                                  : PurchasingItemScene::kNormalSize);
        if (gear) {
            const auto* row = popup->Stats().Row(shown.stat->first);
            ASSERT_TRUE(row);
            EXPECT_TRUE(row->main->ActiveSelf());
            EXPECT_EQ(row->statText->Text(), shown.stat->second) << "level 1 shows no gain";
            EXPECT_FALSE(popup->Stats().Row(StatType::MaxHp)->main->ActiveSelf());
        }
        Back();
        ASSERT_TRUE(RunUntil([] { return TopScene() != PurchasingItemScene::kScene; }));
        RunFor(300);
    }
}

// Each tab names its currency's tooltip and picks its scenery whether or not a notice shows;
// the special row counts down to its end like an event, over a plate as wide as its text.
TEST_F(StoreFlow, EachTabShowsItsCurrencyScenery) {
    Open();
    const Engine::Node& root = *Store().GetNode();
    const std::map<int, std::string> currencies{
        {0, "CUR2"}, {2, "CUR8"}, {3, "CUR15"}, {4, "CUR10"}, {5, "CUR_MAZE_COIN"}};
    for (const auto& [tab, currency] : currencies) {
        SCOPED_TRACE(tab);
        Store().OnTabChanged(tab, false);
        const auto tip = root.FindDeep("mainCurrencyImage")->Get<ToolTip>();
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->LocalizedKey, "TOOLTIP_FLOAT_" + currency);
        const bool heroStore = tab == 2 || tab == 3;
        EXPECT_EQ(root.FindDeep("detailHeroStore")->ActiveSelf(), heroStore);
        EXPECT_EQ(root.FindDeep("detailStore")->ActiveSelf(), !heroStore);
    }

    Store().OnTabChanged(0, false);
    RunFor(1200);
    std::shared_ptr<SpecialShelveView> special;
    for (const auto& row : Store().Rows()) {
        if (auto shelf = std::dynamic_pointer_cast<SpecialShelveView>(row);
            shelf && row->GetNode()->ActiveSelf())
            special = shelf;
    }
    ASSERT_TRUE(special) << "the black market has special slots";
    const auto text = special->GetNode()->FindDeep("specialRefeshText")->Get<Engine::Label>();
    EXPECT_TRUE(text->Text().starts_with("Ends in ")) << text->Text();
    const auto plate = special->GetNode()->FindDeep("_imgBg");
    ASSERT_TRUE(plate);
    EXPECT_FLOAT_EQ(plate->Get<Engine::RectTransform>()->Size().x, text->NaturalSize(1e6f).x + 80);
}

// A tab of many shelves builds only those in sight; a drag up the list brings the last one,
// filled with the tab's last slots.
TEST_F(StoreFlow, OnlyTheShelvesInSightAreBuilt) {
    Open();
    // The black market holds three shelves; four times its normal slots make eleven.
    Shop& market = *GameData::Save().store->listShops[0];
    const auto normal = market.normalItems;
    for (int i = 0; i < 3; ++i)
        for (const auto& item : normal) market.normalItems.push_back(item);
    Store().OnTabChanged(0, false);
    RunFor(300);
    const std::size_t shelves = (Store().Models().size() + 3) / 4;
    ASSERT_GE(shelves, 8u);
    Engine::UiSystem& ui = Client().Ui();
    const auto list = Store().GetNode()->FindDeep("storeList");
    const Engine::Rect view = ui.ScreenRectOf(*list->Get<Engine::RectTransform>());
    const auto built = [&] {
        std::vector<ShelveView*> shown;
        for (const auto& node : list->GetAllInChildren<ShelveView>())
            if (node->GetNode()->ActiveInHierarchy()) shown.push_back(node.get());
        for (ShelveView* shelf : shown) {
            const auto rect = ui.ScreenRectOf(*shelf->GetNode()->Get<Engine::RectTransform>());
            EXPECT_FALSE(rect.Intersect(view).Empty()) << "a shelf out of sight is built";
        }
        return shown;
    };
    EXPECT_LT(built().size(), shelves);

    for (int i = 0; i < 6; ++i) {
        const glm::vec2 from{view.Centre().x, view.y + 40};
        Client().PointerDown(from);
        RunFor(16);
        for (int step = 1; step <= 12; ++step) {
            Client().PointerMove(from + glm::vec2(0, (view.height - 80) * step / 12.f));
            RunFor(16);
        }
        Client().PointerUp(from + glm::vec2(0, view.height - 80));
        RunFor(600);
    }
    const auto shown = built();
    ASSERT_FALSE(shown.empty());
    const StoreItemModel& last = Store().Models().back();
    bool lastShown = false;
    for (ShelveView* shelf : shown)
        for (const auto& cell : shelf->ItemViews())
            lastShown = lastShown || (cell->GetNode()->ActiveSelf() &&
                                      cell->Model().shopItem.TryGet() == last.shopItem.TryGet() &&
                                      cell->Model().viewIndex == last.viewIndex);
    EXPECT_TRUE(lastShown) << "the last slot stands on the last shelf";
}

TEST_F(StoreFlow, APaidRefreshRestocksAndCostsTheNextPrice) {
    Open();
    const float ore = Held("CUR2");
    // The button names the price of the refresh it buys: 50 shiny ore, then 100.
    Expect("refreshPriceText", "50");
    Tap("btnRefresh");
    ASSERT_TRUE(RunUntil([] { return TopScene() == "s_popupConfirmPurchase"; }));
    RunFor(300);
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([ore] { return Held("CUR2") == ore - 50; }));
    RunFor(500);
    // The confirmed spend is reported under the shop's own feature name.
    const auto& events =
        dynamic_cast<const Platform::SandboxAnalytics&>(*Client().Services().analytics).Events();
    const auto spend =
        std::ranges::find(events, "spend_virtual_currency", &Platform::AnalyticsEvent::name);
    ASSERT_NE(spend, events.end());
    std::map<std::string, Platform::AnalyticsValue> fields(spend->parameters.begin(),
                                                           spend->parameters.end());
    EXPECT_EQ(std::get<std::string>(fields.at("virtual_currency_name")), "CUR2");
    EXPECT_EQ(std::get<std::string>(fields.at("item_name")), "Shiny Ore");
    EXPECT_EQ(std::get<std::string>(fields.at("feature_name")), "iap");
    EXPECT_DOUBLE_EQ(std::get<double>(fields.at("value")), 50);
    EXPECT_EQ(GameData::Save().store->listShops[0]->resetIndex, 1);
    Expect("refreshPriceText", "100");
    Tap("btnRefresh");
    ASSERT_TRUE(RunUntil([] { return TopScene() == "s_popupConfirmPurchase"; }));
    RunFor(300);
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([ore] { return Held("CUR2") == ore - 150; }));
}

}  // namespace
}  // namespace Velkar::Testing
