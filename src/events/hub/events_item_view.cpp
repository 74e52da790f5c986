/*
 * Fills the hub's banners and keeps their countdowns running. Init writes the title, picture, time
 * and badge, then restarts a routine that rewrites the time about once a second and reports to the
 * hub when the event has ended. Both banner kinds share the helpers for countdown and badge, and
 * differ in what eventUnit means: fixed by Init in a single banner, replaced by a tap on another
 * toggle in a group. Init must run before the time or badge can show anything, because both are
 * read from eventUnit.
 */
#include "events/hub/events_item_view.h"

#include <algorithm>

#include "core/progress/progress_utils.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/rect_transform.h"
#include "events/hub/events_scene.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr double kOneSecondMs = 1000;
// Wide enough that the countdown is measured as one unwrapped line.
constexpr float kUnboundedWidth = 1e6f;

// Writes an event's countdown into the label and sizes its plate; true once it has ended.
bool WriteCountdown(const EventUnit& unit, Engine::Label& label, Engine::Node& plate, float padding,
                    bool groupItem) {
    // An end time of 0 means the event has no end, so it gets a fixed text and the result stays
    // false.
    if (unit.endTime == 0) {
        label.SetText(MenuTexts::Tr("STRING_EVENT_UNLIMITED"));
    } else {
        // The same event can be worded differently by place: MysticalTreasure counts to its end on
        // its own banner, but to its reset as a group item.
        const bool ended =
            EventBanner::CountsToEnd(unit.eventId, groupItem)
                ? TextLabelUtilities::SetEndIn(label, unit.endTime, {}, "STRING_END_COUNT")
                : TextLabelUtilities::SetResetIn(label, unit.endTime, "STRING_RESET_COUNT");
        // Leaves before the resize, so an ended event keeps the plate width of its last running
        // text.
        if (ended) return true;
    }
    // The plate follows the text: a label 120 wide with a padding of 30 gives a plate 150 wide.
    if (auto rect = plate.Get<Engine::RectTransform>())
        rect->SetWidth(label.NaturalSize(kUnboundedWidth).x + padding);
    return false;
}

void ShowBadge(Engine::Badge& badge, ReddotName name) {
    // Unknown leaves the badge untouched rather than hiding it, so a caller that reuses a banner
    // has to hide the badge itself.
    if (name == ReddotName::Unknown) return;
    ReddotManager& badges = ReddotManager::Instance();
    // Checked before it is read, so the badge doesn't show the result of an earlier check.
    badges.CheckReddot(name);
    badge.SetVisible(badges.HaveReddot(name));
}

}  // namespace

namespace EventBanner {

// HeroTrial gives "banner_herotrial_" plus the current trial hero's id, or plain
// "banner_herotrial" when the suffix is turned off. Other events ignore the flag.
std::string SpriteOf(EventId eventId, bool heroTrialSuffix) {
    std::string name = "banner_" + Engine::ToLowerAscii(Engine::EnumName(eventId));
    if (heroTrialSuffix && (eventId == EventId::HeroTrial || eventId == EventId::HeroTrialBig))
        name += "_" + Utilities::GetHeroTrialId();
    return name;
}

// groupItem matters just for MysticalTreasure and ImmortalIsland. An event not named here counts
// to its reset, so a new event that should count to its end needs a case.
bool CountsToEnd(EventId eventId, bool groupItem) {
    switch (eventId) {
        case EventId::Consumption:
        case EventId::TrainingCamp:
        case EventId::TokensHunter:
        case EventId::IdleChestReward:
        case EventId::ArenaReward:
        case EventId::DeepBottomExplorer:
        case EventId::HeroTrial:
        case EventId::HeroTrialBig:
        case EventId::ChallengeWisdom:
            return true;
        case EventId::MysticalTreasure:
        case EventId::ImmortalIsland:
            return !groupItem;
        default:
            return false;
    }
}

}  // namespace EventBanner

// ---- One event ----

void EventsItemView::OnAwake() {
    btnClick->onClick = Call(&EventsItemView::OnClick);
}

// Before Init there is no event and nothing starts; Init then starts the routine itself if the
// banner is already active.
void EventsItemView::OnEnable() {
    if (eventUnit) StartRoutine(Countdown());
}

