// The shop screen against the sandbox: its ships and tabs as the server sends them, a free deal
// claimed by taps and then offered only after an ad, a bundle bought with gems through its
// details, a refused claim, and a failed fetch that closes the shop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/gtx/string_cast.hpp>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "shop/bundles/bundle_cells.h"
#include "shop/bundles/popup_bundle_info.h"
#include "shop/offers/panel_special_offer.h"
#include "shop/progress/milestone_views.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/saved_purchases.h"
#include "shop/screen/event_merchant_tabs.h"
#include "shop/screen/popup_shop_diamond.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/ship_panels.h"
#include "shop/screen/shop_button.h"
#include "tests/shop/shop_fixture.h"
#include "tests/support/drawn_rects.h"
#include "widgets/prices/shop_plus_badge.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kConfirmPath = "/api/v{version}/marketplace/game/iap/confirm";
constexpr std::string_view kShipsPath = "/api/v{version}/marketplace/game/merchant-ship";

class ShopScreen : public ShopFixture {
protected:
    bool BoxShown() { return Tree().find("confirmButton") != std::string::npos; }
};

TEST_F(ShopScreen, OpensOnTheShipsTheServerSends) {
    ReachHome();
    EXPECT_TRUE(ShopPlusButtonLocalData::HaveReddotNow()) << "the plus buttons call to the shop";
    OpenShop();
    EXPECT_FALSE(ShopPlusButtonLocalData::HaveReddotNow()) << "until it has been opened once";
    SceneIAP& shop = *SceneIAP::Instance();
    // The shop opens on the merchant ship's VIP tab.
    EXPECT_EQ(shop.CurrentShip(), MerchantShipType::Merchant);
    ASSERT_NE(shop.PanelOf(MerchantShipType::Merchant)->ShownPanel(), nullptr);
    EXPECT_EQ(shop.PanelOf(MerchantShipType::Merchant)->CurrentShop(), ShopType::PlayerVipProgress);
    EXPECT_TRUE(shop.ToggleOf(MerchantShipType::Limited)->GetNode()->ActiveSelf());
    EXPECT_TRUE(shop.ToggleOf(MerchantShipType::Monthly)->GetNode()->ActiveSelf());
    const MerchantShipTabResponse* weekly = SceneIAP::TryGetShipTabData(ShopType::WeeklyDeal);
    ASSERT_NE(weekly, nullptr);
    EXPECT_GT(weekly->resetTime, 0);

    Tap("shipLimited/inactiveButton");
    RunFor(300);
    EXPECT_EQ(shop.CurrentShip(), MerchantShipType::Limited);
    BasePanelShip& limited = *shop.PanelOf(MerchantShipType::Limited);
    // The visiting ship opens on its everyday offers, the first tab in server order and of the
    // strip, and the lit toggle is in the strip's sight; the event tabs follow.
    EXPECT_EQ(limited.CurrentShop(), ShopType::TriggerOffer) << "the first tab in server order";
    const auto& tabs = shop.ShipRespone()->ships;
    const auto visiting = std::find_if(tabs.begin(), tabs.end(), [](const auto& each) {
        return each->shipType == MerchantShipType::Limited;
    });
    ASSERT_NE(visiting, tabs.end());
    std::vector<ShopType> order;
    for (const auto& tab : (*visiting)->tabs) order.push_back(tab->type);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<ShopType>(order.begin(), order.begin() + 4),
              (std::vector<ShopType>{ShopType::TriggerOffer, ShopType::DailyDeal,
                                     ShopType::HiddenGem, ShopType::HeroJourney}));
    const ToggleShop* lit = limited.ToggleOf(limited.CurrentShop());
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(lit->IsOn());
    const Engine::Rect strip =
        limited.GetNode()->FindDeep("tabStrip")->Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect toggle = lit->GetNode()->Get<Engine::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(strip.Intersect(toggle).width, toggle.width) << "the lit tab is in sight";
    // A tab of the ship, then the ship again: the ship comes back on the tab it was left on.
    BasePanelShip& merchant = *shop.PanelOf(MerchantShipType::Merchant);
    Tap("shipMerchant/inactiveButton");
    Tap("tabWeeklyDeal/toggle");
    EXPECT_EQ(merchant.CurrentShop(), ShopType::WeeklyDeal);
    Tap("shipLimited/inactiveButton");
    Tap("shipMerchant/inactiveButton");
    EXPECT_EQ(merchant.CurrentShop(), ShopType::WeeklyDeal);
    auto* list = dynamic_cast<PanelOfferShop*>(merchant.ShownPanel());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Cells().size(), 2u);
}

// The merchant ship's dot tells of its weekly deals: the free crate lights the ship and its
// weekly tab, the ship's toggle leads to the tab, and claiming the crate puts both dots out.
TEST_F(ShopScreen, TheMerchantShipsDotLeadsToItsWeeklyDeals) {
    ReachHome();
    Tap("iapShopButton");
    ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }));
    RunFor(500);
    ReddotManager& badges = ReddotManager::Instance();
    ASSERT_TRUE(badges.HaveReddot(ReddotName::ShopWeeklyDeal)) << "the free weekly crate";
    SceneIAP& shop = *SceneIAP::Instance();
    const auto dotShown = [](const Engine::Node* on) {
        const auto dot = on ? on->FindDeep("reddot") : nullptr;
        return dot != nullptr && dot->ActiveInHierarchy();
    };
    const Engine::Node* ship = shop.ToggleOf(MerchantShipType::Merchant)->GetNode();
    EXPECT_TRUE(dotShown(ship));
    Tap("shipLimited/inactiveButton");
    Tap("shipMerchant/inactiveButton");
    BasePanelShip& merchant = *shop.PanelOf(MerchantShipType::Merchant);
    const ToggleShop* weekly = merchant.ToggleOf(ShopType::WeeklyDeal);
    ASSERT_NE(weekly, nullptr) << "the merchant ship carries the weekly deals";
    ASSERT_TRUE(weekly->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(dotShown(weekly->GetNode()));
    Tap("tabWeeklyDeal/toggle");
    ASSERT_EQ(merchant.CurrentShop(), ShopType::WeeklyDeal);
    Tap("bundleView/btnBundle[0]");  // the free weekly crate
    CloseRewards();
    ASSERT_TRUE(RunUntil(&ShopScreen::Settled));
    RunFor(300);
    EXPECT_FALSE(badges.HaveReddot(ReddotName::ShopWeeklyDeal));
    EXPECT_FALSE(dotShown(merchant.ToggleOf(ShopType::WeeklyDeal)->GetNode()));
    // The ship keeps its dot only for what else it has to claim.
    EXPECT_EQ(dotShown(shop.ToggleOf(MerchantShipType::Merchant)->GetNode()),
              badges.Evaluate(ReddotName::ShopMerchantShip));
}

