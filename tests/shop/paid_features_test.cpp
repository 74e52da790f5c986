// The shop's paid features by their rules and by taps against the sandbox: monthly VIP cards,
// VIP log-in points, the hero journey, the gold pack and the VIP tab.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/vip_config.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "services/quests/all_quest_manager.h"
#include "shop/bundles/panel_customize.h"
#include "shop/features/gold_pack.h"
#include "shop/features/hero_journey.h"
#include "shop/progress/panel_hero_progress.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/popup_test_purchase.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/shop_button.h"
#include "shop/vip/monthly_vip.h"
#include "shop/vip/panel_vip_privilege.h"
#include "shop/vip/vip_point_reward.h"
#include "tests/shop/shop_fixture.h"
#include "tests/support/drawn_rects.h"
#include "widgets/items/all_item_view.h"

namespace Velkar::Testing {
namespace {

constexpr std::int64_t kHourMs = 3600 * 1000;

TEST(MonthlyVipRules, APartOfADayCountsAsOneAndMoreIsCutDown) {
    const std::int64_t now = 1'000'000'000;
    EXPECT_EQ(MonthlyVipManager::RemainingDays(now + 12 * kHourMs, now), 1);
    EXPECT_EQ(MonthlyVipManager::RemainingDays(now + 36 * kHourMs, now), 1);
    EXPECT_EQ(MonthlyVipManager::RemainingDays(now + 49 * kHourMs, now), 2);
    EXPECT_EQ(MonthlyVipManager::RemainingDays(now, now), 0);
    EXPECT_LT(MonthlyVipManager::RemainingDays(now - 30 * kHourMs, now), 0);
}

TEST(VipPointRules, OnlyTheNextMilestoneWithEnoughPointsIsReady) {
    auto row = [](int id, int points) {
        VipPointRewardConfig config;
        config.id = id;
        config.requirePoint = points;
        return config;
    };
    using S = TypeCompleteButton;
    EXPECT_EQ(VipPointRules::StateOf(row(1, 5), 0, 5), S::Ready);
    EXPECT_EQ(VipPointRules::StateOf(row(2, 7), 0, 5), S::InComplete);
    EXPECT_EQ(VipPointRules::StateOf(row(1, 1), 1, 9), S::Complete);
    EXPECT_EQ(VipPointRules::StateOf(row(2, 3), 1, 9), S::Ready);
    EXPECT_EQ(VipPointRules::StateOf(row(3, 7), 1, 9), S::InComplete);
}

TEST(GoldPackRules, EntriesFollowTheClearedStageAndTheClaimedMark) {
    GoldPackConfig a{1, 3020, "CUR2-100"}, b{2, 2040, "CUR8-1"}, c{3, 4010, "CUR1-5"},
        d{4, 3015, "CUR2-5"}, e{5, 3010, "CUR2-5"};
    const auto entries = PanelShinyFortune::Entries({&a, &b, &c, &d, &e}, 3015, 2040);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].mapId, 3);
    EXPECT_EQ(entries[0].stageCurrent, 15);
    EXPECT_EQ(entries[0].stageTotal, 20);
    EXPECT_FALSE(entries[0].canClaim);
    EXPECT_EQ(entries[1].stageCurrent, 40);
    EXPECT_TRUE(entries[1].isCLaimed);
    EXPECT_EQ(entries[2].stageCurrent, 0);
    EXPECT_EQ(entries[2].stageTotal, 10);
    EXPECT_TRUE(entries[3].canClaim) << "an entry at the cleared stage itself";
    EXPECT_FALSE(entries[3].isCLaimed);
    EXPECT_EQ(entries[4].stageCurrent, 10) << "a stage passed within the area reads full";
    EXPECT_EQ(entries[4].stageTotal, 10);
    EXPECT_TRUE(entries[4].canClaim);
}

TEST(HeroJourneyRules, AreasPassedAndTowerFloorsCleared) {
    User save;
    JourneyConfig area{"J", JourneyQuestType::ClearArea, "4", ""};
    JourneyConfig tower{"T", JourneyQuestType::ClearTower, "10", ""};
    EXPECT_EQ(HeroJourneyRules::Progress(area, 5012, save), std::make_pair(4, 4));
    EXPECT_EQ(HeroJourneyRules::Progress(tower, 5012, save), std::make_pair(0, 10));
    save.tower = Engine::MakeRef<TowerData>();
    auto all = Engine::MakeRef<TowerInfo>();
    all->floors = 12;
    save.tower->towerInfos.Set("all", all);
    EXPECT_EQ(HeroJourneyRules::Progress(tower, 5012, save), std::make_pair(11, 10));
}

