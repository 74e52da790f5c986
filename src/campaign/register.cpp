/*
 * Wires the campaign screens into the engine and scripts the gallery states that show them.
 * RegisterCampaign ties controller names and scene ids to their layouts, sets the hooks other
 * features call to hide the tabs, and stops there when it is given no gallery. The tasks above it
 * build on each other: apart from ShowNotch, they start from ShowOverlayMenu, directly or through
 * ShowHome, so the menu exists before anything is opened over it. Some of them change the live
 * save or the safe area in place and do not put the old values back, so a state can carry over
 * into the next.
 */
#include "campaign/register.h"

#include <stdexcept>

#include "campaign/home/home_reddots.h"
#include "campaign/home/idle_scene.h"
#include "campaign/idle/idle_chest_reward_repository.h"
#include "campaign/idle/popup_fast_rewards.h"
#include "campaign/idle/popup_idle_reward.h"
#include "campaign/menu/item_popup_unlock.h"
#include "campaign/menu/overlay_menu.h"
#include "campaign/menu/popup_level_up_account.h"
#include "campaign/navigator/popup_navigator.h"
#include "campaign/tabs/base_scene.h"
#include "campaign/tabs/community_house_scene.h"
#include "core/local/local_data.h"
#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/item_use/item_use.h"
#include "records/campaign/campaign_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/fitting/safe_area.h"
#include "widgets/items/all_item_view.h"
#include "widgets/register.h"