// A deal tab counts down to its reset when it has one, else to its end, and asks the shop to
// fetch again once that time has come; a tab with neither never refreshes by itself.
TEST_F(ShopScreen, ADealTabCountsDownToItsResetElseItsEndAndThenRefreshes) {
    ReachHome();
    OpenShop(MerchantShipType::Merchant, ShopType::WeeklyDeal);
    auto* panel = dynamic_cast<PanelOfferShop*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Merchant)->ShownPanel());
    ASSERT_NE(panel, nullptr);
    const auto label = panel->GetNode()->FindDeep("refreshText")->Get<Engine::Label>();
    constexpr std::int64_t kHour = 3'600'000;
    constexpr std::int64_t kNone = 0;
    constexpr std::int64_t kHalf = 500;  // whole seconds stay whole whatever the clock's fraction
    struct Case {
        std::int64_t resetIn, endIn;  // from now; kNone: the tab has no such time
        const char* shown;            // empty: the text stays hidden
        bool refreshes;
    };
    for (const Case& each :
         {Case{2 * kHour + kHalf, 5 * kHour, "Resets in 02h:00m:00s", false},
          // A weekly reset days away tells its days too.
          Case{6 * 24 * kHour + 14 * kHour + kHalf, kNone, "Resets in 06d:14h:00m:00s", false},
          Case{kNone, 5 * kHour + kHalf, "Ends in <color=#00FAFF>00d:05h:00m:00s", false},
          Case{kNone, kNone, "", false}, Case{-1, 5 * kHour, "", true},
          Case{kNone, -1, "", true}}) {
        SCOPED_TRACE(testing::Message() << each.resetIn << " / " << each.endIn);
        (void)TakeSent();
        const std::int64_t now = GameData::ServerUnixMsNow();
        auto tab = Engine::MakeRef<MerchantShipTabResponse>(*panel->Tab());
        tab->resetTime = each.resetIn == kNone ? 0 : now + each.resetIn;
        tab->endTime = each.endIn == kNone ? 0 : now + each.endIn;
        panel->Show(tab);
        if (!each.refreshes) {
            EXPECT_EQ(label->GetNode()->ActiveSelf(), *each.shown != 0);
            if (*each.shown)
                EXPECT_NE(label->Text().find(each.shown), std::string::npos) << label->Text();
        }
        RunFor(3'000);
        int fetches = 0;
        for (const auto& sent : TakeSent())
            fetches += sent.url.find("/marketplace/game/merchant-ship") != std::string::npos;
        EXPECT_EQ(fetches, each.refreshes ? 1 : 0);
        if (each.refreshes) {
            // The shop came back on its default ship; the deal tab is opened again.
            ASSERT_TRUE(RunUntil(&ShopScreen::Settled));
            SceneIAP::Instance()->ShowShipPanel(MerchantShipType::Merchant, ShopType::WeeklyDeal);
            RunFor(300);
        }
    }
}

// An event's tab shows its first package apart, between the countdown and the other packages.
TEST_F(ShopScreen, AnEventTabShowsItsFirstPackageAboveTheOthers) {
    ReachHome();
    OpenShop(MerchantShipType::Limited, ShopType::FortuneWheel);
    auto* tab = dynamic_cast<PanelVisitingMerchantTab*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->ShownPanel());
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->TopCells().size(), 1u);
    ASSERT_FALSE(tab->Cells().empty());
    const auto centreY = [](const Engine::Node& node) {
        const Engine::Rect rect = node.Get<Engine::RectTransform>()->WorldRect();
        return rect.y + rect.height / 2;
    };
    const float clock = centreY(*tab->GetNode()->FindDeep("eventEndInText"));
    const float top = centreY(*tab->TopCells().front()->GetNode());
    const float next = centreY(*tab->Cells().front()->GetNode());
    EXPECT_LT(std::abs(top - clock), std::abs(next - clock));
    EXPECT_EQ(top < clock, next < clock) << "both below the countdown";
}