using PaidFeatures = ShopFixture;

TEST_F(PaidFeatures, TheMonthlyCardChestClaimsTodaysGiftOnce) {
    ReachHome();
    auto& cards = MonthlyVipManager::Instance();
    ASSERT_TRUE(cards.CheckRemainingTimesClaim(MonthlyVipPackageType::Normal));
    EXPECT_EQ(cards.GetRemainingDays(MonthlyVipPackageType::Normal), 20);
    const auto daily = cards.GetVipDailyRewards(MonthlyVipPackageType::Normal);
    ASSERT_FALSE(daily.empty());
    const float before = Held(daily[0].itemId);
    OpenShop(MerchantShipType::Monthly, ShopType::MonthlyVip);
    Expect("cardNormal/remainingTimeText", "<color=#9AE634>20 days left</color>");
    Tap("cardNormal/chestButton");
    CloseRewards();
    EXPECT_FLOAT_EQ(Held(daily[0].itemId), before + daily[0].number);
    EXPECT_FALSE(cards.CheckRemainingTimesClaim(MonthlyVipPackageType::Normal));
    // The premium card was never bought: its chest is drawn greyed and sends nothing.
    ASSERT_TRUE(RunUntil([] { return Settled(); }));
    RunFor(500);
    EXPECT_FALSE(cards.CheckRemainingTimesClaim(MonthlyVipPackageType::Premium));
    const auto chest = Driver().FindVisible("cardPremium/chestButton").Get<Engine::Button>();
    ASSERT_TRUE(chest);
    EXPECT_FALSE(chest->IsInteractable()) << "a gift that cannot be claimed looks it";
    Tap("cardPremium/chestButton");
    RunFor(1000);
    EXPECT_NE(TopScene(), "s_popupReward");
}

TEST_F(PaidFeatures, TheNextVipPointMilestoneIsClaimedAndTheRestWait) {
    ReachHome();
    // The menu's VIP button, at the foot of the left column, wears the milestone's dot.
    ScrollLeftColumnTo("vipPointButton");
    EXPECT_NO_THROW(Driver().FindVisible("vipPointRedDot")) << "its dot tells of the third";
    Tap("vipPointButton");
    ASSERT_TRUE(RunUntil([] { return TopScene() == PopupVipPointReward::kScene; }));
    RunFor(300);
    auto* screen = dynamic_cast<PopupVipPointReward*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    const auto& rows = screen->Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1]->State(), TypeCompleteButton::Complete);
    EXPECT_EQ(rows[2]->State(), TypeCompleteButton::Ready);
    EXPECT_EQ(rows[3]->State(), TypeCompleteButton::InComplete);
    // The third milestone pays one summon scroll.
    const float before = Held("CUR12");
    Tap("btnClaim");
    CloseRewards();
    EXPECT_EQ(Save().vipPointLoginReward->totalClaimed, 3);
    EXPECT_FLOAT_EQ(Held("CUR12"), before + 1);
    EXPECT_EQ(rows[2]->State(), TypeCompleteButton::Complete);
    EXPECT_EQ(rows[2]->RewardCellCount(), 1u) << "cells are built once";
    // Nothing is claimable now: the server refuses and nothing changes.
    Control(
        "answer /api/v{version}/marketplace/game/claim/vip-point-login-reward 400 "
        R"({"errorMessage":"STRING_NOTHING_TO_CLAIM","errorCode":4001,"httpCode":400})");
    (void)screen->Claim();
    RunFor(1500);
    EXPECT_EQ(Save().vipPointLoginReward->totalClaimed, 3);
}

TEST_F(PaidFeatures, AReachedJourneyStepIsClaimedOnce) {
    ReachHome();
    OpenShop(MerchantShipType::Limited, ShopType::HeroJourney);
    auto* panel = dynamic_cast<PanelHerojourney*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Limited)->ShownPanel());
    ASSERT_NE(panel, nullptr);
    const auto& steps = panel->Steps();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_FALSE(steps[0]->NeedClaim()) << "the veteran claimed the first step";
    EXPECT_TRUE(steps[1]->NeedClaim());
    const float before = Held("CUR8");
    Tap("btnClaim[0]");
    CloseRewards();
    EXPECT_FLOAT_EQ(Held("CUR8"), before + 3);
    EXPECT_TRUE(Save().iapData->heroJourneyData->journeys.Find("J2")->Get()->isClaimed);
    EXPECT_FALSE(steps[1]->NeedClaim());
}

