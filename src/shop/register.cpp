/*
 * Connects the shop to the rest of the program and supplies sample screens for the gallery.
 * RegisterShop is the entry: it sets the services, registers the in-game managers, fills the hooks
 * through which pushes and other modules reach the shop, and then ties controller names and scene
 * names to layouts. With a gallery it also adds openers built from the Show functions, which
 * prepare sample data or change the save and then open a scene. Openers and states share the one
 * scene manager, and a state builds on the screen that its opener has put up.
 */
#include "shop/register.h"
#include "services/offers/flash_sales.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "net/realtime/push_receivers.h"
#include "platform/services/store.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/reddot/reddot_manager.h"
#include "shop/bundles/bundle_cells.h"
#include "shop/bundles/panel_customize.h"
#include "shop/bundles/popup_bundle_info.h"
#include "shop/features/first_purchase_gift.h"
#include "shop/features/gold_pack.h"
#include "shop/features/hero_journey.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/offers/flash_sale_manager.h"
#include "shop/offers/flash_sale_new_scene.h"
#include "shop/offers/flash_sale_scene.h"
#include "shop/offers/offer_widgets.h"
#include "shop/offers/panel_special_offer.h"
#include "shop/offers/special_offer_scene.h"
#include "shop/piggy/piggy_bank.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "shop/progress/panel_area_progress.h"
#include "shop/progress/panel_hero_progress.h"
#include "shop/progress/panel_setup_progress.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/popup_confirm_purchase.h"
#include "shop/purchase/popup_test_purchase.h"
#include "shop/purchase/subscription_widgets.h"
#include "shop/screen/event_merchant_tabs.h"
#include "shop/screen/popup_shop_diamond.h"
#include "shop/screen/popup_shop_iap.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/ship_panels.h"
#include "shop/screen/shop_button.h"
#include "shop/screen/shop_navigation.h"
#include "shop/screen/shop_reddots.h"
#include "shop/stores/purchasing_item_scene.h"
#include "shop/stores/store_scene.h"
#include "shop/vip/monthly_card_panel.h"
#include "shop/vip/monthly_vip.h"
#include "shop/vip/panel_vip_privilege.h"
#include "shop/vip/popup_vip_info.h"
#include "shop/vip/popup_vip_level_up.h"
#include "shop/vip/vip_point_reward.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/shop_plus_badge.h"