// An event's offers tab binds one cell per offer, in the server's order: the bundle's name, the
// purchases left (sold out at none), the whole days to the offer's own end (a started day counts)
// and a sale tag only for a bundle on sale; an offer the configuration lacks hides its cell.
TEST_F(ShopScreen, AnEventOffersTabBindsEachOfferToItsOwnEndAndPurchases) {
    ReachHome();
    constexpr std::int64_t kHour = 3'600'000;
    const std::int64_t now = GameData::ServerUnixMsNow();
    const auto offer = [](std::string_view id, int bought, std::int64_t end) {
        return fmt::format(R"({{"id":"{}","timePurchase":{},"endTime":{},"selectedItems":{{}}}})",
                           id, bought, end);
    };
    const std::string answer = fmt::format(
        R"({{"errorCode":0,"httpCode":200,"ships":[{{"shipType":"Limited","tabs":[)"
        R"({{"type":"Adventure","endTime":0,"resetTime":0,"offers":[{},{},{}],"listPackage":[]}}]}}]}})",
        offer("offer_welcome", 0, now + 20 * kHour), offer("no_such_bundle", 0, now + kHour),
        offer("weekly_essence", 3, now + 25 * kHour));
    Answer(kShipsPath, 200, answer);
    OpenShop(MerchantShipType::Limited, ShopType::Adventure);
    auto* tab = dynamic_cast<PanelVisitingMerchantTabV2*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->ShownPanel());
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->Cells().size(), 3u);
    const auto text = [](const BundleViewV2& cell, std::string_view name) {
        return cell.GetNode()->FindDeep(name)->Get<Engine::Label>()->Text();
    };
    const auto shown = [](const BundleViewV2& cell, std::string_view name) {
        return cell.GetNode()->FindDeep(name)->ActiveSelf();
    };
    struct Case {
        std::size_t cell;
        const char *name, *limit, *endIn;
        bool soldOut;
        const char* sale;  // empty: no sale tag
    };
    for (const Case& each : {Case{0, "Welcome Offer", "Limit: 1", "Ends in 1 day", false, "+ 60%"},
                             Case{2, "Essence Bundle", "Limit: 0", "Ends in 2 days", true, ""}}) {
        SCOPED_TRACE(each.cell);
        const BundleViewV2& cell = *tab->Cells()[each.cell];
        ASSERT_TRUE(cell.GetNode()->ActiveSelf());
        EXPECT_EQ(text(cell, "bundleNameText"), each.name);
        EXPECT_EQ(text(cell, "limitText"), each.limit);
        EXPECT_EQ(text(cell, "endInText"), each.endIn);
        EXPECT_EQ(shown(cell, "soldOut"), each.soldOut);
        EXPECT_EQ(shown(cell, "saleTag"), *each.sale != 0);
        if (*each.sale) EXPECT_EQ(text(cell, "saleText"), each.sale);
    }
    EXPECT_FALSE(tab->Cells()[1]->GetNode()->ActiveSelf()) << "an unknown bundle hides its cell";
}

// The sample adventure tab: an offer bought at the store grants its items, and the tab shown
// again counts one purchase fewer left.
TEST_F(ShopScreen, AnAdventureOfferBoughtAtTheStoreCountsAgainstItsLimit) {
    ReachHome();
    OpenShop(MerchantShipType::Limited, ShopType::Adventure);
    const auto shownTab = [] {
        return dynamic_cast<PanelVisitingMerchantTabV2*>(
            SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->ShownPanel());
    };
    const auto limit = [&shownTab] {
        return shownTab()
            ->Cells()
            .front()
            ->GetNode()
            ->FindDeep("limitText")
            ->Get<Engine::Label>()
            ->Text();
    };
    ASSERT_NE(shownTab(), nullptr);
    ASSERT_FALSE(shownTab()->Cells().empty());
    EXPECT_EQ(limit(), "Limit: 2");
    for (const auto& cell : shownTab()->Cells()) {
        const auto background = cell->GetNode()->FindDeep("bundleBackground");
        EXPECT_NE(background->Get<Engine::UiImage>()->GetSprite(), nullptr)
            << "each offer has the background named after its bundle";
    }
    const float coins = Held("CUR1");
    (void)shownTab()->Cells().front()->OnClickBundle();
    ASSERT_TRUE(RunUntil([] { return TopScene() == PopupBundleInfo::kScene; }));
    RunFor(300);
    Tap("Row/btnPurchase");
    ASSERT_TRUE(RunUntil([] { return TopScene() == "s_popupTestPurchase"; }));
    RunFor(200);
    Tap("btnBuy");
    CloseRewards();
    EXPECT_FLOAT_EQ(Held("CUR1"), coins + 60000);
    ASSERT_TRUE(RunUntil(&ShopScreen::Settled));
    RunFor(300);
    ASSERT_NE(shownTab(), nullptr) << "the shop comes back on the same tab";
    EXPECT_EQ(limit(), "Limit: 1");
}

// Each offer of the adventure tab opens its details, which say in words what it is.
TEST_F(ShopScreen, EveryAdventureOfferDescribesItselfInItsDetails) {
    ReachHome();
    OpenShop(MerchantShipType::Limited, ShopType::Adventure);
    const auto* tab = dynamic_cast<PanelVisitingMerchantTabV2*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->ShownPanel());
    ASSERT_NE(tab, nullptr);
    ASSERT_GE(tab->Cells().size(), 2u);
    auto& ui = Engine::UiSystem::Current();
    for (std::size_t i = 0; i < tab->Cells().size(); ++i) {
        SCOPED_TRACE(i);
        const auto buy = tab->Cells()[i]->GetNode()->FindDeep("buyButton");
        ASSERT_TRUE(buy && ui.IsReachable(*buy));
        const glm::vec2 point = ui.ScreenPointOf(*buy->Get<Engine::RectTransform>());
        ui.PointerDown(point);
        RunFor(60);
        ui.PointerUp(point);
        ASSERT_TRUE(RunUntil([] { return TopScene() == PopupBundleInfo::kScene; }));
        RunFor(300);
        const auto content = SceneManager::Instance().Top()->GetNode()->FindDeep("txtContent");
        ASSERT_TRUE(content && content->ActiveInHierarchy());
        const std::string text = content->Get<Engine::Label>()->Text();
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("STRING_"), std::string::npos) << text;
        Back();
        ASSERT_TRUE(RunUntil([] { return TopScene() == SceneIAP::kScene; }));
        RunFor(300);
    }
}