// What one row of the gold pack draws: its area, its progress (or "Received"), the amount of its
// reward, the marks its reward cell wears, and whether anything is drawn over that amount.
struct GoldPackRow {
    std::string area, progress, reward, marks;
    bool padlock = false;
    bool amountCovered = false;
    float top = 0;
};

std::vector<GoldPackRow> DrawnGoldPackRows() {
    std::vector<GoldPackRow> rows;
    SceneManager::Instance().Top()->GetNode()->Visit(false, [&](const Engine::Node& node) {
        if (!node.Get<ItemShinyFortune>() || !node.ActiveInHierarchy() || node.IsTemplate())
            return true;
        const auto shown = [&](const char* name) {
            auto part = node.FindDeep(name);
            return part && part->ActiveInHierarchy() ? part : nullptr;
        };
        const auto text = [&](const char* name) -> std::string {
            const auto part = shown(name);
            return part ? Drive::Driver::TextOf(*part).value_or("") : "";
        };
        GoldPackRow row;
        row.area = text("textExplain");
        row.progress = text("textProgress");
        if (row.progress.empty()) row.progress = text("textReceived");
        row.reward = text("txtStack");
        // The marks are the cell's own covers: the veil and the tick over it, the glow behind it.
        for (const char* mark : {"itemLock", "itemCheck", "itemFx"}) {
            if (shown(mark)) row.marks += row.marks.empty() ? mark : std::string(" ") + mark;
        }
        // No text or glyph but the amount itself is drawn over the amount.
        if (const auto amount = shown("txtStack")) {
            shown("itemIcon")->Parent()->Visit(false, [&](const Engine::Node& part) {
                const auto label = part.Get<Engine::Label>();
                if (&part != amount.get() && part.ActiveInHierarchy() && label &&
                    !label->Text().empty() && Overlap(DrawnRect(part), DrawnRect(*amount)))
                    row.amountCovered = true;
                return true;
            });
        }
        row.padlock = DrawnLabel(node, "🔒") != nullptr;
        row.top = DrawnRect(node).Top();
        rows.push_back(row);
        return true;
    });
    return rows;
}

// The gold pack as a player finds it: home, the shop, the gold pack's tab. The sample table lists
// three stages of area 1 (1005, 1010, 1020), one of area 2 and one of area 3; the veteran, at
// 12012, has claimed up to 1005. Every entry has a row of its own, in table order, and Claim all
// pays exactly the four rows that wait: 100 + 300 gems and 2 + 5 scrolls.
// Each row's reward cell wears the marks of its state: a received reward is veiled under a tick, a
// claimable one glows, one still out of reach is veiled; no padlock sits on a received reward, and
// no mark is drawn over the amount at the cell's foot.
TEST_F(PaidFeatures, TheGoldPackShowsEveryEntryAndClaimAllPaysWhatTheRowsShow) {
    ReachHome();
    Tap("iapShopButton");
    ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }));
    RunFor(500);
    ASSERT_EQ(SceneIAP::Instance()->CurrentShip(), MerchantShipType::Merchant);
    // The gold pack's toggle is the sixth of the strip, after the weekly deals, past its right
    // edge: a swipe brings it.
    Drag("toggle[3]", "toggle[0]");
    RunFor(500);
    Tap("toggle[5]");
    RunFor(500);
    ASSERT_EQ(SceneIAP::Instance()->PanelOf(MerchantShipType::Merchant)->CurrentShop(),
              ShopType::GoldenPack);
    struct Expected {
        std::string area, progress, reward, marks;
    };
    const std::vector<Expected> expected{
        {"Area 1", "Received", "50000", "itemLock itemCheck"},
        {"Area 1", "<color=#7CE85A>10/10</color>", "100", "itemFx"},
        {"Area 1", "<color=#7CE85A>20/20</color>", "2", "itemFx"},
        {"Area 2", "<color=#7CE85A>10/10</color>", "300", "itemFx"},
        {"Area 3", "<color=#7CE85A>10/10</color>", "5", "itemFx"}};
    const auto before = DrawnGoldPackRows();
    ASSERT_EQ(before.size(), expected.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(before[i].area, expected[i].area);
        EXPECT_EQ(before[i].progress, expected[i].progress);
        EXPECT_EQ(before[i].reward, expected[i].reward);
        EXPECT_EQ(before[i].marks, expected[i].marks);
        EXPECT_FALSE(before[i].amountCovered) << "a mark lies over " << before[i].reward;
        if (i > 0)
            EXPECT_LT(before[i].top, before[i - 1].top - 100) << "rows lie one under another";
    }
    EXPECT_FALSE(before[0].padlock) << "a received reward is not locked";

    EXPECT_TRUE(PanelShinyFortune::CanClaim());
    const float gems = Held("CUR2");
    const float scrolls = Held("CUR12");
    Tap("clammAllBtn");
    CloseRewards();
    EXPECT_EQ(Save().iapData->goldPackClaimed, 3010);
    EXPECT_FLOAT_EQ(Held("CUR2"), gems + 100 + 300);
    EXPECT_FLOAT_EQ(Held("CUR12"), scrolls + 2 + 5);
    const auto after = DrawnGoldPackRows();
    ASSERT_EQ(after.size(), expected.size()) << "the same rows, filled again";
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].progress, "Received");
        EXPECT_EQ(after[i].reward, expected[i].reward);
        EXPECT_EQ(after[i].marks, "itemLock itemCheck");
        EXPECT_FALSE(after[i].padlock);
        EXPECT_FALSE(after[i].amountCovered) << "a mark lies over " << after[i].reward;
    }
    EXPECT_FALSE(PanelShinyFortune::CanClaim());
    EXPECT_EQ(PanelShinyFortune::RemainStages(), 0);
    // Everything is claimed now: the button tells so.
    RunFor(800);
    Tap("clammAllBtn");
    ASSERT_TRUE(RunUntil([] { return TopScene() == "s_popupMessage"; }));
}

