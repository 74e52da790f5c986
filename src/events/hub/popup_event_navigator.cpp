/*
 * Shows a running event's details with a countdown and, on the go button, leads the player to the
 * feature it boosts. OnActive passes matching data to HandleIncomingData, which fills the view and
 * keeps the record in _data; the button later reads the feature key from there. The popup closes
 * itself when the countdown ends.
 */
#include "events/hub/popup_event_navigator.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/canvas.h"
#include "events/event_links.h"
#include "events/hub/events_scene.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/events/event_helper.h"
#include "services/navigator/feature_navigator.h"

namespace Velkar {

namespace {

constexpr float kGlowLow = 0.5f;
constexpr double kGlowSeconds = 0.7;
constexpr std::string_view kIdleReward = "s_idleReward";
constexpr std::string_view kArenaNewName = "s_popupNewNameArena";
constexpr std::string_view kArenaRewards = "s_popupRewardItemsConfirm";

}  // namespace

void PopupEventNavigator::OnAwake() {
    Controller::OnAwake();
    btn_GO->onClick = Call(&PopupEventNavigator::OnButtonGoClicked);
}

void PopupEventNavigator::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    // Data of another type, or none, leaves the view and _data as they were.
    if (auto navigator = std::dynamic_pointer_cast<EventNagivatorData>(data))
        HandleIncomingData(std::move(navigator));
}

void PopupEventNavigator::HandleIncomingData(std::shared_ptr<EventNagivatorData> data) {
    EventHelper::SetEventTitleAndDesc(data->eventid, *txt_title, txt_description1.Ptr().get(),
                                      txt_description2.Ptr().get(), data->multipleReward);
    // An earlier countdown must stop first, or it would go on beside the new one and could close
    // the popup at the old event's end.
    StopRoutines();
    StartRoutine(EventHelper::CountdownTimerWithBackground(data->ends_in_time, txt_ends_in.Ptr(),
                                                           bg_ends_in.Ptr(),
                                                           Call(&PopupEventNavigator::OnEventEnd)));
    // The sprite's name comes from the enum name in lower case: IdleChestReward gives
    // popup_event_navigator_header_idlechestreward. Renaming the enum value therefore needs a
    // renamed sprite.
    imgHeader->SetSprite("popup_event_navigator_header_" +
                         Engine::ToLowerAscii(Engine::EnumName(data->eventid)));
    const bool glow = data->eventid == EventId::IdleChestReward;
    imglight->SetActive(glow);
    if (glow) {
        auto group = imglight->Get<Engine::CanvasGroup>();
        if (!group) group = imglight->Add<Engine::CanvasGroup>();
        // The loop has no end, so a fade left from an earlier opening is removed before a new one
        // starts. The new one goes from 0.5 to 1 in 0.7 seconds and back, 1.4 seconds for a full
        // pulse.
        Engine::KillTweensOf(*group);
        group->alpha = kGlowLow;
        Engine::FadeTo(*group, 1.0f, kGlowSeconds).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    // Moved last, as the lines above still read the event from data.
    _data = std::move(data);
}

void PopupEventNavigator::OnButtonGoClicked() {
    PlayUiSound(UiClipId::UI_tap);
    SceneManager& screens = SceneManager::Instance();
    screens.Close(kScene);
    screens.Close(EventsScene::kScene);
    if (_data) HandleNavigation(_data->nextNavigator);
}

void PopupEventNavigator::HandleNavigation(std::string next) {
    if (next == "idleLoot") {
        (void)OpenIdleReward();
    } else if (next == "arena") {
        (void)OpenArenaEvent();
    } else {
        FeatureNavigator::Instance().GoToFeature(std::move(next), {}, true);
    }
}

// Static, so the route needs nothing from the popup, which the button has closed by now. The
// feature is awaited first so that the reward popup opens on top of it.
Engine::Task<> PopupEventNavigator::OpenIdleReward() {
    co_await FeatureNavigator::Instance().GoToFeatureAsync("idleLoot", {}, true);
    co_await SceneManager::Instance().Popup(std::string(kIdleReward), nullptr);
}

Engine::Task<> PopupEventNavigator::OpenArenaEvent() {
    const User* save = GameData::TrySave();
    // A missing save, inventory or main character counts as not named. The naming popup then opens
    // alone, and the route does not go on to the arena.
    const bool named = save && save->inventory && save->inventory->mainCharacter &&
                       save->inventory->mainCharacter->renameTime >= 1;
    SceneManager& screens = SceneManager::Instance();
    if (!named) {
        co_await screens.AsyncViewWithReturnData(std::string(kArenaNewName), true, nullptr);
        co_return;
    }
    if (SoundManager* sound = SoundManager::TryInstance()) {
        sound->StopBgmNonLoop();
        sound->SetBgm2(BgmId::ENV_Mission);
        sound->SetBgm(BgmId::Arena);
    }
    FeatureNavigator::Instance().GoToFeature("arena", {}, true);
    const auto& rewards = EventLinks::Instance().arenaRewards;
    // With the rewards link unset, the popup opens without data.
    co_await screens.Popup(std::string(kArenaRewards), rewards ? rewards() : nullptr);
}

void PopupEventNavigator::OnKeyBack() {
    Controller::OnKeyBack();
    PlayUiSound(UiClipId::UI_back_cancel_btn);
}

void PopupEventNavigator::OnEventEnd() {
    Engine::LogInfo(Engine::LogChannel::Events, "Event has ended");
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