// Can be called again on a banner that showed another event. The unit must not be null, as it is
// read without a check.
void EventsItemView::Init(Engine::Ref<EventUnit> unit,
                          std::function<void(EventsItemView&)> onEventClickAction,
                          EventsScene* hub) {
    // Hidden first because an event whose badge name is Unknown would otherwise keep the dot of
    // the event shown before.
    eventRedDot->SetVisible(false);
    eventsScene = hub;
    eventUnit = unit;
    data = unit;
    onEventClick = std::move(onEventClickAction);
    EventHelper::SetEventTitleAndDesc(unit->eventId, *txtTile, nullptr, nullptr);
    imgbackground->SetSprite(EventBanner::SpriteOf(unit->eventId));
    // The result is dropped on purpose of order: the routine's first pass writes the time again
    // and does the reporting.
    SetTimeView();
    CheckReddot(unit->eventId);
    // Ends the countdown of a previous Init, so two routines never write to one label. An inactive
    // banner starts its routine later, in OnEnable.
    StopRoutines();
    if (IsActiveAndEnabled()) StartRoutine(Countdown());
}

bool EventsItemView::SetTimeView() {
    if (!eventUnit) return false;
    return WriteCountdown(*eventUnit, *txtTimeEnd, *img_reset_time, off_reset_time_bg, false);
}

// The first pass runs before any wait, so an event that is already over is reported without a
// second's delay. The routine ends after one report.
Engine::Task<> EventsItemView::Countdown() {
    // An event without end never runs out.
    if (!eventUnit || eventUnit->endTime == 0) co_return;
    for (;;) {
        if (SetTimeView()) {
            // The hub may refill its list inside this call, so the routine returns right after it
            // and touches nothing more of the banner.
            if (eventsScene) eventsScene->OnEventEnded(eventUnit->eventId);
            co_return;
        }
        co_await Engine::DelayRealtime(kOneSecondMs);
    }
}

void EventsItemView::CheckReddot(EventId eventId) {
    ShowBadge(*eventRedDot, ReddotUtil::GetReddotNameByEventId(eventId));
}

void EventsItemView::RefreshReddot() {
    if (eventUnit) CheckReddot(eventUnit->eventId);
}

void EventsItemView::OnClick() {
    if (onEventClick) onEventClick(*this);
}

// ---- A toggle of a group ----

void EventToggleChoose::OnAwake() {
    btnToggleTreasure->onClick = Call(&EventToggleChoose::OnClickButton);
}

// Leaves the toggle unselected; the group marks the selected one after all its toggles are filled.
void EventToggleChoose::InitItem(Engine::Ref<EventUnit> eventUnit,
                                 std::function<void(EventToggleChoose&)> onClick) {
    data = eventUnit;
    OnClick = std::move(onClick);
    EventHelper::SetEventTitleAndDesc(eventUnit->eventId, *txtTitle, nullptr, nullptr);
    // Toggle pictures never carry the trial hero's id: ArenaReward gives
    // "banner_arenareward_small".
    const std::string sprite = EventBanner::SpriteOf(eventUnit->eventId, false) + "_small";
    imgActive->SetSprite(sprite);
    imgInactive->SetSprite(sprite);
    ShowSelect(false);
    ShowRedot(true);
}

void EventToggleChoose::ShowSelect(bool isSelect) {
    obSelect->SetActive(isSelect);
    bgSelect->SetActive(isSelect);
}

void EventToggleChoose::ShowRedot(bool isOn) {
    Engine::LogInfo(Engine::LogChannel::Events, "reddot {}", isOn);
    // The badge is optional; a toggle without one just logs.
    if (reddot) reddot->SetVisible(isOn);
}

void EventToggleChoose::OnClickButton() {
    if (OnClick) OnClick(*this);
}

// ---- A group ----

void EventChooseItemView::OnAwake() {
    btnClick->onClick = Call(&EventChooseItemView::OnClick);
}

void EventChooseItemView::OnEnable() {
    if (eventUnit) StartRoutine(Countdown());
}