// A new player, eight stages in, has not bought the pack: its price stands where Claim all would.
// Every row shows its progress all the same: the first stage reached glows as claimable, the rest
// wait veiled with their progress in red, and every amount stays in sight.
TEST_F(PaidFeatures, ANewPlayersGoldPackShowsItsPriceAndWhatEachStageWouldPay) {
    constexpr int kCleared = 1008;
    ReachHome("fresh");
    for (auto* account : Server().GetState().Accounts())
        account->save["lb"].as_object()["currentAreaStage"] = kCleared;
    RestartPastTheIntro();
    ASSERT_TRUE(RunUntil([] {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
               !manager->ActiveShield() && IAPManager::Instance().IsInitialized();
    }));
    Wait("s_idle_menu");
    ASSERT_EQ(Save().lb->currentAreaStage, kCleared);
    ScrollLeftColumnTo("iapShopButton");
    Tap("iapShopButton");
    ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }));
    RunFor(500);
    if (SceneIAP::Instance()->CurrentShip() != MerchantShipType::Merchant) {
        Tap("shipMerchant");
        RunFor(500);
    }
    Drag("toggle[3]", "toggle[0]");
    RunFor(500);
    Tap("tabGoldenPack/toggle");
    RunFor(500);
    ASSERT_EQ(SceneIAP::Instance()->PanelOf(MerchantShipType::Merchant)->CurrentShop(),
              ShopType::GoldenPack);
    Expect("purchasePrice", "$9.99");
    EXPECT_THROW(Driver().FindVisible("clammAllBtn"), std::exception) << "nothing to claim yet";
    struct Expected {
        std::string area, progress, reward, marks;
    };
    const std::vector<Expected> expected{
        {"Area 1", "<color=#7CE85A>5/5</color>", "50000", "itemFx"},
        {"Area 1", "<color=#FF6B5A>8/10</color>", "100", "itemLock"},
        {"Area 1", "<color=#FF6B5A>8/20</color>", "2", "itemLock"},
        {"Area 2", "<color=#FF6B5A>0/10</color>", "300", "itemLock"},
        {"Area 3", "<color=#FF6B5A>0/10</color>", "5", "itemLock"}};
    const auto rows = DrawnGoldPackRows();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].area, expected[i].area);
        EXPECT_EQ(rows[i].progress, expected[i].progress);
        EXPECT_EQ(rows[i].reward, expected[i].reward);
        EXPECT_EQ(rows[i].marks, expected[i].marks);
        EXPECT_FALSE(rows[i].amountCovered) << "a mark lies over " << rows[i].reward;
    }
}