// The tab strip goes to its start for the first toggle of the ship's list, to its end for the
// last, and to its middle for any other, hidden toggles counted; where that middle leaves the lit
// toggle outside the strip, the strip goes on just far enough to show it. What is drawn is
// measured: the strip's place over its row and the lit toggle wholly inside the strip.
TEST_F(ShopScreen, TheTabStripShowsTheChosenToggle) {
    ReachHome();
    // The sample ships: toggles 12 apart in a strip 1048 wide, each 248 wide or as wide as its
    // name needs ("Hero Journey" 262, "Tokens Hunter" 289, "Collect Heroes" 284, "Deep
    // Explorer" 278, "Fortune Wheel" 290, "Weekly Deals" 266, "Custom Gifts" 259). The visiting
    // ship shows 10 toggles (a row of 2751), the merchant ship 6 (1577).
    struct Case {
        MerchantShipType ship;
        ShopType tab;
        float drawn;  // the strip's start over its row, 0 to 1
    };
    // A shop opened straight on a tab comes first: its strip was never laid out before.
    const Case cases[] = {
        // Sixth of the list and fourth shown, at 780..1042 of the row: the middle (851.5..1899.5)
        // misses its first 71.5, so the strip starts at 780 of the 1703 it can move.
        {MerchantShipType::Limited, ShopType::HeroJourney, 780.0f / 1703.0f},
        {MerchantShipType::Limited, ShopType::TriggerOffer, 0.0f},  // first of the list
        // Thirteenth of the list and last shown, at 2461..2751: past the middle, so the end.
        {MerchantShipType::Limited, ShopType::FortuneWheel, 1.0f},
        // Third, at 520..786, inside the middle (264.5..1312.5).
        {MerchantShipType::Merchant, ShopType::WeeklyDeal, 0.5f},
        // Second, at 260..508: the middle misses its first 4.5, so the strip starts at 260 of
        // the 529 it can move.
        {MerchantShipType::Merchant, ShopType::ShinyOre, 260.0f / 529.0f},
        // Sixth of seven, the last shown, at 1329..1577: past the middle, so the end.
        {MerchantShipType::Merchant, ShopType::GoldenPack, 1.0f},
        {MerchantShipType::Merchant, ShopType::PlayerVipProgress, 0.0f},
    };
    for (const Case& each : cases) {
        const std::string name = Engine::EnumName(each.tab);
        OpenShop(each.ship, each.tab);
        const BasePanelShip* shown = SceneIAP::Instance()->PanelOf(each.ship);
        ASSERT_EQ(shown->CurrentShop(), each.tab) << name;
        const auto strip = shown->GetNode()->FindDeep("tabStrip");
        const Engine::Rect sight = strip->Get<Engine::RectTransform>()->WorldRect();
        const Engine::Rect row = strip->Get<Engine::ScrollView>()->Content()->WorldRect();
        ASSERT_GT(row.width, sight.width) << name << ": the row scrolls";
        EXPECT_NEAR((sight.x - row.x) / (row.width - sight.width), each.drawn, 1e-4) << name;
        const Engine::Rect lit =
            shown->ToggleOf(each.tab)->GetNode()->Get<Engine::RectTransform>()->WorldRect();
        EXPECT_NEAR(sight.Intersect(lit).width, lit.width, 0.01) << name << " is in sight";
        Back();
        ASSERT_TRUE(RunUntil([] { return TopScene() != SceneIAP::kScene; }));
    }
}

// The shop's gem counter says what gems are on a hold, lights the gems' own effect, and while
// the shop shows, gems it grants land on it, not on the hidden menu's counter.
TEST_F(ShopScreen, TheGemCounterExplainsItselfAndGemsFlyToIt) {
    ReachHome();
    auto& targets = RewardAnimationSingletonIngameHandle::Instance();
    glm::vec3 before{0};
    ASSERT_TRUE(targets.TryGetPosition("HG", before)) << "the menu's counter receives gems";
    OpenShop();
    const auto icon = SceneIAP::Instance()->GetNode()->FindDeep("currencyIcon");
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->Get<ToolTip>());
    EXPECT_EQ(icon->Get<ToolTip>()->LocalizedKey, "TOOLTIP_FLOAT_HG");
    // The bar's gathering icons show the same gem.
    const auto animator = SceneIAP::Instance()->GetNode()->FindDeep("itemAnimator");
    ASSERT_TRUE(animator);
    int copies = 0;
    for (const auto& child : animator->Children()) {
        if (child->Name() != "imgItemIcon") continue;
        ++copies;
        EXPECT_EQ(child->Get<Engine::UiImage>()->GetSprite(),
                  icon->Get<Engine::UiImage>()->GetSprite());
    }
    EXPECT_GT(copies, 0);
    ASSERT_NE(icon->Get<Engine::UiImage>()->GetSprite(), nullptr);
    const auto effects = SceneIAP::Instance()->GetNode()->FindDeep("currencyEffects");
    ASSERT_TRUE(effects);
    int lit = 0;
    for (const auto& holder : effects->Children()) lit += holder->ActiveSelf();
    EXPECT_EQ(lit, 1);
    ASSERT_NE(SceneIAP::Instance()->CurrentEffect(), nullptr);
    EXPECT_TRUE(SceneIAP::Instance()->CurrentEffect()->ActiveSelf());
    EXPECT_TRUE(SceneIAP::Instance()->CurrentEffect()->Find("HG")) << "the gems' own sparkle";
    const Engine::Rect at = icon->Get<Engine::RectTransform>()->WorldRect();
    glm::vec3 landing{0};
    ASSERT_TRUE(targets.TryGetPosition("HG", landing));
    EXPECT_FLOAT_EQ(landing.x, at.x + at.width / 2);
    EXPECT_FLOAT_EQ(landing.y, at.y + at.height / 2);
    Back();
    ASSERT_TRUE(RunUntil([] { return TopScene() != SceneIAP::kScene; }));
    RunFor(500);
    ASSERT_TRUE(targets.TryGetPosition("HG", landing));
    EXPECT_EQ(landing, before) << "back home the menu's counter receives them again";
}

