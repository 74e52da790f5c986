/*
 * Runs the popup that offers two shortcuts to more event currency, and two popups that hold
 * laid-out content only. Opening the first one remembers the screen behind it and starts a
 * once-a-second countdown. A shortcut that is not refused closes the popup and that screen, then
 * goes on to the daily quests or the shop. The countdown stops when the popup is disabled, and
 * closes the popup itself once the event is over.
 */
#include "modes/deepbottom/popup_dbe_navigator.h"

#include "core/progress/progress_utils.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "events/hub/events_scene.h"
#include "modes/common/mode_screen.h"
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "records/modes/modes_wire.h"
#include "records/shop/shop_enums.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/shop_navigation.h"
#include "widgets/common/day_refresh.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kQuestScene = "s_quest";
constexpr std::string_view kShopFeature = "shop";
constexpr double kSecondMs = 1000;

}  // namespace

// ---- Get more -------------------------------------------------------------------------------

void PopupDBENavigator::OnAwake() {
    dailyQuestChestButton->onClick = Call(&PopupDBENavigator::OnDailyQuestChestButtonClicked);
    eventDealsButton->onClick = Call(&PopupDBENavigator::OnEventDealsButtonClicked);
}

void PopupDBENavigator::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    IsAsyncComplete = true;
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    auto opened = std::dynamic_pointer_cast<PopupData>(open);
    // Opened without PopupData the name becomes empty, which also clears one left by an earlier
    // opening; the shortcuts then skip closing an opener.
    showingView = opened ? opened->showingView : std::string();
    // A reopened popup must not keep the previous loop running beside the new one.
    countdown.Cancel();
    countdown = StartRoutine(CRCountdown());
}

// Both shortcuts show the event's time left on the same tick; at its end the popup closes.
Engine::Task<> PopupDBENavigator::CRCountdown() {
    auto keep = Self<PopupDBENavigator>();
    const auto& data = DeepBottomExplorerHandler::UserData();
    if (!data) co_return;
    // Copied out, so the loop does not lean on the handler's data across its waits.
    const std::int64_t endTime = data->endTime;
    while (true) {
        // Only the first label's result decides the end; both get the same end time, so the second
        // call's result is not needed.
        const bool over = TextLabelUtilities::SetEndIn(*dailyQuestChestTimerText, endTime, {},
                                                       "STRING_END_COUNT");
        TextLabelUtilities::SetEndIn(*eventDealsTimerText, endTime);
        if (over) {
            OnKeyBack();
            co_return;
        }
        co_await Engine::DelayRealtime(kSecondMs);
    }
}

void PopupDBENavigator::OnDisable() {
    countdown.Cancel();
    Controller::OnDisable();
}

void PopupDBENavigator::OnKeyBack() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    SoundManager::PlayUi(UiClipId::UI_pop_close, this);
    SceneManager::Instance().Close(kScene);
}

Engine::Task<> PopupDBENavigator::OnDailyQuestChestButtonClicked() {
    auto keep = Self<PopupDBENavigator>();
    std::string refused;
    {
        // The guard's block ends with the check, so the message or the screen changes below run
        // after it is gone.
        const CanvasEventsOff input(this);
        refused = co_await DayRefresh::Check();
    }
    SceneManager& screens = SceneManager::Instance();
    if (refused.empty()) {
        // The name is copied before the popup closes, because it is needed afterwards to close the
        // opener as well.
        const std::string opener = showingView;
        OnKeyBack();
        if (!opener.empty()) screens.Close(opener);
        screens.Close(EventsScene::kScene);
        Engine::RunDetached(screens.Popup(std::string(kQuestScene)), "the daily quests");
        co_return;
    }
    co_await DayRefresh::Tell(std::move(refused));
}

Engine::Task<> PopupDBENavigator::OnEventDealsButtonClicked() {
    auto keep = Self<PopupDBENavigator>();
    // While the shop is locked, a toast gives the reason and the popup stays open.
    if (!Utilities::CheckUnlockFeature(kShopFeature)) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature(kShopFeature));
        co_return;
    }
    const std::string opener = showingView;
    OnKeyBack();
    if (!opener.empty()) SceneManager::Instance().Close(opener);
    Engine::RunDetached(
        ShopNavigation::OpenShop(MerchantShipType::Limited, ShopType::DeepBottomExplorer),
        "the explorer's deals");
}

// ---- Fixed popups ---------------------------------------------------------------------------

void PopupDBEStatic::OnAwake() {
    confirmButton->onClick = [this] { OnKeyBack(); };
}

void PopupDBEStatic::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    IsAsyncComplete = true;
    SoundManager::PlayUi(UiClipId::UI_pop, this);
}

void PopupDBEStatic::OnKeyBack() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    SoundManager::PlayUi(UiClipId::UI_pop_close, this);
    // SceneName is virtual, so this one handler closes whichever derived popup is showing.
    SceneManager::Instance().Close(SceneName());
}

}  // namespace Velkar