// A configuration that lacks the pack's bundle still offers the pack to a player who has not
// bought it; its price reads as any shop price of an unknown bundle does, never "Sold out".
TEST_F(PaidFeatures, AGoldPackMissingFromTheConfigurationIsStillOfferedAtAnInvalidPrice) {
    ReachHome();
    Save().iapData->goldPackUnlock = false;
    const_cast<ConfigAll&>(GameData::Config())
        .IAPConfigRef.Erase(std::string(PanelShinyFortune::IAP_ID));
    Tap("iapShopButton");
    ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }));
    RunFor(500);
    Drag("toggle[3]", "toggle[0]");
    RunFor(500);
    Tap("tabGoldenPack/toggle");
    RunFor(500);
    EXPECT_NO_THROW(Driver().FindVisible("purchaseBtn")) << "the pack is not bought";
    Expect("purchasePrice", ShopButton::kInvalid);
    EXPECT_THROW(Driver().FindVisible("clammAllBtn"), std::exception);
}

TEST_F(PaidFeatures, TheVipTabClaimsAQuestOfABrowsedLevel) {
    ReachHome();
    OpenShop(MerchantShipType::Merchant, ShopType::PlayerVipProgress);
    auto* tab = dynamic_cast<PanelVipPrivilege*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Merchant)->ShownPanel());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->BrowsedLevel(), 6);
    Expect("txtCurrentLevelVip", "6");
    // Down to level 2, whose quest waits.
    for (int i = 0; i < 4; ++i) Tap("btnLeft");
    EXPECT_EQ(tab->BrowsedLevel(), 2);
    ASSERT_EQ(tab->QuestRows().size(), 1u);
    ASSERT_EQ(tab->BundleRows().size(), 2u);
    const float gems = Held("CUR2");
    Tap("shopButton/mainButton[0]");
    CloseRewards();
    EXPECT_FLOAT_EQ(Held("CUR2"), gems + 160);
    const auto record = AllQuestManager::Instance().GetQuestData("Vip", "120");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isClaimed);
}

// A VIP bundle's row shows every item its text names, the VIP points among them.
TEST_F(PaidFeatures, AVipBundleRowShowsEveryItemOfItsText) {
    ReachHome();
    for (const auto& bundle : GameData::Config().IAPConfig) {
        if (bundle && bundle->id == "vip_bundle_6_0") bundle->item = "HG-500;CUR11-200;CUR12-1";
    }
    OpenShop(MerchantShipType::Merchant, ShopType::PlayerVipProgress);
    auto* tab = dynamic_cast<PanelVipPrivilege*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Merchant)->ShownPanel());
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->BrowsedLevel(), 6);
    ASSERT_FALSE(tab->BundleRows().empty());
    std::vector<std::string> shown;
    for (const auto& cell : tab->BundleRows().front()->GetNode()->GetAllInChildren<AllItemView>())
        shown.push_back(cell->ItemId());
    EXPECT_EQ(shown, (std::vector<std::string>{"HG", "CUR11", "CUR12"}));
}

// A VIP pouch is bought with money, and like every such pack it holds the Heart Gems its text
// names: VIP 6's pouch gives 500 of them and a summon scroll, and no shiny ore.
TEST_F(PaidFeatures, TheVipPouchHoldsTheHeartGemsItsTextNames) {
    ReachHome();
    OpenShop(MerchantShipType::Merchant, ShopType::PlayerVipProgress);
    auto* tab = dynamic_cast<PanelVipPrivilege*>(
        SceneIAP::Instance()->PanelOf(MerchantShipType::Merchant)->ShownPanel());
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->BrowsedLevel(), 6);
    ASSERT_EQ(tab->BundleRows().size(), 2u);
    // Its hero-slot perk names VIP 6's bonus alone, 30, not the default 100 with it.
    EXPECT_NE(Tree().find("Hero slots: <color=#00FAFF>30</color>"), std::string::npos) << Tree();
    const float heartGems = Held("HG");
    const float ore = Held("CUR2");
    const float scrolls = Held("CUR12");
    Tap("shopButton/mainButton[1]");
    ASSERT_TRUE(RunUntil([] {
        return TopScene() == "s_popupBundleInfo" && !SceneManager::Instance().ActiveShield();
    })) << TopScene();
    const auto text = Drive::Driver::TextOf(Driver().FindVisible("txtContent"));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "A pouch of Heart Gems and summon scrolls kept for VIP 6 players.");
    EXPECT_EQ(Drive::Driver::TextOf(Driver().FindVisible("txtBuy")), "Buy")
        << "the price stands on the shop's cell; the details only offer to buy";
    Tap("btnPurchase");
    ASSERT_TRUE(RunUntil([] {
        return TopScene() == PopupTestPurchase::kScene && !SceneManager::Instance().ActiveShield();
    })) << TopScene();
    Tap("btnBuy");
    CloseRewards();
    EXPECT_FLOAT_EQ(Held("HG"), heartGems + 500);
    EXPECT_FLOAT_EQ(Held("CUR12"), scrolls + 1);
    EXPECT_FLOAT_EQ(Held("CUR2"), ore);
}