TEST_F(ShopScreen, AFreeDailyDealIsClaimedOnceAndIsThenSoldOut) {
    ReachHome();
    auto data = std::make_shared<SceneIAPData>();
    data->openShipType = MerchantShipType::Limited;
    data->openShopType = ShopType::DailyDeal;
    OpenShop(data);
    auto freeDeal = [] {
        ReddotManager::Instance().CheckReddot(ReddotName::ShopOffer);
        return ReddotManager::Instance().HaveReddot(ReddotName::ShopFree);
    };
    EXPECT_TRUE(freeDeal()) << "an unclaimed free daily deal lights its badge";
    const auto plate = [](const BundleItem& cell) {
        return cell.GetNode()->FindDeep("priceBG")->ActiveInHierarchy();
    };
    const auto adMark = [](const BundleItem& cell) {
        return cell.GetNode()->FindDeep("iconPrice")->ActiveInHierarchy();
    };
    {
        const auto& cell =
            dynamic_cast<PanelSpecialOfferTab*>(
                SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->ShownPanel())
                ->Offers()
                .View(ShopType::DailyDeal)
                .ListBundleItems.front();
        EXPECT_FALSE(plate(*cell)) << "the first claim reads a plain Free, with no plate";
        EXPECT_FALSE(adMark(*cell));
        EXPECT_EQ(Drive::Driver::TextOf(*cell->GetNode()->FindDeep("txtPrice")), "Free");
    }
    const float coins = Held("CUR1");
    Tap("dailyDealItem/btnPurchase[0]");
    CloseRewards();
    EXPECT_FLOAT_EQ(Held("CUR1"), coins + 20000);
    EXPECT_FALSE(freeDeal());
    const User& save = *ServerManager::Instance().SaveData;
    EXPECT_EQ(save.iapData->listBundleDailyDeal, std::vector<std::string>{"bundle_daily_free"});
    auto* offers = dynamic_cast<PanelSpecialOfferTab*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->ShownPanel());
    ASSERT_NE(offers, nullptr);
    const BundleItem& gift = *offers->Offers().View(ShopType::DailyDeal).ListBundleItems.front();
    EXPECT_TRUE(gift.SoldOut());
    EXPECT_EQ(gift.PurchaseTimeText(), "Limit: 0");
    EXPECT_TRUE(plate(gift)) << "once claimed, the plate with the ad mark";
    EXPECT_TRUE(adMark(gift));
}

// The colours of the plate drawn last, so on top, under a price: its gradient's two ends.
std::pair<glm::vec4, glm::vec4> TopPlate(const Engine::Node& price) {
    std::pair<glm::vec4, glm::vec4> top;
    price.Visit(false, [&](const Engine::Node& node) {
        if (const auto panel = node.Get<Engine::Panel>())
            top = {panel->style.top * panel->colour, panel->style.bottom * panel->colour};
        return true;
    });
    return top;
}

// A free deal never claimed reads "Free" on one plate wherever it is offered: the visiting ship's
// daily deal as the merchant's weekly deal, both tapped to from home.
TEST_F(ShopScreen, AFreeDealsFirstClaimWearsOnePlateOnEveryShip) {
    ReachHome();
    Tap("iapShopButton");
    ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }));
    Tap("shipLimited");
    RunFor(1000);
    Tap("toggle[1]");  // "Daily Deals"
    RunFor(1000);
    Engine::Node* dailyPrice = &Driver().FindVisible("dailyDealItem/btnPurchase[0]");
    ASSERT_EQ(Drive::Driver::TextOf(*dailyPrice->FindDeep("txtPrice")), "Free");
    const auto dailyPlate = TopPlate(*dailyPrice);
    const std::string dailyText =
        dailyPrice->FindDeep("txtPrice")->Get<Engine::Label>()->StyleName();

    Tap("shipMerchant");
    RunFor(1000);
    Tap("tabWeeklyDeal/toggle");
    RunFor(1000);
    Engine::Node* weeklyPrice = &Driver().FindVisible("bundleView/priceBG[0]");
    ASSERT_EQ(Drive::Driver::TextOf(*weeklyPrice->FindDeep("priceText")), "Free");
    const auto weeklyPlate = TopPlate(*weeklyPrice);
    EXPECT_EQ(glm::to_string(dailyPlate.first), glm::to_string(weeklyPlate.first));
    EXPECT_EQ(glm::to_string(dailyPlate.second), glm::to_string(weeklyPlate.second));
    EXPECT_EQ(dailyText, weeklyPrice->FindDeep("priceText")->Get<Engine::Label>()->StyleName());
}

// On every pass of the battle ship, a reward not yet unlocked wears its lock above its amount:
// the mark's box stands clear of the figure's, and the mark fits its box.
TEST_F(ShopScreen, APassCellsLockStandsClearOfItsAmount) {
    ReachHome();
    Tap("iapShopButton");
    ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }));
    Tap("shipBattle/inactiveButton");
    RunFor(1000);
    for (const char* tab : {"tabMazeBattlePass", "tabRegalBattlePass", "tabTwistedBounty"}) {
        Tap(std::string(tab) + "/toggle");
        RunFor(1000);
        // The regal pass asks first for its set of rewards; the set already chosen stays.
        for (int popup = 0; popup < 3 && TopScene() != SceneIAP::kScene; ++popup) {
            Back();
            RunFor(500);
        }
        ASSERT_EQ(TopScene(), SceneIAP::kScene);
        Client().Ui().UpdateLayout();
        int locked = 0;
        SceneIAP::Instance()->GetNode()->Visit(false, [&](const Engine::Node& node) {
            if (node.Name() != "lockPanel") return true;
            const Engine::Label* mark = DrawnLabel(node, "🔒");
            const Engine::Node* cell = node.Parent();
            if (!mark || !cell) return true;
            cell->Visit(false, [&](const Engine::Node& each) {
                const auto amount = each.Get<Engine::Label>();
                if (!amount || amount->Text().empty() ||
                    amount->Text().find_first_not_of("0123456789KM.,") != std::string::npos)
                    return true;
                ++locked;
                EXPECT_FALSE(Overlap(DrawnRect(*mark->GetNode()), DrawnRect(each)))
                    << tab << ": the lock over " << amount->Text();
                return true;
            });
            EXPECT_FALSE(mark->Overflows()) << tab;
            return true;
        });
        EXPECT_GT(locked, 0) << tab << " shows locked rewards with amounts";
    }
}