namespace Velkar {
namespace {

// Uses the scene manager that is already running and creates one from the loader only when there
// is none, so a sample can be the first screen opened. Later calls then get that same manager
// back.
SceneManager& Screens(Engine::SceneLoader& scenes) {
    if (auto* manager = SceneManager::TryInstance()) return *manager;
    return *SceneManager::Create(scenes, {});
}

// Opens the sheet directly and not through PopupTestPurchase::Ask, so no store is waiting and the
// button pressed has no effect beyond closing it. The texts are fixed samples, whereas Ask takes
// the name from the translations and the price from the product.
Engine::Task<> ShowTestPurchase(Engine::SceneLoader* scenes) {
    auto data = std::make_shared<PopupTestPurchase::TestPurchaseData>();
    data->productId = "bundle_gems_m";
    data->bundleName = "Sack of Shiny Ore";
    data->price = "$4.99";
    co_await Screens(*scenes).Popup(std::string(PopupTestPurchase::kScene), data);
}

// Sets a message key, so the popup does not use messageString. The amount owned still comes from
// the loaded save, so the colour of the cost depends on whether that save holds 300 of the item.
Engine::Task<> ShowConfirmPurchase(Engine::SceneLoader* scenes) {
    auto data = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    data->messageKey = "STRING_SAMPLE_CONFIRM_SPEND";
    data->itemId = "HG";
    data->itemCount = 300;
    co_await Screens(*scenes).Popup(std::string(PopupConfirmPurchase::kScene), data);
}

// The popup goes through the scene manager from Screens, so it can be opened as the first screen.
Engine::Task<> ShowVipInfo(Engine::SceneLoader* scenes, int level) {
    auto data = std::make_shared<PopupVipInfo::PopupVipInfoData>();
    data->vipLevel = level;
    co_await Screens(*scenes).Popup(std::string(PopupVipInfo::kScene), data);
}

Engine::Task<> ShowShop(MerchantShipType ship, ShopType tab) {
    auto data = std::make_shared<SceneIAPData>();
    data->openShipType = ship;
    data->openShopType = tab;
    co_await Gallery::Screens().AsyncView(std::string(SceneIAP::kScene), true, data);
    // The view being open is not enough: the tabs need the ship response, and a refresh still
    // running could replace what is shown. All three conditions must hold in the same check before
    // the screen counts as ready.
    co_await Engine::WaitUntil([] {
        SceneIAP* shop = SceneIAP::Instance();
        return shop != nullptr && !shop->IsRefreshing() && shop->ShipRespone().has_value();
    });
    // A short pause after the data is there, so that the panels can settle before the screen is
    // used.
    co_await Engine::Delay(300);
}

Engine::Task<> ShowBundleInfo(Engine::SceneLoader* scenes, std::string id) {
    auto data = std::make_shared<PopupBundleInfo::PopupBundleInfoData>();
    data->IapConfigId = std::move(id);
    co_await Screens(*scenes).Popup(std::string(PopupBundleInfo::kScene), data);
}

// Waits a fixed 800 ms after the view opens, since no condition is checked here as ShowShop does.
Engine::Task<> ShowStore(Engine::SceneLoader* scenes) {
    co_await Screens(*scenes).AsyncView(std::string(StoreScene::kScene), true);
    co_await Engine::Delay(800);
}

Engine::Task<> ShowStoreTab(int tab) {
    // Works on the store only while it is the top screen; with another screen in front the cast
    // gives null and the state merely waits. The tab number is the store's position in the name
    // list used for StoreToggleButton.
    if (auto* screen = dynamic_cast<StoreScene*>(SceneManager::Instance().Top()))
        screen->OnTabChanged(tab, true);
    co_await Engine::Delay(300);
}

// Fills the purchase by hand as a price of 15000 for the whole sample. IsEnoughResource is set to
// true outright, so what the popup is told does not depend on the balance in the save.
Engine::Task<> ShowPurchasingItem(Engine::SceneLoader* scenes, std::string item, int count) {
    auto data = std::make_shared<PurchasingItemScene::PurchaseItemPopupData>();
    data->purchase.ItemId = std::move(item);
    data->purchase.ItemCount = count;
    data->purchase.ItemCostId = "CUR1";
    data->purchase.ItemCostCount = 15000;
    data->purchase.IsEnoughResource = true;
    data->purchase.storeSetConfigType = "Normal";
    co_await Screens(*scenes).Popup(std::string(PurchasingItemScene::kScene), data);
}

// A piece of gear over the goods the gallery showed first: that popup closes, or it would stay
// as it was.
Engine::Task<> ShowPurchasingGear(Engine::SceneLoader* scenes) {
    // The close is given 300 ms before the same scene is opened with the new item.
    SceneManager::Instance().Close(PurchasingItemScene::kScene);
    co_await Engine::Delay(300);
    co_await ShowPurchasingItem(scenes, "EQW3", 1);
    co_await Engine::Delay(300);
}

// The tab type travels in the data, as the scene is opened on its own here and not from a tab of
// the shop.
Engine::Task<> ShowHiddenGem(Engine::SceneLoader* scenes) {
    auto data = std::make_shared<ShopItemScene::ShopItemData>();
    data->type = ShopType::HiddenGem;
    co_await Screens(*scenes).AsyncView(std::string(ShopHiddenGemScene::kScene), true, data);
}

// Three live booster sales, as a push would bring them; then the popup on one of them.
Engine::Task<> ShowFlashSale() {
    // Without a save no sales are written, but the popup is still asked to open below.
    if (User* save = GameData::TrySave()) {
        auto pushed = Engine::MakeRef<FlashSaleResponse>();
        for (const char* id : {"flash_power_s", "flash_power_m", "flash_power_l"}) {
            auto sale = Engine::MakeRef<TriggerOfferData>();
            sale->id = id;
            sale->limitPurchased = 1;
            // The end is counted from the server's clock in milliseconds: 3 hours are 10800000 and
            // 25 minutes 1500000, so each sale has 12300000 ms left when it is written. Being
            // relative, the countdown starts at the same length whenever the sample is opened.
            sale->endTime = GameData::ServerUnixMsNow() + 3 * 3600 * 1000 + 25 * 60 * 1000;
            pushed->allFlashSales.push_back(sale);
        }
        // The whole response is replaced, not extended, so opening the sample again leaves three
        // sales and not six.
        save->flashSaleNew = pushed;
    }
    // The sales must be in the save before this call, and the id must be one of those written
    // above.
    FlashSaleHelper::OpenFlashSale("flash_power_s", BundleType::BoosterBundle,
                                   "STRING_BOOSTER_BUNDLE_NORMAL_TEXT", true);
    co_await Engine::Delay(600);
}

// The second form of the popup over the older save lists: two booster sales, the first with a
// pick already made.
Engine::Task<> ShowFlashSaleNew(Engine::SceneLoader* scenes) {
    if (User* save = GameData::TrySave()) {
        // An existing record is kept, so only its booster list changes; a missing one is created
        // first because the next line writes into it.
        if (!save->flashSale) save->flashSale = Engine::MakeRef<FlashSaleData>();
        // Emptied first, so that repeated openings leave exactly the two sales below.
        save->flashSale->boosterOffers.clear();
        for (const char* id : {"flash_power_l", "flash_power_m"}) {
            auto sale = Engine::MakeRef<TriggerOfferData>();
            sale->id = id;
            sale->limitPurchased = 1;
            // Two hours and ten minutes from the server's present time, 7800000 ms.
            sale->endTime = GameData::ServerUnixMsNow() + 2 * 3600 * 1000 + 10 * 60 * 1000;
            save->flashSale->boosterOffers.push_back(sale);
        }
        // The front entry is "flash_power_l", the first id of the loop and the one the popup opens
        // on below. Changing the order of the ids would move the pick to the other sale.
        save->flashSale->boosterOffers.front()->selectedItems.Set("SELECT_GEAR-1", 1);
    }
    auto data = std::make_shared<FlashSaleNewScene::FlashSaleNewSceneData>();
    data->keyTitle = "STRING_BOOSTER_BUNDLE_NORMAL_TEXT";
    data->iapId = "flash_power_l";
    co_await Screens(*scenes).AsyncView(std::string(FlashSaleNewScene::kScene), true, data);
}

// The second form of the popup is the same window: its layout with the other controller.
std::shared_ptr<Engine::Node> LoadFlashSaleNew(Engine::LayoutLoader& layouts) {
    const std::string layout = "shop/s_FlashSale";
    // The layout is read as plain text, since the controller's name has to change before the nodes
    // are built.
    std::ifstream file(layouts.PathOf(layout));
    std::stringstream text;
    text << file.rdbuf();
    std::string xml = text.str();
    const std::string from = "controller=\"FlashSaleScene\"";
    // Replaces the first match only, and the match includes the quotes and has no spaces around
    // the equals sign. If the layout writes the attribute differently, nothing is replaced and the
    // window keeps the controller it names itself.
    if (const auto at = xml.find(from); at != std::string::npos)
        xml.replace(at, from.size(), "controller=\"FlashSaleNewScene\"");
    return layouts.LoadString(xml, layout + ".xml");
}

// SceneSpecialOffer and SpecialOfferScene are two different screens, each with a SpecialOfferData
// of its own; this one opens the first and names its offer in idOffer.
Engine::Task<> ShowPlainOffer(Engine::SceneLoader* scenes) {
    auto data = std::make_shared<SceneSpecialOffer::SpecialOfferData>();
    data->idOffer = "offer_welcome";
    co_await Screens(*scenes).AsyncView(std::string(SceneSpecialOffer::kScene), true, data);
}

// Opens SpecialOfferScene, whose data names the offer in triggerOfferId. The id is taken by value
// so that it can be moved into the data.
Engine::Task<> ShowSpecialOffer(Engine::SceneLoader* scenes, std::string id) {
    auto data = std::make_shared<SpecialOfferScene::SpecialOfferData>();
    data->triggerOfferId = std::move(id);
    co_await Screens(*scenes).AsyncView(std::string(SpecialOfferScene::kScene), true, data);
    co_await Engine::Delay(300);
}

// Another offer over the one the gallery opened first: that one closes, or the view would
// stay as it was.
Engine::Task<> ShowOtherSpecialOffer(Engine::SceneLoader* scenes, std::string id) {
    SceneManager::Instance().Close(SpecialOfferScene::kScene);
    co_await Engine::Delay(300);
    co_await ShowSpecialOffer(scenes, std::move(id));
}

// Takes the old and the new level separately, so that a rise over several levels can be shown as
// well as a single step.
Engine::Task<> ShowVipLevelUp(int oldVip, int newVip) {
    auto data = std::make_shared<PopupVipLevelUp::VipPlayerData>();
    data->oldVip = oldVip;
    data->newVip = newVip;
    co_await Gallery::Screens().Popup(std::string(PopupVipLevelUp::kScene), data);
    co_await Engine::Delay(800);
}

Engine::Task<> ShowMonthlyVipPopup() {
    auto data = std::make_shared<PopupMonthlyVip::PopupMonthlyVipData>();
    data->packageId = "monthly_card_premium";
    data->instanlyItems = {Item("HG", 980), Item("CUR11", 1500)};
    // The daily rewards come from the live manager; without one the list stays at its default
    // while the instant items above are still shown.
    if (auto* cards = MonthlyVipManager::TryInstance())
        data->dailyItems = cards->GetVipDailyRewards(MonthlyVipPackageType::Premium);
    co_await Gallery::Screens().Popup(std::string(PopupMonthlyVip::kScene), data);
}

// The bank at an amount; the save is the gallery's own copy.
Engine::Task<> ShowPiggyBank(int amount) {
    if (User* save = GameData::TrySave()) {
        // The progress record may be missing in a save, and the amount is written into it on the
        // next line.
        if (!save->progress) save->progress = Engine::MakeRef<ProgressData>();
        save->progress->piggyBank = amount;
    }
    co_await Gallery::Screens().Popup(std::string(PopupPiggyBank::kScene),
                                      std::make_shared<ConsumableSceneData>());
    // A longer pause than most samples take, before the popup counts as settled.
    co_await Engine::Delay(1400);
}

Engine::Task<> ShowFirstPurchaseGift(bool bought) {
    // The flag is set before the screen is opened or refreshed, because the screen is drawn from
    // the save. A save without a purchase record is left as it is.
    if (User* save = GameData::TrySave(); save && save->iapData)
        save->iapData->hasBoughtRealMoney = bought;
    // When the gift screen is already in front, it is told to refresh itself and is not opened a
    // second time. This lets the "bought" state follow the first opening on the same screen.
    if (auto* shown = dynamic_cast<FirstPurchaseGiftScene*>(Gallery::Screens().Top())) {
        shown->OnTopView();
    } else {
        co_await Gallery::Screens().AsyncView(std::string(FirstPurchaseGiftScene::kScene), true);
    }
    co_await Engine::Delay(300);
}

// Shows one tab of a ship, also when that ship is already on screen.
Engine::Task<> ShowShopTab(MerchantShipType ship, ShopType tab, double settleMs) {
    // The shop must already be open, as the instance is used directly; in the gallery its opener
    // ShowShop sees to that.
    SceneIAP* shop = SceneIAP::Instance();
    shop->ShowShipPanel(ship, tab);
    // ShowShipPanel alone may not change the tab of a ship that is already showing, so the tab is
    // also chosen on the panel itself.
    if (BasePanelShip* panel = shop->PanelOf(ship)) panel->ShowShopPanel(tab);
    co_await Engine::Delay(settleMs);
}

// A tab's list as the player sees it once scrolled back to its top, past the rows it opened on.
Engine::Task<> ShowShopTabFromTop(MerchantShipType ship, ShopType tab, double settleMs,
                                  std::string holder) {
    co_await ShowShopTab(ship, tab, settleMs);
    BasePanelShip* panel = SceneIAP::Instance()->PanelOf(ship);
    // The holder is a node name from the layout, searched for below the ship's panel. If the
    // panel, the node or a scroll view inside it is missing, the list simply stays where it
    // opened.
    const auto node = panel ? panel->GetNode()->FindDeep(holder) : nullptr;
    // The normalized position runs from 0 at the bottom to 1 at the top.
    if (const auto scroll = node ? node->GetInChildren<Engine::ScrollView>() : nullptr)
        scroll->SetVerticalNormalizedPosition(1);
    co_await Engine::Delay(300);
}

// The gold pack of a player who has not bought it and is eight stages in: its price, the stage
// already reached and those still out of reach. The save is the gallery's own copy; it is put back
// once the tab is drawn, for the screens after it.
Engine::Task<> ShowUnboughtGoldPack() {
    constexpr int kCleared = 1008;
    User* save = GameData::TrySave();
    // All three are needed: the save and both of its records are dereferenced below. Leaving here
    // means that nothing has been changed and the tab is not opened.
    if (!save || !save->iapData || !save->lb) co_return;
    IAPData& iap = *save->iapData;
    // These three values are copied before the first change, since they are what the end of the
    // function puts back. A further field changed for the sample needs a copy here and a line
    // there.
    const bool unlock = iap.goldPackUnlock;
    const int claimed = iap.goldPackClaimed;
    const int cleared = save->lb->currentAreaStage;
    iap.goldPackUnlock = false;
    iap.goldPackClaimed = 0;
    save->lb->currentAreaStage = kCleared;
    co_await ShowShopTab(MerchantShipType::Merchant, ShopType::GoldenPack, 300);
    // Put back only after ShowShopTab has finished its 300 ms wait; restoring earlier would let
    // the tab draw the player's real state.
    iap.goldPackUnlock = unlock;
    iap.goldPackClaimed = claimed;
    save->lb->currentAreaStage = cleared;
}

// The shop's controllers that the layout gives a ship or a tab.
template <class T>
void RegisterShipPanel(Engine::LayoutLoader& layouts, const char* name) {
    // The callback runs for an element of the layout that names this controller, and gives the new
    // panel its ship from the "ship" attribute. The ship is therefore chosen in the layout, and
    // the same panel class can serve more than one.
    layouts.RegisterConfiguredController<T>(name, [](T& panel, Engine::LayoutElement& element) {
        const std::string ship = element.RequireString("ship");
        const auto type = Engine::ParseEnum<MerchantShipType>(ship);
        // The next line dereferences the result, so this function counts on Fail not returning.
        // The message quotes the text found, as in: ship: "Boat" is no ship.
        if (!type) element.Fail("ship: \"" + ship + "\" is no ship");
        panel.SetShipType(*type);
    });
}

// Does for a tab what RegisterShipPanel does for a ship: the "type" attribute must be the name of
// a ShopType, and the panel receives it through SetType.
template <class T>
void RegisterTabPanel(Engine::LayoutLoader& layouts, const char* name) {
    layouts.RegisterConfiguredController<T>(name, [](T& panel, Engine::LayoutElement& element) {
        const std::string tab = element.RequireString("type");
        const auto type = Engine::ParseEnum<ShopType>(tab);
        if (!type) element.Fail("type: \"" + tab + "\" is no shop tab");
        panel.SetType(*type);
    });
}

// An event's tab names its shop tab and its event.
template <class T>
void RegisterEventTab(Engine::LayoutLoader& layouts, const char* name) {
    layouts.RegisterConfiguredController<T>(name, [](T& panel, Engine::LayoutElement& element) {
        const std::string tab = element.RequireString("type");
        const auto type = Engine::ParseEnum<ShopType>(tab);
        if (!type) element.Fail("type: \"" + tab + "\" is no shop tab");
        panel.SetType(*type);
        // The position in this list becomes the enum value, so the names must stand in the order
        // of EventOfferShopType and begin at its zero. Inserting a name in the middle shifts the
        // ones after it.
        static constexpr std::array<std::string_view, 8> kEvents{
            "TokensHunterShop", "CollectHeroesShop", "DeepBottomExplorer", "NewcomerGiftPack",
            "HeroTrial",        "FortuneWheel",      "MysticalTreasure",   "ImmortalIsland"};
        const std::string event = element.RequireString("event");
        const auto found = std::find(kEvents.begin(), kEvents.end(), event);
        if (found == kEvents.end()) element.Fail("event: \"" + event + "\" is no event shop");
        // The distance from the start is the index: "HeroTrial" is the fifth name and gives 4.
        panel.eventOfferShopType = static_cast<EventOfferShopType>(found - kEvents.begin());
    });
}

// Gives layouts their controllers and scenes their layouts. The string in each registration is the
// name that a layout writes, so renaming a class does not require changing the string, but
// changing the string breaks the layouts that use it. Plain controllers need no settings, while
// configured ones read attributes of their element. It ends by filling two hooks for code outside
// the shop.
void RegisterShopScreens(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes) {
    layouts.RegisterController<ShopButton>("ShopButton");
    layouts.RegisterController<PopupBundleInfo>("PopupBundleInfo");
    layouts.RegisterController<BundleView>("BundleView");
    layouts.RegisterController<BundleItem>("BundleItem");
    layouts.RegisterController<BaseBundleItem>("BaseBundleItem");
    layouts.RegisterController<SceneIAP>("SceneIAP");
    layouts.RegisterController<PanelDiamondShop>("PanelDiamondShop");
    layouts.RegisterController<PopupShopDiamond>("PopupShopDiamond");
    layouts.RegisterController<ShopHiddenGemScene>("ShopHiddenGemScene");
    layouts.RegisterController<ShopUi::ShopItem>("ShopItem");
    layouts.RegisterController<PanelSpecialOffer>("PanelSpecialOffer");
    // The toggle has the same "ship" attribute as the ship panels but stores it in a public field,
    // so the shared helper, which calls SetShipType, cannot be used.
    layouts.RegisterConfiguredController<ToggleShip>(
        "ToggleShip", [](ToggleShip& toggle, Engine::LayoutElement& element) {
            const std::string ship = element.RequireString("ship");
            const auto type = Engine::ParseEnum<MerchantShipType>(ship);
            if (!type) element.Fail("ship: \"" + ship + "\" is no ship");
            toggle.merchantShipType = *type;
        });
    // The same holds for the tab toggles: shopType is a field and not a SetType call.
    layouts.RegisterConfiguredController<ToggleShop>(
        "ToggleShop", [](ToggleShop& toggle, Engine::LayoutElement& element) {
            const std::string tab = element.RequireString("type");
            const auto type = Engine::ParseEnum<ShopType>(tab);
            if (!type) element.Fail("type: \"" + tab + "\" is no shop tab");
            toggle.shopType = *type;
        });
    // These panels take a "ship" attribute; an element without a valid one is reported while the
    // layout is being loaded and not when the panel is first shown.
    RegisterShipPanel<PanelVisitingMerchant>(layouts, "PanelVisitingMerchant");
    RegisterShipPanel<PanelMerchantShip>(layouts, "PanelMerchantShip");
    RegisterShipPanel<PanelAdvancedShip>(layouts, "PanelAdvancedShip");
    RegisterShipPanel<PanelBattlePassShip>(layouts, "PanelBattlePassShip");
    RegisterShipPanel<PanelMonthlyCardShip>(layouts, "PanelMonthlyCardShip");
    // From here the panels stand for a tab and need "type" instead of "ship".
    RegisterTabPanel<PanelOfferShop>(layouts, "PanelOfferShop");
    RegisterTabPanel<PanelSpecialOfferTab>(layouts, "PanelSpecialOfferTab");
    RegisterTabPanel<PanelMonthlyVip>(layouts, "PanelMonthlyVip");
    RegisterTabPanel<PanelMonthlyCard>(layouts, "PanelMonthlyCard");
    RegisterTabPanel<PanelHerojourney>(layouts, "PanelHerojourney");
    RegisterTabPanel<PanelVipPrivilege>(layouts, "PanelVipPrivilege");
    // Event tabs need two attributes, "type" and "event", and so have their own helper.
    RegisterEventTab<PanelVisitingMerchantTab>(layouts, "PanelVisitingMerchantTab");
    RegisterEventTab<PannelHeroTrialShop>(layouts, "PannelHeroTrialShop");
    // This second form reads only "type", so an "event" attribute on it would not be read by the
    // helper.
    RegisterTabPanel<PanelVisitingMerchantTabV2>(layouts, "PanelVisitingMerchantTabV2");
    layouts.RegisterController<BundleViewV2>("BundleViewV2");
    RegisterTabPanel<PanelCustomize>(layouts, "PanelCustomize");
    // A popup and not a tab panel, so its shopType field is set directly from the same "type"
    // attribute.
    layouts.RegisterConfiguredController<PopupFortuneWheelIAP>(
        "PopupFortuneWheelIAP", [](PopupFortuneWheelIAP& popup, Engine::LayoutElement& element) {
            const std::string tab = element.RequireString("type");
            const auto type = Engine::ParseEnum<ShopType>(tab);
            if (!type) element.Fail("type: \"" + tab + "\" is no shop tab");
            popup.shopType = *type;
        });
    // Links the scene name used when opening the popup with the layout it is built from. Both have
    // to be registered, the controller for the layout and the scene for the manager.
    layouts.RegisterScene(scenes, std::string(PopupFortuneWheelIAP::kScene),
                          "shop/s_popupIAPFortuneWheel");
    layouts.RegisterController<CustomIconBundleView>("CustomIconBundleView");
    layouts.RegisterController<CustomizeBundleView>("CustomizeBundleView");
    layouts.RegisterController<CustomizeItem>("CustomizeItem");
    RegisterTabPanel<PanelHeroProgressTab>(layouts, "PanelHeroProgressTab");
    RegisterTabPanel<PanelProgressTab>(layouts, "PanelProgressTab");
    RegisterTabPanel<PanelSetupProgress>(layouts, "PanelSetupProgress");
    layouts.RegisterController<SetupProgressBundleItem>("SetupProgressBundleItem");
    layouts.RegisterController<PanelHeroProgress>("PanelHeroProgress");
    layouts.RegisterController<HeroProgressMilestoneView>("HeroProgressMilestoneView");
    layouts.RegisterController<HeroProgressSideBar>("HeroProgressSideBar");
    layouts.RegisterController<HeroProgressToggle>("HeroProgressToggle");
    layouts.RegisterController<HeroProgressToggleExtend>("HeroProgressToggleExtend");
    layouts.RegisterController<PanelCampaignProgress>("PanelCampaignProgress");
    layouts.RegisterController<PanelTowerProgress>("PanelTowerProgress");
    layouts.RegisterController<CampaignProgressMilestoneView>("CampaignProgressMilestoneView");
    layouts.RegisterController<TowerProgressMilestoneView>("TowerProgressMilestoneView");
    layouts.RegisterController<CampaignProgressSideBar>("CampaignProgressSideBar");
    layouts.RegisterController<TowerProgressSideBar>("TowerProgressSideBar");
    layouts.RegisterController<VipQuestView>("VipQuestView");
    layouts.RegisterController<DetailVipPrivilege>("DetailVipPrivilege");
    layouts.RegisterController<JourneyItem>("JourneyItem");
    RegisterTabPanel<PanelGoldPackTab>(layouts, "PanelGoldPackTab");
    layouts.RegisterController<PanelShinyFortune>("PanelShinyFortune");
    layouts.RegisterController<ItemShinyFortune>("ItemShinyFortune");
    layouts.RegisterController<MonthlyCardBundle>("MonthlyCardBundle");
    layouts.RegisterController<MonthlyCardItem>("MonthlyCardItem");
    layouts.RegisterController<PopupMonthlyVip>("PopupMonthlyVip");
    layouts.RegisterScene(scenes, std::string(PopupMonthlyVip::kScene), "shop/s_popupMonthlyVip");
    layouts.RegisterScene(scenes, std::string(SceneIAP::kScene), "shop/s_iap");
    layouts.RegisterScene(scenes, std::string(PopupBundleInfo::kScene), "shop/s_popupBundleInfo");
    layouts.RegisterScene(scenes, std::string(PopupShopDiamond::kScene), "shop/s_popupShopDiamond");
    layouts.RegisterScene(scenes, std::string(ShopHiddenGemScene::kScene), "shop/s_shop_hiddengem");
    layouts.RegisterController<StoreScene>("StoreScene");
    layouts.RegisterController<StoreItemView>("StoreItemView");
    layouts.RegisterController<ShelveView>("ShelveView");
    layouts.RegisterController<SpecialShelveView>("SpecialShelveView");
    layouts.RegisterController<PurchasingItemScene>("PurchasingItemScene");
    layouts.RegisterConfiguredController<StoreToggleButton>(
        "StoreToggleButton", [](StoreToggleButton& toggle, Engine::LayoutElement& element) {
            // The order must follow StoreRules::EStoreType, as the position becomes the store type
            // below. The array has ShopAmount places: more names than that do not compile, and
            // fewer leave empty names at the end.
            static constexpr std::array<std::string_view, StoreRules::ShopAmount> kNames{
                "BLACK_MARKET", "DUNGEON", "HERO", "ARENA", "GUILD", "MAZE"};
            const std::string store = element.RequireString("store");
            const auto found = std::find(kNames.begin(), kNames.end(), store);
            if (found == kNames.end()) element.Fail("store: \"" + store + "\" is no store");
            // "BLACK_MARKET" gives 0 and "ARENA" gives 3.
            toggle.storeType = static_cast<StoreRules::EStoreType>(found - kNames.begin());
        });
    layouts.RegisterController<SceneSpecialOffer>("SceneSpecialOffer");
    layouts.RegisterController<SpecialOfferPanel>("SpecialOfferPanel");
    layouts.RegisterController<TriggerOfferButton>("TriggerOfferButton");
    layouts.RegisterController<TriggerOfferItem>("TriggerOfferItem");
    layouts.RegisterScene(scenes, std::string(SceneSpecialOffer::kScene), "shop/s_SpecialOffer");
    layouts.RegisterController<FlashSaleScene>("FlashSaleScene");
    layouts.RegisterController<OnOffNode>("OnOffNode");
    layouts.RegisterScene(scenes, std::string(FlashSaleScene::kScene), "shop/s_FlashSale");
    layouts.RegisterController<FlashSaleNewScene>("FlashSaleNewScene");
    // Registered with its own loading function, because the window is made from the flash sale
    // layout with another controller. The loader is captured by reference, so it must live as long
    // as scenes can still be opened.
    scenes.Register(std::string(FlashSaleNewScene::kScene),
                    [&layouts] { return LoadFlashSaleNew(layouts); });
    // The templates are read from one attribute as text and parsed here, so the screen receives
    // them already split up and does not need the element.
    layouts.RegisterConfiguredController<SpecialOfferScene>(
        "SpecialOfferScene", [](SpecialOfferScene& screen, Engine::LayoutElement& element) {
            screen.SetTemplates(SpecialOfferScene::ParseTemplates(element.String("templates")));
        });
    layouts.RegisterController<SpecialOfferItem>("SpecialOfferItem");
    layouts.RegisterController<ThumnailButtonSlide>("ThumnailButtonSlide");
    layouts.RegisterScene(scenes, std::string(SpecialOfferScene::kScene),
                          "shop/s_popupSpecialOffer");
    layouts.RegisterScene(scenes, std::string(StoreScene::kScene), "shop/s_store");
    layouts.RegisterScene(scenes, std::string(PurchasingItemScene::kScene),
                          "shop/s_popupPurchasingItem");

    // Shared code calls the gem shop and the price text through these two slots, so it needs no
    // include of the shop. They are set at registration and must be filled before that code uses
    // them.
    SceneUtilitites::openGemShop = [] { return ShopNavigation::OpenDiamondShop(); };
    ButtonPrice::setPriceText = [](Engine::Label& label, const std::string& package) {
        FlashSaleHelper::SetPriceText(label, package);
    };
}

// Adds an opener for each sample screen and named states on top of some of them. A state assumes
// that its screen is already open, which is why the shop's states use SceneIAP::Instance directly.
// The loader is a pointer so that the lambdas can copy it; it must outlive the gallery's use of
// them.
void AddShopScreensToGallery(Gallery& gallery, Engine::SceneLoader* loader) {
    const std::string shop(SceneIAP::kScene);
    gallery.Add(shop, [] { return ShowShop(MerchantShipType::Merchant, ShopType::Unknown); });
    gallery.AddState(shop, "offers", []() -> Engine::Task<> {
        // Chooses ship and tab through ShowShipPanel alone, without the second choice on the panel
        // that ShowShopTab makes.
        SceneIAP::Instance()->ShowShipPanel(MerchantShipType::Limited, ShopType::TriggerOffer);
        co_await Engine::Delay(300);
    });
    gallery.AddState(shop, "heroJourney", [] {
        return ShowShopTab(MerchantShipType::Limited, ShopType::HeroJourney, 300);
    });
    // The holder is spelled as the node is named in the layout; correcting the spelling here alone
    // would stop the search from finding it.
    gallery.AddState(shop, "heroJourneyTop", [] {
        return ShowShopTabFromTop(MerchantShipType::Limited, ShopType::HeroJourney, 300,
                                  "viewSrollRect");
    });
    gallery.AddState(shop, "vip", [] {
        return ShowShopTab(MerchantShipType::Merchant, ShopType::PlayerVipProgress, 600);
    });
    // The three progress tabs differ only in their state name and type; they share the Advanced
    // ship and a wait of 900 ms.
    for (const auto& [state, tab] : {std::pair{"heroProgress", ShopType::PlayerHeroProgress},
                                     std::pair{"areaProgress", ShopType::PlayerAreaProgress},
                                     std::pair{"towerProgress", ShopType::PlayerTowerProgress}}) {
        // A plain copy for the lambda: a structured binding cannot be captured before C++20, and
        // the pairs themselves are gone once the loop ends. The lambda runs much later, so it has
        // to hold its own value.
        const ShopType shown = tab;
        gallery.AddState(shop, state,
                         [shown] { return ShowShopTab(MerchantShipType::Advanced, shown, 900); });
    }
    // Waits 1500 ms before scrolling, longer than the 900 ms of the plain state, so that the list
    // has reached its opening row first. Scrolling sooner could be undone by that movement.
    gallery.AddState(shop, "heroProgressTop", [] {
        return ShowShopTabFromTop(MerchantShipType::Advanced, ShopType::PlayerHeroProgress, 1500,
                                  "panelHeroProgress");
    });
    gallery.AddState(shop, "stepUp", [] {
        return ShowShopTab(MerchantShipType::Merchant, ShopType::PlayerStepUpProgress, 600);
    });
    gallery.AddState(shop, "customize", [] {
        return ShowShopTab(MerchantShipType::Merchant, ShopType::CustomizeGiftPack, 400);
    });
    gallery.AddState(shop, "goldPack", [] {
        return ShowShopTab(MerchantShipType::Merchant, ShopType::GoldenPack, 300);
    });
    // Changes the save for the time of drawing and puts it back, so the "goldPack" state above
    // still shows the save's own values afterwards.
    gallery.AddState(shop, "goldPackUnbought", [] { return ShowUnboughtGoldPack(); });
    gallery.AddState(shop, "monthlyCards", [] {
        return ShowShopTab(MerchantShipType::Monthly, ShopType::MonthlyVip, 300);
    });
    gallery.AddState(shop, "cardBundles", [] {
        return ShowShopTab(MerchantShipType::Monthly, ShopType::MonthlyCard, 300);
    });
    // Two steps: the tab is opened with a short wait of 100 ms, then the subscription part inside
    // it is selected and given 300 ms. The inner choice needs the panel that the first step
    // creates.
    gallery.AddState(shop, "subscriptions", []() -> Engine::Task<> {
        co_await ShowShopTab(MerchantShipType::Monthly, ShopType::MonthlyCard, 100);
        // The cast gives null when another panel is showing, and the selection is then skipped.
        if (auto* panel = dynamic_cast<PanelMonthlyCard*>(
                SceneIAP::Instance()->PanelOf(MerchantShipType::Monthly)->ShownPanel()))
            panel->SelectTab(PanelMonthlyCard::kSubscriptionTab);
        co_await Engine::Delay(300);
    });
    gallery.AddState(shop, "dailyDeals", []() -> Engine::Task<> {
        SceneIAP::Instance()->ShowShipPanel(MerchantShipType::Limited, ShopType::DailyDeal);
        co_await Engine::Delay(300);
    });
    gallery.AddState(shop, "gemDeals", []() -> Engine::Task<> {
        SceneIAP::Instance()->ShowShipPanel(MerchantShipType::Limited, ShopType::HiddenGem);
        co_await Engine::Delay(300);
    });
    gallery.AddState(shop, "fortuneWheelTab", [] {
        return ShowShopTab(MerchantShipType::Limited, ShopType::FortuneWheel, 400);
    });
    gallery.AddState(shop, "adventureTab", [] {
        return ShowShopTab(MerchantShipType::Limited, ShopType::Adventure, 400);
    });
    gallery.AddState(shop, "weeklyDeals", [] {
        return ShowShopTab(MerchantShipType::Merchant, ShopType::WeeklyDeal, 300);
    });
    const std::string store(StoreScene::kScene);
    // The loader is captured by value as a pointer, so the lambda stays valid after this function
    // returns.
    gallery.Add(store, [loader] { return ShowStore(loader); });
    // The numbers are positions in the store name list: HERO is 2 and MAZE is 5. The first two
    // stores, 0 and 1, have no state of their own here.
    for (const auto& [state, tab] : {std::pair{"hero", 2}, std::pair{"arena", 3},
                                     std::pair{"guild", 4}, std::pair{"maze", 5}}) {
        // Copied for the same reason as the progress tabs above.
        const int shown = tab;
        gallery.AddState(store, state, [shown] { return ShowStoreTab(shown); });
    }
    const std::string purchasing(PurchasingItemScene::kScene);
    gallery.Add(purchasing, [loader] { return ShowPurchasingItem(loader, "CUR6", 300); });
    // Closes the goods popup that the opener left and opens it again with a piece of gear.
    gallery.AddState(purchasing, "gear", [loader] { return ShowPurchasingGear(loader); });
    gallery.Add(std::string(SceneSpecialOffer::kScene),
                [loader] { return ShowPlainOffer(loader); });
    const std::string sale(FlashSaleScene::kScene);
    gallery.Add(sale, [] { return ShowFlashSale(); });
    // Steps two options on from the one first shown. With another screen in front nothing is
    // pressed and only the wait remains.
    gallery.AddState(sale, "choice", []() -> Engine::Task<> {
        if (auto* popup = dynamic_cast<FlashSaleScene*>(SceneManager::Instance().Top())) {
            popup->OnSwitchOptionNextClick();
            popup->OnSwitchOptionNextClick();
        }
        co_await Engine::Delay(300);
    });
    gallery.Add(std::string(FlashSaleNewScene::kScene),
                [loader] { return ShowFlashSaleNew(loader); });
    const std::string offer(SpecialOfferScene::kScene);
    gallery.Add(offer, [loader] { return ShowSpecialOffer(loader, "offer_choice"); });
    // Goes through ShowOtherSpecialOffer, since the offer opened by the line above is still on
    // screen.
    gallery.AddState(offer, "welcome",
                     [loader] { return ShowOtherSpecialOffer(loader, "offer_welcome"); });
    const std::string info(PopupBundleInfo::kScene);
    gallery.Add(info, [loader] { return ShowBundleInfo(loader, "bundle_hg_m"); });
    // These states call the opener's function again with another bundle id and do not close the
    // first popup themselves.
    gallery.AddState(info, "free",
                     [loader] { return ShowBundleInfo(loader, "bundle_daily_free"); });
    gallery.AddState(info, "adventure",
                     [loader] { return ShowBundleInfo(loader, "adventure_veteran"); });
    // The popup's own task is returned as it is, with no data and no pause afterwards.
    gallery.Add(std::string(PopupFortuneWheelIAP::kScene), [loader] {
        return Screens(*loader).Popup(std::string(PopupFortuneWheelIAP::kScene));
    });
    gallery.Add(std::string(PopupShopDiamond::kScene),
                [loader] { return Screens(*loader).Popup(std::string(PopupShopDiamond::kScene)); });
    gallery.Add(std::string(ShopHiddenGemScene::kScene),
                [loader] { return ShowHiddenGem(loader); });
}

}  // namespace

// Call once at start, before a shop scene is opened. The order matters in part: the services are
// set before anything that may ask for them, and the scenes are registered before the gallery
// entries that open them. The gallery may be null, and then no samples are added.
void RegisterShop(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery,
                  ShopServices services) {
    ReddotManager::Instance().AddCatalogue(AddShopReddots);
    ShopServices::Set(services);
    // The test sheet is attached only when the store is the sandbox one. The cast gives null for
    // another kind of store, and also for a null pointer, so neither case needs its own check.
    if (auto* sandbox = dynamic_cast<Platform::SandboxStore*>(services.store)) {
        sandbox->SetTestPurchaseDialog(
            [](const Platform::StoreProduct& product,
               std::function<void(Platform::TestPurchaseChoice)> answer) {
                // The product arrives by reference and is copied into Ask's parameter, which keeps
                // it valid while the sheet is open. The choice comes back through the answer
                // callback and not through the task.
                PopupTestPurchase::Ask(product, std::move(answer));
            });
    }
    // Registers the class under a name; the later registrations of this kind follow the same
    // pattern. The hooks below ask with TryInstance because an instance need not exist at the time
    // they are called.
    SingleTonInGameHandleManager::Instance().RegisterManager<IAPProgressPlayerManager>(
        "IAPProgressPlayerManager");
    SingleTonInGameHandleManager::Instance().RegisterManager<ShopPlusButtonLocalData>(
        "ShopPlusButtonLocalData");
    SingleTonInGameHandleManager::Instance().RegisterManager<FlashSaleManager>("FlashSaleManager");
    SingleTonInGameHandleManager::Instance().RegisterManager<IAPUtil>("IAPUtil");
    // The push receiver may fire at a time when no sale manager exists; the sale is then dropped.
    // Otherwise ownership of the reference moves on to the manager.
    PushReceivers::Instance().flashSale = [](Ref<FlashSaleResponse> sale) {
        if (auto* sales = FlashSaleManager::TryInstance()) sales->Keep(std::move(sale));
    };
    // The flash sale service reaches the shop through these function pointers, which keeps it free
    // of the shop's own classes.
    FlashSales::Instance().presentPending = &FlashSaleManager::PresentPending;
    FlashSales::Instance().open = &FlashSaleHelper::OpenFlashSale;
    SingleTonInGameHandleManager::Instance().RegisterManager<MonthlyVipManager>(
        "MonthlyVipManager");
    SingleTonInGameHandleManager::Instance().RegisterManager<FirstPurchaseGiftLocalData>(
        "FirstPurchaseGiftLocalData");
    // The result of HandleMessage is discarded on purpose, as the cast to void shows. As with the
    // sales, a message that finds no manager is dropped.
    PushReceivers::Instance().iapProgress = [](IAPUserProgressUpdatedMessage message) {
        if (auto* progress = IAPProgressPlayerManager::TryInstance())
            (void)progress->HandleMessage(std::move(message));
    };
    layouts.RegisterController<PopupVipLevelUp>("PopupVipLevelUp");
    layouts.RegisterScene(scenes, std::string(PopupVipLevelUp::kScene), "shop/s_popupVipLevelUp");
    layouts.RegisterController<PopupPiggyBank>("PopupPiggyBank");
    layouts.RegisterController<PiggyBank>("PiggyBank");
    layouts.RegisterScene(scenes, std::string(PopupPiggyBank::kScene), "shop/s_popupPiggyBank");
    layouts.RegisterController<PopupVipPointReward>("PopupVipPointReward");
    layouts.RegisterController<VipPointRewardItem>("VipPointRewardItem");
    layouts.RegisterScene(scenes, std::string(PopupVipPointReward::kScene),
                          "shop/s_VIP_point_reward");
    layouts.RegisterController<FirstPurchaseGiftScene>("FirstPurchaseGiftScene");
    layouts.RegisterScene(scenes, std::string(FirstPurchaseGiftScene::kScene),
                          "shop/s_firstPurchaseGift");
    // The sheet's controller is registered whatever store is in use, because the gallery can open
    // it without the sandbox store.
    layouts.RegisterController<PopupTestPurchase>("PopupTestPurchase");
    layouts.RegisterController<PopupConfirmPurchase>("PopupConfirmPurchase");
    layouts.RegisterController<PopupVipInfo>("PopupVipInfo");
    layouts.RegisterController<VipBenefitView>("VipBenefitView");
    layouts.RegisterController<ButtonPurchaseSubscription>("ButtonPurchaseSubscription");
    layouts.RegisterController<BonusSubscriptionItem>("BonusSubscriptionItem");
    layouts.RegisterScene(scenes, std::string(PopupVipInfo::kScene), "shop/s_popupVipInfo");
    layouts.RegisterScene(scenes, std::string(PopupConfirmPurchase::kScene),
                          "shop/popup_confirm_purchase");
    layouts.RegisterScene(scenes, std::string(PopupTestPurchase::kScene),
                          "shop/popup_test_purchase");
    RegisterShopScreens(layouts, scenes);
    // What comes before is needed by the running game; what follows is only sample content. New
    // registrations that the game needs therefore belong above this line.
    if (!gallery) return;
    // Taken as a pointer so that the lambdas copy it; capturing the reference parameter by
    // reference would read less clearly and tie them to this call.
    Engine::SceneLoader* loader = &scenes;
    AddShopScreensToGallery(*gallery, loader);
    gallery->Add(std::string(PopupTestPurchase::kScene),
                 [loader] { return ShowTestPurchase(loader); });
    gallery->Add(std::string(PopupConfirmPurchase::kScene),
                 [loader] { return ShowConfirmPurchase(loader); });
    const std::string vip(PopupVipInfo::kScene);
    gallery->Add(vip, [loader] { return ShowVipInfo(loader, 3); });
    const std::string levelUp(PopupVipLevelUp::kScene);
    gallery->Add(levelUp, [] { return ShowVipLevelUp(0, 1); });
    // A rise from 2 to 5, where the opener shows the single step from 0 to 1.
    gallery->AddState(levelUp, "jump", [] { return ShowVipLevelUp(2, 5); });
    gallery->Add(std::string(PopupMonthlyVip::kScene), [] { return ShowMonthlyVipPopup(); });
    const std::string piggy(PopupPiggyBank::kScene);
    // The bank is opened at 650, and the "empty" state sets the same save field to 0 before it
    // opens the popup again.
    gallery->Add(piggy, [] { return ShowPiggyBank(650); });
    gallery->AddState(piggy, "empty", [] { return ShowPiggyBank(0); });
    gallery->Add(std::string(PopupVipPointReward::kScene), [] {
        return Gallery::Screens().AsyncView(std::string(PopupVipPointReward::kScene), true);
    });
    const std::string gift(FirstPurchaseGiftScene::kScene);
    gallery->Add(gift, [] { return ShowFirstPurchaseGift(false); });
    // The gift screen is normally still in front from the opener, so this state changes the flag
    // and refreshes that screen.
    gallery->AddState(gift, "bought", [] { return ShowFirstPurchaseGift(true); });
    // Builds on the popup opened at level 3 and presses its next button once. It does nothing when
    // another screen is on top.
    gallery->AddState(vip, "noReward", []() -> Engine::Task<> {
        if (auto* popup = dynamic_cast<PopupVipInfo*>(SceneManager::Instance().Top()))
            popup->ListenerClickBtnNext();
        co_return;
    });
}

}  // namespace Velkar
