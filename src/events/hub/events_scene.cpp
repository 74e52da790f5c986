/*
 * Decides which event tabs show, fills the list of the chosen one and shows the hub again when a
 * listed event ends. Each showing first rebuilds shownTabs, which maps positions in the tab strip
 * to tab numbers, and then selects the first visible tab, which fills the panel. The refilling
 * flag spans that work, so that endings reported by banners during the fill don't start another
 * showing. The special tab is the exception: choosing it opens the fortune wheel and leaves the
 * current list in place.
 */
#include "events/hub/events_scene.h"

#include <algorithm>
#include "net/endpoints/modes/mode_requests.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "events/event_links.h"
#include "events/hub/panel_events_list.h"
#include "events/list/event_util.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "records/net/request_records.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/events/event_helper.h"
#include "services/locale/localization_manager.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"

namespace Velkar {

namespace {

constexpr std::string_view kFortuneWheel = "s_fortuneWheel";

// The available events of one type that a banner can open.
std::vector<Engine::Ref<EventUnit>> Filter(EventType type) {
    // Without the event rules no event is available, so the tabs all count as empty and are
    // hidden.
    const EventUtil* rules = EventUtil::TryInstance();
    if (!rules) return {};
    auto events = rules->Filter(type);
    // Tab visibility is worked out from this same filtered list, so a tab holding nothing but
    // events without a screen doesn't show.
    std::erase_if(events, [](const Engine::Ref<EventUnit>& unit) {
        return !PanelEventsList::OpensScreen(unit->eventId);
    });
    return events;
}

// Must stay in step with BadgeOfTab: a new tab needs a case in both, or it falls through to the
// special events.
EventType ListedType(int tab) {
    switch (tab) {
        case EventsScene::kNewbie:
            return EventType::NewBie;
        case EventsScene::kDaily:
            return EventType::Daily;
        case EventsScene::kAdventure:
            return EventType::Adventure;
        case EventsScene::kSevenDays:
            return EventType::SevenDays;
        default:
            return EventType::SpecialEvent;
    }
}

ReddotName BadgeOfTab(int tab) {
    switch (tab) {
        case EventsScene::kNewbie:
            return ReddotName::EventNewbie;
        case EventsScene::kDaily:
            return ReddotName::EventDaily;
        case EventsScene::kAdventure:
            return ReddotName::EventAdventure;
        case EventsScene::kSevenDays:
            return ReddotName::EventSevenDay;
        default:
            return ReddotName::EventSpecial;
    }
}

}  // namespace

// The end itself is already over: at a server time of 1000, an end of 1001 or 0 is available and
// 1000 is not.
bool EventsScene::CheckAvailable(std::int64_t time) {
    return time == 0 || time > EventHelper::ServerNow();
}

// The daily tab also lists the competitive, idle-chest and arena events that make it visible,
// after the daily ones.
std::vector<Engine::Ref<EventUnit>> EventsScene::Listed(int index) {
    if (index != kDaily) return Filter(ListedType(index));
    std::vector<Engine::Ref<EventUnit>> listed;
    // The order of the types here is the order of the banners in the tab.
    for (EventType type :
         {EventType::Daily, EventType::CompetitivePvP, EventType::IdleChest, EventType::Arena}) {
        auto events = Filter(type);
        listed.insert(listed.end(), events.begin(), events.end());
    }
    return listed;
}

bool EventsScene::TabVisible(int index) {
    return !Listed(index).empty();
}

// Falls back to the newbie tab when no tab has events; the panel is then filled with an empty
// list.
int EventsScene::FirstTab() {
    for (int tab : {kNewbie, kDaily, kAdventure, kSevenDays, kSpecial})
        if (TabVisible(tab)) return tab;
    return kNewbie;
}

void EventsScene::OnAwake() {
    Controller::OnAwake();
    btnBack->onClick = Call(&EventsScene::OnKeyBack);
    toggleTabs->onTabChanged = Call(&EventsScene::OnTabChanged);
    // The special tab opens the fortune wheel each time it is chosen.
    toggleTabs->onTabReselected = [this](int visibleIndex) {
        // The strip reports a position among the visible tabs, which has to be translated through
        // shownTabs before it can be compared with a tab number.
        if (visibleIndex < static_cast<int>(shownTabs.size()) &&
            shownTabs[visibleIndex] == kSpecial)
            OnTabActive(kSpecial);
    };
}

void EventsScene::OnEventEnded(EventId eventId) {
    if (refilling) return;
    if (std::find(refreshedForEnd.begin(), refreshedForEnd.end(), eventId) != refreshedForEnd.end())
        return;
    // Noted before the refresh, so an event that is still listed afterwards and reports its end
    // again is stopped by the search above.
    refreshedForEnd.push_back(eventId);
    Engine::LogInfo(Engine::LogChannel::Events, "event {} has ended", Engine::EnumName(eventId));
    Refresh();
}

void EventsScene::OnActive(std::shared_ptr<Data> data) {
    // Remembers whether this call raised the flag. The OnTabActive call below finds it already set
    // and leaves it, so it stays up until the whole showing is done.
    const bool outer = !refilling;
    refilling = true;
    const User* save = GameData::TrySave();
    events = save ? save->events : Engine::Ref<EventsListData>{};
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    IsAsyncComplete = true;
    // Has to come before SelectTab, which looks up the tab's position in the shownTabs built here.
    CheckActiveTogle();
    Controller::OnActive(std::move(data));
    // Refresh passes through here as well, so it also goes back to the first visible tab.
    SelectTab(FirstTab());
    if (outer) refilling = false;
    // Started without waiting, so the hub is usable before the server answers.
    StartRoutine(RefreshTrainingCamp());
}

void EventsScene::OnTopView() {
    Controller::OnTopView();
    CheckActiveTogle();
    panelEventList->RefreshRedot();
}

void EventsScene::CheckActiveTogle() {
    ReddotManager& badges = ReddotManager::Instance();
    // Done before the loop reads the badges of the tabs.
    badges.CheckReddot(ReddotName::Event);
    // Both arrays are indexed by the Tab values, so their order must match the enum.
    Engine::Node* tabs[kTabCount] = {tabNewbie.Ptr().get(), tabDaily.Ptr().get(),
                                     tabAdventure.Ptr().get(), tabSevenDays.Ptr().get(),
                                     tabSpecial.Ptr().get()};
    Engine::Badge* dots[kTabCount] = {dotNewbie.Ptr().get(), dotDaily.Ptr().get(),
                                      dotAdventure.Ptr().get(), dotSevenDays.Ptr().get(),
                                      dotSpecial.Ptr().get()};
    // With newbie, adventure and special visible this becomes {0, 2, 4}: position 1 in the strip
    // is tab 2.
    shownTabs.clear();
    for (int tab = 0; tab < kTabCount; ++tab) {
        const bool visible = TabVisible(tab);
        tabs[tab]->SetActive(visible);
        if (visible) shownTabs.push_back(tab);
        // A tab without events is hidden, and nothing worked out its badge.
        dots[tab]->SetVisible(visible && badges.HaveReddot(BadgeOfTab(tab)));
    }
}

// Takes a tab number, not a strip position. A tab that isn't shown puts the strip on position 0,
// while OnTabActive still receives the number asked for.
void EventsScene::SelectTab(int index) {
    int visibleIndex = 0;
    for (size_t i = 0; i < shownTabs.size(); ++i)
        if (shownTabs[i] == index) visibleIndex = static_cast<int>(i);
    // Silent, because a notification would reach OnTabChanged and activate a tab a second time.
    toggleTabs->SelectWithoutNotify(visibleIndex);
    OnTabActive(index);
}

// A position past the shown tabs falls back to the newbie tab.
void EventsScene::OnTabChanged(int visibleIndex) {
    const int tab =
        visibleIndex < static_cast<int>(shownTabs.size()) ? shownTabs[visibleIndex] : kNewbie;
    OnTabActive(tab);
}

void EventsScene::OnTabActive(int index) {
    if (index == kSpecial && selectedTab != kSpecial) {
        // The special tab lists nothing: the wheel opens over the hub, and the strip stays on
        // the tab whose list shows under it, so the player comes back to a list that agrees.
        StartRoutine(OpenFortuneWheel());
        // selectedTab still names the earlier tab here. With shownTabs {0, 2, 4} and adventure (2)
        // selected, the strip goes back to position 1.
        for (size_t i = 0; i < shownTabs.size(); ++i)
            if (shownTabs[i] == selectedTab) toggleTabs->SelectWithoutNotify(static_cast<int>(i));
        return;
    }
    selectedTab = index;
    switch (index) {
        case kNewbie:
        case kDaily:
        case kAdventure:
        case kSevenDays: {
            // Clears the flag just when this call set it: a tab tapped by the player raises and
            // lowers it here, while a fill inside OnActive leaves that to OnActive.
            const bool outer = !refilling;
            refilling = true;
            panelEventList->InitEventList(Listed(index), this);
            if (outer) refilling = false;
            break;
        }
        case kSpecial:
            StartRoutine(OpenFortuneWheel());
            break;
        default:
            Engine::LogWarning(Engine::LogChannel::Events, "Set up toggle please");
            panelEventList->InitEventList({}, this);
    }
}

// Ends in one of three ways: a toast naming the unlock condition, the wheel's screen, or a toast
// that the event is over. A wheel state without an end time leads to the last.
Engine::Task<> EventsScene::OpenFortuneWheel() {
    AnalyticManager::AnalyticsSelectContent("luckySpin", "luckySpin");
    const auto& held = EventLinks::Instance().fortuneWheel;
    const EventLinks::WheelState wheel = held ? held() : EventLinks::WheelState{};
    // The lock is tested before the time, so a locked wheel shows its unlock text even after its
    // end. Reaching the stage is enough: with an unlock stage of 30, a next stage of 29 is refused
    // and 30 passes.
    if (wheel.unlockStage && AreaManager::Instance().NextAreaStage() < *wheel.unlockStage) {
        ToastMessageController::Show(LocalizationUtilitites::GetUnlockText(*wheel.unlockStage));
        co_return;
    }
    if (wheel.endTime && TimeManager::Instance().AfterNow(*wheel.endTime)) {
        co_await OpenScene(std::string(kFortuneWheel), true, nullptr);
        co_return;
    }
    ToastMessageController::Show(MenuTexts::Tr("STRING_EVENT_HAS_END"));
}

// The arguments are taken by value because the coroutine can outlive the caller's temporaries
// while it waits.
Engine::Task<> EventsScene::OpenScene(std::string sceneName, bool fullScene,
                                      std::shared_ptr<Data> data) {
    co_await SceneManager::Instance().AsyncView(std::move(sceneName), fullScene, std::move(data),
                                                true);
    // Played after the view has been awaited, so an opening that throws makes no sound.
    PlayUiSound(UiClipId::UI_pop);
}

// The training camp's record follows the server while the hub is open; a refusal keeps the old.
Engine::Task<> EventsScene::RefreshTrainingCamp() {
    if (!ServerManager::HasInstance()) co_return;
    try {
        ServerManager& server = ServerManager::Instance();
        const auto answer = co_await ModeRequests::UpdateTrainingCamp(EmptyModelRequest{});
        if (answer.Failed() || !answer.trainingCamp) co_return;
        // The save is looked up after the wait, not before, since it may have been replaced or be
        // gone by the time the answer arrives.
        if (User* save = server.SaveData.TryGet()) save->trainingCamp = answer.trainingCamp;
    } catch (const Engine::TaskCanceled&) {
        // Cancellation is passed on, so a stopped routine isn't logged as a failed refresh.
        throw;
    } catch (const std::exception& failure) {
        // Other failures end here: the refresh is optional, and the hub goes on with the record it
        // has.
        Engine::LogWarning(Engine::LogChannel::Events, "training camp not refreshed: {}",
                           failure.what());
    }
}

}  // namespace Velkar