// A hero's star gift not yet reached keeps a button in the second colour, not the gold of one to
// take, and a tap on it says what unlocks it instead of claiming anything.
TEST_F(ShopScreen, ALockedStarGiftsButtonSaysWhatUnlocksIt) {
    ReachHome();
    for (auto* account : Server().GetState().Accounts()) {
        for (auto& card : account->save["inventory"].as_object()["heroResponseDtos"].as_array())
            card.as_object()["star"] = 1;
    }
    Tap("iapShopButton");
    ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }));
    Tap("shipAdvanced/inactiveButton");
    RunFor(1500);
    // Garruk's first gift was taken long ago; his second waits for 8 stars.
    Engine::Node& locked = Driver().FindVisible("freeButton/mainButton[1]");
    ASSERT_EQ(Drive::Driver::TextOf(locked), "Free");
    ASSERT_TRUE(locked.Get<Engine::Button>());
    EXPECT_EQ(locked.Get<Engine::Button>()->StyleName(), "secondary");
    EXPECT_TRUE(locked.Get<Engine::Button>()->IsInteractable());
    const float ore = Held("CUR2");
    Tap("freeButton/mainButton[1]");
    RunFor(500);
    EXPECT_NE(Tree().find("Raise Garruk to 8 stars to unlock this reward."), std::string::npos)
        << Tree();
    EXPECT_EQ(TopScene(), SceneIAP::kScene);
    EXPECT_FLOAT_EQ(Held("CUR2"), ore) << "nothing is claimed";
}

// A deal sold for money reads its store price alone in the middle of its button, with no
// empty room kept for a currency picture; a deal sold for gems shows the gem beside its price.
TEST_F(ShopScreen, ADealsPriceStandsInTheMiddleOfItsButton) {
    ReachHome();
    // Opened on its first tab, the strip shows both deal tabs; each tap brings the next one on.
    OpenShop(MerchantShipType::Limited, ShopType::TriggerOffer);
    struct Case {
        const char* tab;  // the toggle tapped, among the visiting ship's tabs
        ShopType shown;
    };
    for (const Case& each :
         {Case{"toggle[1]", ShopType::DailyDeal}, Case{"toggle[2]", ShopType::HiddenGem}}) {
        Tap(each.tab);
        RunFor(300);
        auto* offers = dynamic_cast<PanelSpecialOfferTab*>(
            SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->ShownPanel());
        ASSERT_NE(offers, nullptr);
        ASSERT_EQ(SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->CurrentShop(),
                  each.shown);
        const auto& cells = offers->Offers().View(each.shown).ListBundleItems;
        ASSERT_GE(cells.size(), 2u);
        for (const auto& cell : cells) {
            const auto button = cell->GetNode()->FindDeep("btnPurchase");
            const auto price = cell->GetNode()->FindDeep("txtPrice");
            const auto icon = cell->GetNode()->FindDeep("iconPrice");
            const Engine::Rect box = button->Get<Engine::RectTransform>()->WorldRect();
            const Engine::Rect text = price->Get<Engine::RectTransform>()->WorldRect();
            const std::string shown = cell->PriceText();
            if (shown.front() == '$') {
                EXPECT_FALSE(icon->ActiveInHierarchy()) << shown;
                EXPECT_NEAR(text.x + text.width / 2, box.x + box.width / 2, 2) << shown;
            } else if (icon->ActiveInHierarchy()) {
                const Engine::Rect mark = icon->Get<Engine::RectTransform>()->WorldRect();
                EXPECT_LT(mark.Right(), text.x + 1) << "the gem stands left of " << shown;
                EXPECT_NEAR((mark.x + text.Right()) / 2, box.x + box.width / 2, 2) << shown;
            }
        }
    }
}

// The rows of an area, floor or star offer name their milestone only through the side bar, so each
// marker of the bar stands beside its own row, the first beside the first, as the list shows them.
TEST_F(ShopScreen, EachProgressMarkerStandsBesideItsOwnRow) {
    ReachHome();
    struct Case {
        ShopType tab;
        const char* marker;  // the template the side bar copies for each milestone
    };
    for (const Case& each : {Case{ShopType::PlayerAreaProgress, "progressTextPrefab"},
                             Case{ShopType::PlayerTowerProgress, "progressTextPrefab"},
                             Case{ShopType::PlayerHeroProgress, "characterCardPrefab"}}) {
        OpenShop(MerchantShipType::Advanced, each.tab);
        const Engine::Node* panel =
            SceneIAP::Instance()->PanelOf(MerchantShipType::Advanced)->ShownPanel()->GetNode();
        std::vector<Engine::Rect> rows;
        std::vector<float> markers;
        panel->Visit(false, [&](const Engine::Node& node) {
            if (!node.ActiveInHierarchy() || node.IsTemplate()) return true;
            if (node.Get<ProgressMilestoneView>())
                rows.push_back(node.Get<Engine::RectTransform>()->WorldRect());
            if (node.Name() == each.marker) {
                const Engine::Rect rect = node.Get<Engine::RectTransform>()->WorldRect();
                markers.push_back(rect.y + rect.height / 2);
            }
            return true;
        });
        ASSERT_GE(rows.size(), 3u) << static_cast<int>(each.tab);
        ASSERT_EQ(markers.size(), rows.size()) << static_cast<int>(each.tab);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_GT(markers[i], rows[i].y) << static_cast<int>(each.tab) << " marker " << i;
            EXPECT_LT(markers[i], rows[i].y + rows[i].height)
                << static_cast<int>(each.tab) << " marker " << i;
        }
        Back();
        ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() != SceneIAP::kScene; }));
    }
}