namespace Velkar {
namespace {

// The gallery starts signed in at home: the menu is there already.
Engine::Task<> ShowOverlayMenu() {
    // The instance stays null until the menu has awoken, so this polls for it before the other
    // open scenes are closed.
    co_await Engine::WaitUntil([] { return OverlayMenu::TryInstance() != nullptr; });
    Gallery::Screens().CloseAllCurrentScene();
}

// A tall phone with a notch over the top and a home bar along the bottom: the header and the
// tabs keep clear of both, and the bands fill them.
Engine::Task<> ShowNotch() {
    // The area is x, y, width, height, with y counted from the bottom edge. On a 1080 by 2400
    // screen it is 0, 96, 1080, 2172: its top lies at 96 + 2172 = 2268, which is 132 short of the
    // screen's top.
    auto& ui = Engine::UiSystem::Current();
    const glm::vec2 screen(ui.ScreenSize());
    constexpr float kNotch = 132;
    constexpr float kHomeBar = 96;
    ui.SetSafeArea({0, kHomeBar, screen.x, screen.y - kNotch - kHomeBar});
    // The service is asked to look at the new area at once, and the frame awaited after it lets
    // the change reach the screen. Without a service only the area itself is set.
    if (auto* service = SafeAreaManager::Instance()) service->CheckSafeArea();
    co_await Engine::NextFrame();
}

// A hold on the top bar's gold, pressed and released at the icon as a finger would once the
// loading cover has gone: the hold tooltip opens with the currency's short description.
Engine::Task<> HoldGold() {
    // The steps depend on their order: the menu must exist before it is searched, the covers must
    // be gone before the press, and the layout must be current before a point is taken from it.
    co_await ShowOverlayMenu();
    // Pointer events go by screen position, so a shield or a loading scene still on top could take
    // the press meant for the icon.
    co_await Engine::WaitUntil([] {
        return !SceneManager::Instance().ActiveShield() &&
               !Engine::SceneLoader::Current().IsLoaded("s_loading");
    });
    auto& ui = Engine::UiSystem::Current();
    // The icon's rectangle is read just below, so pending layout changes are applied first;
    // otherwise the point could be where the icon used to be.
    ui.UpdateLayout();
    const auto gold = OverlayMenu::Instance().GetNode()->FindDeep("view_Curency_CUR1");
    // A layout that renames either node ends the task with a message naming the missing piece,
    // instead of a press at a wrong place.
    if (!gold) throw std::runtime_error("the top bar has no gold");
    const auto icon = gold->FindDeep("iconImg");
    if (!icon) throw std::runtime_error("the gold has no icon");
    const glm::vec2 point = ui.ScreenPointOf(*icon->Get<Engine::RectTransform>());
    ui.PointerDown(point);
    // The wait between down and up is what makes this a hold and not a tap.
    co_await Engine::Delay(800);
    ui.PointerUp(point);
    // The task ends only once the tooltip reports itself shown; there is no time limit on this
    // wait.
    co_await Engine::WaitUntil([] { return ToolTipController::Instance().IsShowing(); });
}

// The common start of the home, popup and tab states. It returns with the menu present, the home
// scene awake and no shield up, so callers may use IdleScene::Instance() without a null check.
Engine::Task<> ShowHome() {
    co_await ShowOverlayMenu();
    co_await Engine::WaitUntil([] { return IdleScene::Instance() != nullptr; });
    // The scene's instance exists before its opening is over, so the shield is waited for
    // separately.
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
}

// The home once the campaign has no stage left: the battle button only says more is coming and
// the tab's emblem is grey.
Engine::Task<> ShowFinishedCampaign() {
    co_await ShowHome();
    User& save = GameData::Save();
    // The last configured stage becomes the current one. The config must hold at least one stage,
    // as back() on an empty list is undefined; a save without this record is left as it is.
    if (save.lb) save.lb->currentAreaStage = GameData::Config().WorldMapConfig.back()->id;
    // The home and the menu were already built from the old stage by ShowHome, so both are told to
    // work out their state again after the save has changed.
    IdleScene::Instance()->UpdateFollowCurrentStage();
    OverlayMenu::Instance().CheckUnlockFeature();
    co_await Engine::Delay(300);
}

Engine::Task<> ShowIdleReward() {
    co_await ShowHome();
    co_await Gallery::Screens().Popup(std::string(PopupIdleReward::kScene), nullptr);
    // The first answer of the loot check fills the cells.
    co_await Engine::Delay(500);
}

Engine::Task<> ShowFastRewards() {
    co_await ShowHome();
    co_await Gallery::Screens().Popup(std::string(PopupFastRewards::kScene), nullptr);
}

// The day's free use is spent: the next is priced, and an ad may pay for it.
Engine::Task<> ShowPricedFastRewards() {
    // The count is raised before the popup opens, so the popup finds the free use already taken.
    // If the save has no fast reward record, the popup opens on what is there.
    co_await ShowHome();
    User& save = GameData::Save();
    if (save.progress && save.progress->currentFastReward)
        save.progress->currentFastReward->getRewardCount = 1;
    co_await Gallery::Screens().Popup(std::string(PopupFastRewards::kScene), nullptr);
}

Engine::Task<> ShowLevelUp() {
    co_await ShowHome();
    // The data is shared, so the popup can go on holding it after this task has ended.
    auto data = std::make_shared<PopupLevelUpAccount::LevelUpAccountData>();
    const User* save = GameData::TrySave();
    // The popup shows a step up to the present level: a save at level 12 gives an old level of 11.
    // With no save or no progress it is 1.
    data->OldLevel = save && save->progress ? save->progress->currentLevel - 1 : 1;
    // Its opening lasts until it is dismissed: the picture is taken while it shows.
    (void)Gallery::Screens().Popup(std::string(PopupLevelUpAccount::kScene), data);
    co_await Engine::Delay(1200);
}

// The tab is changed through the menu's own toggle, as a tap would do it, and the task ends when
// the shield of that change is gone.
Engine::Task<> ShowTab(MainTab tab) {
    co_await ShowHome();
    co_await OverlayMenu::Instance().ChangeToggle(tab);
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
}

// The Base tab is opened first because the community house is entered from there, so the right tab
// lies beneath it.
Engine::Task<> ShowCommunityHouse() {
    co_await ShowTab(MainTab::Base);
    co_await Gallery::Screens().AsyncView(std::string(CommunityHouseScene::kScene), true, nullptr);
}

// Three ways to earn more, one of them over already.
Engine::Task<> ShowNavigator() {
    co_await ShowHome();
    auto data = std::make_shared<PopupNavigator::PopupNavigatorData>();
    // End times are taken relative to the server clock in milliseconds, so the rows look the same
    // on each run: the first ends 18,000,000 ms ahead, the second 108,000,000 ms ahead, and the
    // third ended 3,600,000 ms ago.
    const std::int64_t now = GameData::ServerUnixMsNow();
    constexpr std::int64_t hour = 3'600'000;
    data->listNavigatorItemModel = {
        {1, "STRING_NAVIGATOR_DAILY_QUEST", now + 5 * hour, ENavigatorType::DailyQuest},
        {2, "STRING_NAVIGATOR_LUCKY_SPIN", now + 30 * hour, ENavigatorType::PopupLuckySpin},
        {3, "STRING_NAVIGATOR_MYSTICAL_SHOP", now - hour, ENavigatorType::PopupMysticalShop},
    };
    data->showingView = "s_idle_menu";
    co_await Gallery::Screens().Popup(std::string(PopupNavigator::kScene), data);
    co_await Engine::Delay(1200);
}

}  // namespace

// The values are fixed, so pictures and tests repeat exactly. Experience of 6240 out of 9800 fills
// a bar to about 64 percent. Designated initialisers must keep the order in which the struct
// declares its fields.
PlayerSummary SamplePlayer() {
    return {.name = "Aldric Stormvale",
            .level = 37,
            .experience = 6240,
            .experienceToNext = 9800,
            .combatPower = 1284560,
            .gold = 2450000,
            .gems = 12850};
}

void RegisterCampaign(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                      Gallery* gallery) {
    ReddotManager::Instance().AddCatalogue(AddHomeReddots);
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    managers.RegisterManagerOnce<IdleChestRewardResponsitory>("IdleChestRewardResponsitory");
    managers.RegisterManagerOnce<FastRewardLocalData>("FastRewardLocalData");
    // The tab screens step aside for a hero revealed from an item.
    ItemUse::showBaseTab = [](bool visible) {
        // The hooks capture nothing and look the scene up on each call. They can therefore be set
        // before any tab exists, and they do nothing while the tab is not loaded.
        if (auto* base = BaseScene::Instance()) base->ToggleVisible(visible);
    };
    ItemUse::showHomeTab = [](bool visible) {
        if (auto* idle = IdleScene::Instance()) idle->ToggleVisible(visible);
    };
    // Unlike the two hooks above, which move one tab each, this one switches all three tab screens
    // together.
    AllItemView::ShowTabScreens = [](bool visible) {
        if (auto* base = BaseScene::Instance()) base->ToggleVisible(visible);
        if (auto* idle = IdleScene::Instance()) idle->ToggleVisible(visible);
        if (auto* mode = ModeScene::Instance()) mode->ToggleVisible(visible);
    };
    // The menu keeps its bars inside the display's safe area.
    RegisterWidgetLayouts(layouts);
    // Each call pairs a C++ type with the name a layout uses for it, so a changed string must
    // change in the layouts too. SpecialOfferButton, NavigatorItemView and ItemPopupUnlock get a
    // controller but no scene here.
    layouts.RegisterController<OverlayMenu>("OverlayMenu");
    layouts.RegisterController<IdleScene>("IdleScene");
    // The home screen's trigger-offer button.
    layouts.RegisterController<SpecialOfferButton>("SpecialOfferButton");
    layouts.RegisterController<PopupIdleReward>("PopupIdleReward");
    layouts.RegisterController<PopupFastRewards>("PopupFastRewards");
    layouts.RegisterController<PopupLevelUpAccount>("PopupLevelUpAccount");
    layouts.RegisterController<BaseScene>("BaseScene");
    layouts.RegisterController<ModeScene>("ModeScene");
    layouts.RegisterController<CommunityHouseScene>("CommunityHouseScene");
    layouts.RegisterController<PopupNavigator>("PopupNavigator");
    layouts.RegisterController<NavigatorItemView>("NavigatorItemView");
    layouts.RegisterController<ItemPopupUnlock>("ItemPopupUnlock");
    // The scene id comes from the controller's own kScene, the same constant used to open the
    // screen, so the two cannot drift apart.
    layouts.RegisterScene(scenes, std::string(OverlayMenu::kScene), "campaign/overlay_menu");
    layouts.RegisterScene(scenes, std::string(IdleScene::kScene), "campaign/idle_menu");
    layouts.RegisterScene(scenes, std::string(PopupIdleReward::kScene), "campaign/idle_reward");
    layouts.RegisterScene(scenes, std::string(PopupFastRewards::kScene), "campaign/fast_rewards");
    layouts.RegisterScene(scenes, std::string(PopupLevelUpAccount::kScene),
                          "campaign/level_up_account");
    layouts.RegisterScene(scenes, std::string(BaseScene::kScene), "campaign/base_menu");
    layouts.RegisterScene(scenes, std::string(ModeScene::kScene), "campaign/mode_menu");
    layouts.RegisterScene(scenes, std::string(CommunityHouseScene::kScene),
                          "campaign/community_house");
    layouts.RegisterScene(scenes, std::string(PopupNavigator::kScene), "campaign/navigator");
    // A null gallery is a normal case: everything needed to play is registered above this line,
    // and only showcase entries follow.
    if (!gallery) return;
    // Add gives a scene its plain entry, and AddState adds a named variant under the same scene
    // id, such as "priced" beside the ordinary fast rewards.
    gallery->Add(std::string(OverlayMenu::kScene), [] { return ShowOverlayMenu(); });
    gallery->AddState(std::string(OverlayMenu::kScene), "notch", [] { return ShowNotch(); });
    gallery->AddState(std::string(OverlayMenu::kScene), "goldHeld", [] { return HoldGold(); });
    gallery->Add(std::string(IdleScene::kScene), [] { return ShowHome(); });
    gallery->AddState(std::string(IdleScene::kScene), "finished",
                      [] { return ShowFinishedCampaign(); });
    gallery->Add(std::string(PopupIdleReward::kScene), [] { return ShowIdleReward(); });
    gallery->Add(std::string(PopupFastRewards::kScene), [] { return ShowFastRewards(); });
    gallery->AddState(std::string(PopupFastRewards::kScene), "priced",
                      [] { return ShowPricedFastRewards(); });
    gallery->Add(std::string(PopupLevelUpAccount::kScene), [] { return ShowLevelUp(); });
    // The tab is passed by value, so the coroutine keeps its own copy while it is suspended.
    gallery->Add(std::string(BaseScene::kScene), [] { return ShowTab(MainTab::Base); });
    gallery->Add(std::string(ModeScene::kScene), [] { return ShowTab(MainTab::Mode); });
    gallery->Add(std::string(CommunityHouseScene::kScene), [] { return ShowCommunityHouse(); });
    gallery->Add(std::string(PopupNavigator::kScene), [] { return ShowNavigator(); });
}

}  // namespace Velkar