// The selected event has to be stored before the title and toggles are set, since both read
// eventUnit. It should be one of the listed records, or no toggle will show as selected.
void EventChooseItemView::Init(const EventChoose& listChoose, Engine::Ref<EventUnit> first,
                               std::function<void(EventChooseItemView&)> onEventClickAction,
                               EventsScene* hub) {
    eventsScene = hub;
    dataEventList = listChoose.eventList;
    onEventClick = std::move(onEventClickAction);
    eventUnit = first;
    SetEventTitle();
    imgbackground->SetSprite(EventBanner::SpriteOf(first->eventId, false));
    InitChooseItem();
    SetTimeView();
    CheckReddot(first->eventId);
    StopRoutines();
    if (IsActiveAndEnabled()) StartRoutine(Countdown());
}

void EventChooseItemView::InitChooseItem() {
    ContainerUtilities::UpdateContainer<EventToggleChoose, Engine::Ref<EventUnit>>(
        poolToggleChoose, eventToggleChoosePrefab.Ptr(),
        *eventToggleChoosePrefab->GetNode()->Parent(), dataEventList,
        [this](EventToggleChoose& toggle, const Engine::Ref<EventUnit>& unit) {
            toggle.InitItem(unit,
                            [this](EventToggleChoose& tapped) { OnClickToggleChoose(tapped); });
        });
    // Runs after the fill because InitItem clears each selection. Records are compared by
    // identity, not by event id.
    for (const auto& toggle : poolToggleChoose)
        if (toggle->data) toggle->ShowSelect(toggle->data.TryGet() == eventUnit.TryGet());
}

void EventChooseItemView::SetEventTitle() {
    EventHelper::SetEventTitleAndDesc(eventUnit->eventId, *txtTile, nullptr, nullptr);
}

// Passing true applies the group's wording, so ImmortalIsland counts to its reset here.
bool EventChooseItemView::SetTimeView() {
    if (!eventUnit) return false;
    return WriteCountdown(*eventUnit, *txtTimeEnd, *img_reset_time, off_reset_time_bg, true);
}

// Unlike the single banner, this tests eventUnit on each pass, because a tap during the wait can
// replace it.
Engine::Task<> EventChooseItemView::Countdown() {
    for (;;) {
        // The countdown follows whichever event is selected.
        if (!eventUnit || eventUnit->endTime == 0) co_return;
        if (SetTimeView()) {
            if (eventsScene) eventsScene->OnEventEnded(eventUnit->eventId);
            co_return;
        }
        co_await Engine::DelayRealtime(kOneSecondMs);
    }
}

// The group judges its badge from its own table: the registry's events, the immortal island
// left out.
ReddotName EventChooseItemView::BadgeOf(EventId eventId) {
    if (eventId == EventId::ImmortalIsland) return ReddotName::Unknown;
    return ReddotUtil::GetReddotNameByEventId(eventId);
}

void EventChooseItemView::CheckReddot(EventId eventId) {
    ShowBadge(*eventRedDot, BadgeOf(eventId));
}

// The first tap on a toggle selects and the second opens: with A selected, tapping B shows B's
// banner, and tapping B again calls onEventClick, whose handler finds B in eventUnit.
void EventChooseItemView::OnClickToggleChoose(EventToggleChoose& toggle) {
    if (!toggle.data) return;
    if (toggle.data.TryGet() == eventUnit.TryGet()) {
        if (onEventClick) onEventClick(*this);
        return;
    }
    eventUnit = toggle.data;
    refreshView();
}

// Redraws for the new eventUnit without rebuilding the toggles. The time is written here so it
// changes with the tap instead of at the routine's next pass.
void EventChooseItemView::refreshView() {
    SetEventTitle();
    imgbackground->SetSprite(EventBanner::SpriteOf(eventUnit->eventId, false));
    for (const auto& toggle : poolToggleChoose)
        if (toggle->data) toggle->ShowSelect(toggle->data.TryGet() == eventUnit.TryGet());
    SetTimeView();
    CheckReddot(eventUnit->eventId);
}

void EventChooseItemView::RefreshReddot() {
    if (eventUnit) CheckReddot(eventUnit->eventId);
}

// A tap on the banner itself acts like a tap on the selected toggle and leaves the selection
// alone.
void EventChooseItemView::OnClick() {
    if (onEventClick) onEventClick(*this);
}

}  // namespace Velkar