TEST_F(ShopScreen, ABundleBoughtWithGemsGoesThroughItsDetails) {
    ReachHome();
    OpenShop(MerchantShipType::Limited, ShopType::DailyDeal);
    const float gems = Held("HG");
    const float scrolls = Held("CUR12");
    // A daily deal's tag names its first-purchase bonus untinted until it has been bought, and
    // then its discount tinted red.
    const auto tag = [] {
        auto* offers = dynamic_cast<PanelSpecialOfferTab*>(
            SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->ShownPanel());
        const BundleItem& cell = *offers->Offers().View(ShopType::DailyDeal).ListBundleItems[1];
        const auto node = cell.GetNode()->FindDeep("saleTag");
        return std::make_pair(node->FindDeep("txtSaleTag")->Get<Engine::Label>()->Text(),
                              node->Get<Engine::Panel>()->colour);
    };
    EXPECT_EQ(tag(), std::make_pair(std::string("First buy x2"), glm::vec4(1, 1, 1, 1)));
    // Ten scrolls for 270 gems, and as the tag says twice as many the first time.
    Tap("dailyDealItem/btnPurchase[1]");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PopupBundleInfo::kScene; }));
    auto* info = dynamic_cast<PopupBundleInfo*>(SceneManager::Instance().Top());
    EXPECT_EQ(info->ShownRewards(), (std::vector<std::pair<std::string, float>>{{"CUR12", 20}}));
    EXPECT_EQ(info->BuyText(), "Buy") << "the cell named the price; the details offer to buy";
    RunFor(300);
    Tap("Row/btnPurchase");
    CloseRewards();
    EXPECT_FLOAT_EQ(Held("HG"), gems - 270);
    EXPECT_FLOAT_EQ(Held("CUR12"), scrolls + 20);
    ASSERT_TRUE(RunUntil([] { return TopScene() == SceneIAP::kScene; }));
    RunFor(300);
    EXPECT_EQ(tag(), std::make_pair(std::string("+ 20%"), glm::vec4(1, 0, 0, 1)));
}

// A purchase that ends after a restart took the details down refreshes nothing: the popup's
// cells went with its screen.
TEST_F(ShopScreen, BundleDetailsTakenDownRefreshNothing) {
    ReachHome();
    OpenShop();
    Tap("currencyPlus");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PopupShopDiamond::kScene; }));
    RunFor(300);
    Tap("bundleView/btnBundle[0]");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PopupBundleInfo::kScene; }));
    auto* shown = dynamic_cast<PopupBundleInfo*>(SceneManager::Instance().Top());
    ASSERT_NE(shown, nullptr);
    const std::shared_ptr<PopupBundleInfo> info = shown->Self<PopupBundleInfo>();
    ASSERT_FALSE(info->ShownRewards().empty());
    info->GetNode()->Destroy();
    ASSERT_TRUE(info->IsDestroyed());
    info->RefreshContent();
    EXPECT_EQ(info->ShownRewards().size(), 1u) << "what it showed stays as it was";
}

TEST_F(ShopScreen, ARefusedClaimChangesNothing) {
    ReachHome();
    auto data = std::make_shared<SceneIAPData>();
    data->openShipType = MerchantShipType::Merchant;
    data->openShopType = ShopType::WeeklyDeal;
    OpenShop(data);
    const float coins = Held("CUR1");
    Answer(kConfirmPath, 400, R"({"errorMessage":"STRING_SOLD_OUT","errorCode":4106})");
    Tap("bundleView/btnBundle[0]");  // the free weekly crate
    RunFor(3000);
    if (BoxShown()) Tap("confirmButton");
    RunFor(1000);
    TakeErrors();
    EXPECT_FLOAT_EQ(Held("CUR1"), coins);
    EXPECT_NE(TopScene(), "s_popupReward");
    // Claimed for real, the crate is then sold out and its cell says so.
    if (TopScene() != SceneIAP::kScene) OpenShop(data);
    Tap("bundleView/btnBundle[0]");
    CloseRewards();
    EXPECT_FLOAT_EQ(Held("CUR1"), coins + 50000);
    ASSERT_TRUE(RunUntil(&ShopScreen::Settled));
    RunFor(300);
    auto* list = dynamic_cast<PanelOfferShop*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Merchant)->ShownPanel());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Cells().front()->SoldOut());
    EXPECT_EQ(list->Cells().front()->LimitText(), "Limit: 0");
}

