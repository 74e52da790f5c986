/*
 * Makes the battle pass screens known to the game. RegisterBattlePass registers the shop managers,
 * the keepers that pass shop tab data to them, and the controllers and scenes that the layout
 * loader builds. When a gallery is given, it also adds entries that open these screens and states
 * that bring an open screen into a certain view. The helper coroutines do that work by driving the
 * real screens through their public methods.
 */
#include "events/battlepass/register_battlepass.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "events/battlepass/battle_pass_item.h"
#include "events/battlepass/battle_pass_quest_page.h"
#include "events/battlepass/battle_pass_scene.h"
#include "events/battlepass/panel_battle_pass.h"
#include "events/battlepass/popup_premium_battle_pass.h"
#include "events/battlepass/shop/battle_pass_panel_shop.h"
#include "events/battlepass/shop/pass_shop_managers.h"
#include "events/battlepass/shop/popup_battle_pass.h"
#include "events/pass/battle_pass_progress_side_bar.h"
#include "events/pass/milestone_pass_panel.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "shop/screen/scene_iap.h"

namespace Velkar {

namespace {

// A missing screen and one of another type both end as null after the cast, and so in the
// exception. The states that use this therefore need the pass screen to be open already.
BattlePassScene* PassScreen() {
    auto* screen = dynamic_cast<BattlePassScene*>(Gallery::Screens().Find(BattlePassScene::kScene));
    if (!screen) throw std::runtime_error("the battle pass screen is not open");
    return screen;
}

Engine::Task<> ShowPass() {
    co_await Gallery::Screens().AsyncView(std::string(BattlePassScene::kScene), true);
}

Engine::Task<> ShowPremium(int type) {
    // Leaves the screen a frame before its panel is used.
    co_await Engine::NextFrame();
    PassScreen()->Panel().ShowPopupBattlePass(type);
    co_return;
}

Engine::Task<> ShowLevelInfo() {
    co_await Engine::NextFrame();
    // The same handler as the level button, so the state takes the path of a real tap.
    PassScreen()->Panel().OnLevelClick();
    co_return;
}

// The shop on a pass tab; with nothing chosen yet the tab opens its set choice by itself.
Engine::Task<> ShowPassTab(ShopType tab, std::string popup) {
    auto data = std::make_shared<SceneIAPData>();
    data->openShipType = MerchantShipType::Battle;
    data->openShopType = tab;
    co_await Gallery::Screens().AsyncView(std::string(SceneIAP::kScene), true, data);
    // The tab is expected to open the popup itself. The wait has no time limit, so it ends only
    // once a screen of that name is found.
    co_await Engine::WaitUntil([popup] { return Gallery::Screens().Find(popup) != nullptr; });
    co_await Engine::Delay(500);
}

Engine::Task<> ClosePopup(std::string popup) {
    // Closes the popup that ShowPassTab waited for, which leaves the shop tab in view.
    Gallery::Screens().Close(popup);
    co_await Engine::Delay(500);
}

// Opens the popup directly by its name, with default purchase data instead of going through the
// shop tab.
Engine::Task<> ShowPremiumOffer(std::string popup) {
    co_await Gallery::Screens().Popup(std::move(popup),
                                      std::make_shared<PopupBattlePass::PopupBuyData>());
}

Engine::Task<> ShowConfirmClaim() {
    auto data = std::make_shared<PopupConfirmClaimBattlePass::PopupConfirmClaimBattlePassData>();
    // Fixed sample amounts, so the popup can be shown without a claim.
    data->ListItems = {{"CUR1", 20000}, {"CUR2", 40}};
    co_await Gallery::Screens().Popup(std::string(PopupConfirmClaimBattlePass::kScene), data);
}

Engine::Task<> NextPage() {
    co_await Engine::NextFrame();
    // Calls the next handler once, so the page it shows depends on the one open before.
    PassScreen()->QuestPage().OnNextClick();
    co_return;
}

}  // namespace

void RegisterBattlePass(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                        Gallery* gallery) {
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    managers.RegisterManagerOnce<RegalBattlePassShopManager>("RegalBattlePassShopManager");
    managers.RegisterManagerOnce<TwistedBountyBattlePassShopManager>(
        "TwistedBountyBattlePassShopManager");
    managers.RegisterManagerOnce<RegalUtil>("RegalUtil");
    // Each keeper hands the tab's pass data to its manager. The manager is looked up when the data
    // arrives, not here, and without one the data is dropped.
    SceneIAP::SetTabDataKeeper(
        ShopType::TwistedBountyPremium, [](const MerchantShipTabResponse& tab) {
            if (auto* pass = TwistedBountyBattlePassShopManager::TryInstance())
                pass->SetData(tab.battlePassData);
        });
    SceneIAP::SetTabDataKeeper(ShopType::RegalBattlePass, [](const MerchantShipTabResponse& tab) {
        if (auto* pass = RegalBattlePassShopManager::TryInstance())
            pass->SetData(tab.battlePassData);
    });
    // The string is the name under which the loader knows the controller. It is written out
    // separately from the type, so renaming a class does not change it, and the two must be kept
    // in step by hand.
    layouts.RegisterController<BattlePassSideBarItemView>("BattlePassSideBarItemView");
    layouts.RegisterController<BattlePassProgressSideBar>("BattlePassProgressSideBar");
    layouts.RegisterController<MilestonePassItemView>("MilestonePassItemView");
    layouts.RegisterController<MilestonePassPanel>("MilestonePassPanel");
    layouts.RegisterController<BattlePassItem>("BattlePassItem");
    layouts.RegisterController<BattlePassLevelInfor>("BattlePassLevelInfor");
    layouts.RegisterController<PanelBattlePass>("PanelBattlePass");
    layouts.RegisterController<BattlePassQuestPageItem>("BattlePassQuestPageItem");
    layouts.RegisterController<BattlePassQuestPage>("BattlePassQuestPage");
    layouts.RegisterController<ItemPopupBuyBattlePass>("ItemPopupBuyBattlePass");
    layouts.RegisterController<PopupPremiumBattlePass>("PopupPremiumBattlePass");
    layouts.RegisterController<BattlePassScene>("BattlePassScene");
    // Opening, finding and closing the screen go by this same kScene, so the scene has to be
    // registered under it.
    layouts.RegisterScene(scenes, std::string(BattlePassScene::kScene), "events/s_BattlePass");
    layouts.RegisterController<BattlePassShopItemView>("BattlePassShopItemView");
    layouts.RegisterController<RegalBattlePassPanelShop>("RegalBattlePassPanelShop");
    layouts.RegisterController<TwistedBountiesBattlePassPanelShop>(
        "TwistedBountiesBattlePassPanelShop");
    layouts.RegisterController<PopupRegalBattlePass>("PopupRegalBattlePass");
    layouts.RegisterController<PopupTwistedBountiesBattlePass>("PopupTwistedBountiesBattlePass");
    layouts.RegisterController<PopupConfirmClaimBattlePass>("PopupConfirmClaimBattlePass");
    layouts.RegisterScene(scenes, std::string(PopupRegalBattlePass::kScene), "events/s_popupRegal");
    layouts.RegisterScene(scenes, std::string(PopupTwistedBountiesBattlePass::kScene),
                          "events/s_popupTwistedBounties");
    layouts.RegisterScene(scenes, std::string(PopupConfirmClaimBattlePass::kScene),
                          "events/s_popupConfirmClaimBattlePass");
    // The registrations above do not depend on the gallery; a null one just ends the work here.
    if (!gallery) return;
    const std::string pass(BattlePassScene::kScene);
    gallery->Add(pass, [] { return ShowPass(); });
    gallery->AddState(pass, "premium", [] { return ShowPremium(0); });
    // Type 1 gives the combined offer while the save has no premium pass, and the page alone once
    // it has.
    gallery->AddState(pass, "pageOffer", [] { return ShowPremium(1); });
    gallery->AddState(pass, "levelInfo", [] { return ShowLevelInfo(); });
    gallery->AddState(pass, "secondPage", [] { return NextPage(); });
    const std::string regal(PopupRegalBattlePass::kScene);
    const std::string twisted(PopupTwistedBountiesBattlePass::kScene);
    // The callbacks can run after this function has returned, so they hold their own copies of the
    // names.
    gallery->Add(regal, [regal] { return ShowPassTab(ShopType::RegalBattlePass, regal); });
    gallery->AddState(regal, "tab", [regal] { return ClosePopup(regal); });
    gallery->AddState(regal, "premium", [regal] { return ShowPremiumOffer(regal); });
    gallery->Add(twisted,
                 [twisted] { return ShowPassTab(ShopType::TwistedBountyPremium, twisted); });
    gallery->AddState(twisted, "tab", [twisted] { return ClosePopup(twisted); });
    gallery->Add(std::string(PopupConfirmClaimBattlePass::kScene),
                 [] { return ShowConfirmClaim(); });
}

}  // namespace Velkar
