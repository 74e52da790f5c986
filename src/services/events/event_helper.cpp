/*
 * Runs event countdowns against the server or guild clock and answers questions about events from
 * the save and configuration. Each countdown method wraps its own way of writing the text in a
 * closure and passes it to Countdown, which adds the end test and leaves the repetition to
 * RunCountdown. Event lookups go through getEventUnitByEventId, which takes the first match. Times
 * are in milliseconds, and a missing save or configuration gives an empty list or false, not an
 * error.
 */
#include "services/events/event_helper.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/shop/bundle_config.h"
#include "screens/common/screen_texts.h"
#include "services/events/idle_chest_event_manager.h"
#include "widgets/texts/end_countdown.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

// 64 bits wide, because day counts are multiplied by it: 30 days make 2,592,000,000, more than a
// 32-bit int holds.
constexpr std::int64_t kOneDayMs = 86'400'000;
// Measures a countdown text on one line.
constexpr float kUnboundedWidth = 1e6f;

User* Save() {
    return GameData::TrySave();
}

const ConfigAll* Config() {
    return GameData::TryConfig();
}

// The guild clock is used only when a TimeManager exists; otherwise the server clock stands in.
// The end moment itself already counts as ended.
bool Ended(std::int64_t endTime, bool guild = false) {
    const std::int64_t now = guild && TimeManager::HasInstance()
                                 ? TimeManager::Instance().GetUnixUtcGuildNow()
                                 : EventHelper::ServerNow();
    return now >= endTime;
}

// The event countdowns on the server clock, or on the guild's.
Engine::Task<> Countdown(std::int64_t endTime, bool guild, std::function<void()> write,
                         std::function<void()> timeUpAction) {
    co_await RunCountdown([endTime, guild] { return Ended(endTime, guild); }, std::move(write),
                          std::move(timeUpAction));
}

// The upper-cased id name becomes part of the text keys, as ArenaReward becomes ARENAREWARD, so
// renaming an event id changes which texts are looked up.
std::string EventStem(EventId eventId) {
    std::string stem(Engine::EnumName(eventId));
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return stem;
}

}  // namespace

std::int64_t EventHelper::ServerNow() {
    return EndCountdown::ServerNow();
}

const std::vector<Engine::Ref<EventUnit>>& EventHelper::SavedEvents() {
    // Static, because the method returns a reference and an empty local list would be gone by
    // then. Otherwise the reference points into the save and is good only as long as that list
    // lives.
    static const std::vector<Engine::Ref<EventUnit>> none;
    User* save = Save();
    if (save == nullptr || !save->events) return none;
    return save->events->eventList;
}

// Parameters are taken by value and copied into the closure because the routine goes on after the
// caller's statement has ended; references to the caller's strings could dangle. The shared
// pointer keeps the label alive as long as the routine holds it.
Engine::Task<> EventHelper::CountdownTimer(std::int64_t endTime, LabelPtr endInText,
                                           Action timeUpAction, std::string color,
                                           std::string localizeKey) {
    co_await Countdown(
        endTime, false,
        [endTime, endInText, color, localizeKey] {
            TextLabelUtilities::SetEndIn(*endInText, endTime, color, localizeKey);
        },
        std::move(timeUpAction));
}

Engine::Task<> EventHelper::CountdownGuildTimer(std::int64_t endTime, LabelPtr endInText,
                                                Action timeUpAction, std::string color) {
    // The true flag and the guild writer belong together: the end test and the text should follow
    // the same clock.
    co_await Countdown(
        endTime, true,
        [endTime, endInText, color] {
            TextLabelUtilities::SetEndInGuild(*endInText, endTime, color);
        },
        std::move(timeUpAction));
}

Engine::Task<> EventHelper::CountdownTimerForArriveIn(std::int64_t endTime, LabelPtr endInText,
                                                      Action timeUpAction, std::string color) {
    co_await Countdown(
        endTime, false,
        [endTime, endInText, color] {
            TextLabelUtilities::SetArriveIn(*endInText, endTime, color);
        },
        std::move(timeUpAction));
}

Engine::Task<> EventHelper::RefreshTimer(std::int64_t refreshTime, LabelPtr refreshText,
                                         Action action) {
    co_await Countdown(
        refreshTime, false,
        [refreshTime, refreshText] {
            TextLabelUtilities::SetResetInFormat2(*refreshText, refreshTime, "STRING_RESET_COUNT");
        },
        std::move(action));
}

Engine::Task<> EventHelper::RefreshTimerFormat3(std::int64_t refreshTime, LabelPtr refreshText,
                                                Action action) {
    co_await Countdown(
        refreshTime, false,
        [refreshTime, refreshText] {
            TextLabelUtilities::SetResetInFormat3(*refreshText, refreshTime, "STRING_RESET_COUNT");
        },
        std::move(action));
}