// A free deal claimed to its limit covers its price with "Sold out" and offers no ad any more:
// the ad's label goes with the plate that is taken away.
TEST_F(ShopScreen, AFreeWeeklyDealClaimedToItsLimitOffersNoAd) {
    ReachHome();
    auto data = std::make_shared<SceneIAPData>();
    data->openShipType = MerchantShipType::Merchant;
    data->openShopType = ShopType::WeeklyDeal;
    OpenShop(data);
    ASSERT_TRUE(RunUntil(&ShopScreen::Settled));
    const auto cell = [] {
        auto* list = dynamic_cast<PanelOfferShop*>(
            SceneIAP::Instance()->PanelOf(MerchantShipType::Merchant)->ShownPanel());
        return list ? list->Cells().front() : nullptr;
    };
    ASSERT_NE(cell(), nullptr);
    EXPECT_EQ(Tree().find("Watch an ad"), std::string::npos) << "the first claim needs no ad";
    Tap("bundleView/btnBundle[0]");  // the free weekly crate, once a week
    CloseRewards();
    ASSERT_TRUE(RunUntil(&ShopScreen::Settled));
    RunFor(300);
    ASSERT_NE(cell(), nullptr);
    EXPECT_TRUE(cell()->SoldOut());
    EXPECT_TRUE(cell()->GetNode()->FindDeep("soldOut")->ActiveInHierarchy());
    EXPECT_EQ(Tree().find("Watch an ad"), std::string::npos) << Tree();
}

TEST_F(ShopScreen, AFailedFetchClosesTheShop) {
    ReachHome();
    Answer(kShipsPath, 500, R"({"errorMessage":"STRING_SERVER_ERROR","errorCode":500})");
    (void)SceneManager::Instance().AsyncView(std::string(SceneIAP::kScene), true, nullptr);
    RunFor(3000);
    if (BoxShown()) Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return TopScene() != SceneIAP::kScene; }));
    TakeErrors();
    ASSERT_NE(SceneIAP::Instance(), nullptr);
    EXPECT_EQ(SceneIAP::Instance()->CurrentShip(), MerchantShipType::Unknow) << "no ship was shown";
}

// Every ship's answer holds only a tab that has no toggle on it: the shop cannot show a tab, asks
// once more, gets the same answer, and closes instead of asking itself again without end.
TEST_F(ShopScreen, ShipsWhoseTabsHaveNoToggleCloseTheShop) {
    ReachHome();
    std::string ships;
    for (const char* ship : {"Limited", "Merchant", "Advanced", "Battle", "Monthly"}) {
        if (!ships.empty()) ships += ",";
        ships += std::string(R"({"shipType":")") + ship + R"(","tabs":[{"type":"HeroTrial"}]})";
    }
    const std::string answer = R"({"errorCode":0,"httpCode":200,"ships":[)" + ships + "]}";
    for (int i = 0; i < 3; ++i) Answer(kShipsPath, 200, answer);
    (void)SceneManager::Instance().AsyncView(std::string(SceneIAP::kScene), true, nullptr);
    ASSERT_TRUE(RunUntil([] { return TopScene() != SceneIAP::kScene && Settled(); }, 20'000) ||
                TopScene() != SceneIAP::kScene)
        << "the shop stayed open";
    // The home takes taps again.
    RunFor(1000);
    Tap("iapShopButton");
    ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }))
        << "the sandbox's own ships open the shop";
}

// The gem popup lists every gem pack of the configuration, and only those, in configuration order
// (the sample's small, medium and large packs); each cell counts the player's purchases from the
// record, read again on every opening, in the same cells.
TEST_F(ShopScreen, TheGemPopupListsEveryGemPackAndReadsItsPurchasesAgainOnEachOpening) {
    ReachHome();
    OpenShop();
    const auto shown = [] {
        std::vector<std::pair<std::string, int>> cells;
        for (const auto& cell : PopupShopDiamond::instance->Cells())
            if (cell->GetNode()->ActiveSelf())
                cells.emplace_back(cell->Config().id, cell->GetTimePurchase());
        return cells;
    };
    Tap("currencyPlus");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PopupShopDiamond::kScene; }));
    using Cells = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(shown(), (Cells{{"gems_pack_s", 0}, {"gems_pack_m", 0}, {"gems_pack_l", 0}}));
    const std::vector<std::shared_ptr<BundleView>> first = PopupShopDiamond::instance->Cells();
    Tap("closeButton");
    ASSERT_TRUE(RunUntil([] { return TopScene() == SceneIAP::kScene; }));
    SavedPurchases::Record()->totalBuyTimes[ShopType::HiddenGem] = {"gems_pack_m", "gems_pack_m"};
    Tap("currencyPlus");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PopupShopDiamond::kScene; }));
    EXPECT_EQ(shown(), (Cells{{"gems_pack_s", 0}, {"gems_pack_m", 2}, {"gems_pack_l", 0}}));
    EXPECT_EQ(PopupShopDiamond::instance->Cells(), first) << "the same cells, filled again";
}

TEST_F(ShopScreen, TheHeartGemShopListsItsBundlesOneUnderAnotherWithTheirConfiguredPrices) {
    ReachHome();
    (void)SceneManager::Instance().AsyncView(std::string(ShopHiddenGemScene::kScene), true);
    Wait(ShopHiddenGemScene::kScene);
    RunFor(500);
    const Controller* shop = SceneManager::Instance().Find(ShopHiddenGemScene::kScene);
    ASSERT_NE(shop, nullptr);
    std::vector<float> tops;
    shop->GetNode()->Visit(false, [&](const Engine::Node& node) {
        if (node.Get<ShopUi::ShopItem>() && node.ActiveInHierarchy() && !node.IsTemplate()) {
            tops.push_back(node.Get<Engine::RectTransform>()->WorldRect().Top());
        }
        return true;
    });
    ASSERT_EQ(tops.size(), 3u) << "the sample shop sells three gem packs";
    for (std::size_t i = 1; i < tops.size(); ++i) {
        EXPECT_LT(tops[i], tops[i - 1] - 100) << "bundle " << i << " lies under the one before";
    }
    // Each button carries the bundle's price as the configuration writes it.
    const std::string tree = Tree();
    EXPECT_NE(tree.find("\"$0.99\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("\"$19.99\""), std::string::npos) << tree;
}

}  // namespace
}  // namespace Velkar::Testing