// The server keeps a custom pack's untouched slots as -1: such a slot is not chosen, so the pack
// asks for its picks until every slot holds a real one.
TEST_F(PaidFeatures, ACustomPackAsksForItsPicksWhileASlotHoldsNone) {
    ReachHome();
    struct Case {
        int gear;
        int scroll;
        bool needCustomize;
    };
    for (const Case& c : {Case{-1, -1, true}, Case{0, -1, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.gear << " " << c.scroll);
        for (auto* account : Server().GetState().Accounts()) {
            for (auto& offer : account->save["iapData"].as_object()["listTriggerOffer"].as_array())
                if (offer.as_object()["id"] == "custom_pack")
                    offer.as_object()["selectedItems"] = boost::json::object{
                        {"SELECT_GEAR-1", c.gear}, {"SELECT_SCROLL-1", c.scroll}};
        }
        OpenShop(MerchantShipType::Merchant, ShopType::CustomizeGiftPack);
        auto* tab = dynamic_cast<PanelCustomize*>(
            SceneIAP::Instance()->PanelOf(MerchantShipType::Merchant)->ShownPanel());
        ASSERT_NE(tab, nullptr);
        ASSERT_FALSE(tab->Bundles().empty());
        const CustomizeBundleView& pack = *tab->Bundles().front();
        EXPECT_EQ(pack.NeedCustomize(), c.needCustomize);
        EXPECT_EQ(Tree().find("Choose items") != std::string::npos, c.needCustomize);
        Back();
        ASSERT_TRUE(RunUntil([] { return TopScene() != SceneIAP::kScene; }));
    }
}

// A hero's free gift, once taken, shows the claimed picture of the hero's people on its button;
// a gift still to take keeps the button's own look.
TEST_F(PaidFeatures, AHerosTakenGiftShowsTheClaimedPictureOfItsPeople) {
    ReachHome();
    OpenShop(MerchantShipType::Advanced, ShopType::PlayerHeroProgress);
    const auto panelNode = Client().Scenes().FindDeep("panelHeroProgress");
    ASSERT_TRUE(panelNode);
    const auto panel = panelNode->Get<PanelHeroProgress>();
    ASSERT_TRUE(panel);
    const auto rows = panel->Rows();
    std::size_t open = rows.size();
    for (std::size_t i = 0; i < rows.size() && open == rows.size(); ++i) {
        const auto& free = rows[i]->CurrentData()->free;
        if (rows[i]->GetNode()->ActiveSelf() && free->isUnlock && !free->isBought) open = i;
    }
    ASSERT_LT(open, rows.size()) << "the veteran has a hero gift to take";
    EXPECT_FALSE(rows[open]->FreeButton().ShowsClaimedPicture());
    Tap("freeButton/mainButton[" + std::to_string(open) + "]");
    CloseRewards();
    ASSERT_TRUE(RunUntil([&] { return rows[open]->CurrentData()->free->isBought; }));
    RunFor(500);
    const ShopButton& taken = rows[open]->FreeButton();
    EXPECT_TRUE(taken.ShowsClaimedPicture());
    const auto picture = taken.GetNode()->FindDeep("claimedImage");
    const auto hero =
        std::dynamic_pointer_cast<HeroProgressMilestoneView::HeroProgressMilestoneViewData>(
            rows[open]->CurrentData());
    ASSERT_TRUE(hero);
    const Engine::Sprite* expected =
        InternalResourceManager::LoadClaimedHeroProgress(hero->heroShopId);
    ASSERT_NE(expected, nullptr) << "the sample has a claimed picture of the hero's people";
    EXPECT_EQ(picture->Get<Engine::UiImage>()->GetSprite(), expected);
    EXPECT_GT(picture->Get<Engine::RectTransform>()->Size().x, 0);
    EXPECT_FALSE(rows[open]->PremiumButton().ShowsClaimedPicture()) << "the paid pack is not taken";
}

}  // namespace
}  // namespace Velkar::Testing