// Works without a background too: a null node or one without a RectTransform just gets the text
// written.
Engine::Task<> EventHelper::CountdownTimerWithBackground(std::int64_t endTime, LabelPtr endInText,
                                                         std::shared_ptr<Engine::Node> imgEndsIn,
                                                         Action timeUpAction) {
    co_await Countdown(
        endTime, false,
        [endTime, endInText, imgEndsIn] {
            TextLabelUtilities::SetEndIn(*endInText, endTime, {}, "STRING_END_COUNT");
            auto background = imgEndsIn ? imgEndsIn->Get<Engine::RectTransform>() : nullptr;
            if (background == nullptr) return;
            // Measured after the text is written, so the background follows the current wording. A
            // text 150 wide gives a background of 230.
            const glm::vec2 natural = endInText->NaturalSize(kUnboundedWidth);
            background->SetWidth(natural.x + offsetResetBackground);
        },
        std::move(timeUpAction));
}

bool EventHelper::CheckEventTime(EventId eventId) {
    const Engine::Ref<EventUnit> unit = getEventUnitByEventId(SavedEvents(), eventId);
    // Only the first unit with this id is looked at; a later one that is still running does not
    // count.
    if (!unit || unit->endTime == 0) return false;
    return unit->endTime > ServerNow();
}

void EventHelper::SetEventTitleAndDesc(EventId eventId, Engine::Label& txtTile,
                                       Engine::Label* txt_description1,
                                       Engine::Label* txt_description2,
                                       std::optional<int> multipleReward) {
    const std::string stem = EventStem(eventId);
    const std::string titleKey = "STRING_EVENT_TITLE_" + stem;
    // Only these two titles carry a multiple; any other event gets its plain title and its
    // description labels stay untouched.
    if (eventId != EventId::IdleChestReward && eventId != EventId::ArenaReward) {
        txtTile.SetText(ScreenTexts::Tr(titleKey));
        return;
    }
    int multiple = 0;
    if (eventId == EventId::ArenaReward) {
        // Without a save or its pvp part the multiple stays 0, and the title is still written.
        if (User* save = Save(); save != nullptr && save->pvp) multiple = save->pvp->multipleReward;
    } else {
        multiple = IdleChestEventManager::CurrentMultiple();
    }
    txtTile.SetText(Engine::FormatText(ScreenTexts::Tr(titleKey), multiple));
    // The title shows the current multiple, while the descriptions use the one the caller passed.
    // If either label or that value is missing, neither description is written.
    if (txt_description1 == nullptr || txt_description2 == nullptr || !multipleReward) return;
    txt_description1->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_EVENT_DES1_" + stem), *multipleReward));
    txt_description2->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_EVENT_DES2_" + stem), *multipleReward));
}

bool EventHelper::checkEventInList(const std::vector<Engine::Ref<EventUnit>>& listEvents,
                                   EventId eventId) {
    return static_cast<bool>(getEventUnitByEventId(listEvents, eventId));
}

Engine::Ref<EventUnit> EventHelper::getEventUnitByEventId(
    const std::vector<Engine::Ref<EventUnit>>& listEvents, EventId eventId) {
    // Empty entries are skipped, and an id that is not found gives an empty Ref, which
    // checkEventInList turns into false.
    for (const auto& unit : listEvents)
        if (unit && unit->eventId == eventId) return unit;
    return {};
}

void EventHelper::SetProgressBar(float fillAmount, Engine::Node& rect, bool isHorizontal) {
    // Fills by scaling one axis: 0.25 with isHorizontal set shows a quarter of the width. The
    // amount is not clamped, so a value above 1 stretches the node past its full size.
    rect.SetLocalScale(isHorizontal ? glm::vec3(fillAmount, 1, 0) : glm::vec3(1, fillAmount, 0));
}

bool EventHelper::CheckNewbieGiftPackAvailable() {
    const ConfigAll* config = Config();
    User* save = Save();
    if (config == nullptr || save == nullptr) return false;
    // Starts at -1 so that "no bundle found" differs from a bundle whose window is 0 days. Bundles
    // of 3 and 7 days give 7.
    int days = -1;
    for (const auto& row : config->IAPConfig)
        if (row && row->shop == ShopType::NewcomerGiftPack)
            days = std::max(days, row->endTimeNumber);
    // Without a newcomer bundle there is no window to show.
    if (days < 0) return false;
    // With 7 days the pack shows for 604,800,000 ms after the first log-in and is gone at exactly
    // that moment.
    return ServerNow() < save->firstLogin + days * kOneDayMs;
}

std::chrono::milliseconds EventHelper::GetEventTimeLeft(std::int64_t startTimeinMilliseconds,
                                                        int daysEnd) {
    // For a 2-day window, one hour after the start: 172,800,000 - 3,600,000 leaves 169,200,000 ms,
    // or 47 hours. The result is not cut off at zero.
    return std::chrono::milliseconds(startTimeinMilliseconds + daysEnd * kOneDayMs - ServerNow());
}

}  // namespace Velkar
