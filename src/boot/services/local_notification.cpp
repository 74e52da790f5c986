/*
 * Schedules device reminders when the game is paused and clears them when it resumes. Start
 * creates the single component, and the service's callback registers the channel; until that
 * succeeds OnPause does nothing. A pause parses the config table, works out the fire times, gives
 * each a text and hands the result to the service. Planning counts in local seconds, which are
 * unix seconds plus the zone offset, and OnPause turns them back into unix time only at the end.
 */
#include "boot/services/local_notification.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "platform/services/local_notifications.h"
#include "records/boot/ads_config.h"
#include "records/core/config_all.h"
#include "services/locale/localization_manager.h"

namespace Velkar {
namespace {

constexpr std::int64_t kDaySeconds = 86'400;
constexpr std::int64_t kWeekDays = 7;
// 1970-01-01 was a Thursday.
constexpr std::int64_t kEpochWeekday = 4;
InternalOsNotification* instance = nullptr;

// Splits at semicolons. "1;;3" gives an empty middle part, which the number readers reject, while
// the trailing semicolon of "1;" adds no part. The views point into the caller's text, which must
// outlive them.
std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const auto at = text.find(';');
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

float Number(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end as well as the error refuses leftovers, so "8h" throws instead of reading
    // as 8.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("not a number: " + std::string(text));
    }
    return value;
}

int WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument("not a whole number: " + std::string(text));
    }
    return value;
}

// Rounds down where plain division rounds towards zero: -1 over 86400 gives -1, not 0, so a moment
// before 1970 falls in the day it belongs to.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::int64_t LocalNow() {
    const std::time_t now = static_cast<std::time_t>(GameData::DeviceUnixSecondsNow());
    std::tm local{};
    localtime_r(&now, &local);
    // In a zone two hours ahead of UTC, unix second 0 becomes 7200.
    return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

}  // namespace

NotificationConstantParsed NotificationConstantParsed::Parse(const NotificationConstant& record) {
    NotificationConstantParsed parsed;
    parsed.amountLocalPushNotification = record.amountLocalPushNotification;
    for (const auto day : Parts(record.daysOfWeek)) {
        // The table counts weekdays from 1 and the code from 0, so 1 becomes Sunday and 7 becomes
        // 6, Saturday.
        parsed.daysOfWeek.push_back(WholeNumber(day) - 1);
    }
    // Hours become seconds in single precision, truncated, as the table's readers do.
    for (const auto hours : Parts(record.hoursOfDay)) {
        // For example, "8.5" becomes 30600 seconds after midnight.
        parsed.hoursOfDay.push_back(static_cast<std::int64_t>(Number(hours) * 3600.0f));
    }
    for (const auto hours : Parts(record.afterHours)) {
        parsed.afterHours.push_back(static_cast<std::int64_t>(Number(hours) * 3600.0f));
    }
    return parsed;
}

// Creates the component on first use; while it exists, later calls return it and ignore their
// argument. The static pointer does not own it: the persistent scene keeps the node, and
// OnObjectDestroyed clears the pointer.
InternalOsNotification* InternalOsNotification::Start(Platform::LocalNotifications* service) {
    if (instance) return instance;
    auto node = std::make_shared<Engine::Node>("InternalOsNotification");
    auto holder = node->Add<InternalOsNotification>();
    Engine::SceneLoader::Current().PersistentScene().Root()->AddChild(node);
    instance = holder.get();
    instance->service = service;
    if (service) {
        // The service may answer after the component is gone, so the callback must not keep a
        // plain pointer to it.
        std::weak_ptr<InternalOsNotification> weak = holder;
        service->Init([weak](bool ready) {
            const auto self = weak.lock();
            if (!self || !ready || !self->service) return;
            self->isReady = self->service->RegisterChannel(
                std::string(kChannelId), "Default Game Channel", "Generic notifications");
        });
    }
    return instance;
}

InternalOsNotification* InternalOsNotification::TryInstance() {
    return instance;
}

void InternalOsNotification::OnObjectDestroyed() {
    if (instance == this) instance = nullptr;
    Component::OnObjectDestroyed();
}

// Example: local second 0 is a Thursday, weekday 4, at midnight. For weekday 1 the distance is (1
// - 4 + 7) % 7 = 4 days, so the result is 4 * 86400 = 345600, the midnight of that Monday. The
// caller adds the time of day itself.
std::int64_t InternalOsNotification::GetNextWeekday(std::int64_t startLocal, int weekday,
                                                    std::int64_t secondsOfDay) {
    const std::int64_t day = FloorDiv(startLocal, kDaySeconds);
    // The remainder of a negative number is negative in C++, so 7 is added and the remainder taken
    // again to stay within 0 to 6.
    const std::int64_t startWeekday = ((day + kEpochWeekday) % kWeekDays + kWeekDays) % kWeekDays;
    std::int64_t days = ((weekday - startWeekday) % kWeekDays + kWeekDays) % kWeekDays;
    const std::int64_t timeOfDay = startLocal - day * kDaySeconds;
    // A slot at exactly the current second counts as past and moves a week on.
    if (days == 0 && timeOfDay >= secondsOfDay) days = kWeekDays;
    return (day + days) * kDaySeconds;
}

std::vector<std::int64_t> InternalOsNotification::FireTimes(const NotificationConstantParsed& table,
                                                            std::int64_t nowLocal) {
    std::vector<std::int64_t> times;
    for (const int weekday : table.daysOfWeek) {
        for (const std::int64_t seconds : table.hoursOfDay) {
            times.push_back(GetNextWeekday(nowLocal, weekday, seconds) + seconds);
        }
    }
    for (const std::int64_t delay : table.afterHours) times.push_back(nowLocal + delay);
    // The order matters to Plan, which avoids repeating a text between neighbours in this list;
    // sorted, those neighbours are reminders that follow each other in time.
    std::sort(times.begin(), times.end());
    return times;
}

int InternalOsNotification::GetNextText(int amount, int& lastIndex, std::mt19937& random) {
    // Both ends are included, so an amount of 3 draws 1, 2 or 3. With an amount of 1 the redraw is
    // skipped, since it could never find another number.
    std::uniform_int_distribution<int> draw(1, std::max(amount, 1));
    int index = draw(random);
    while (amount > 1 && index == lastIndex) index = draw(random);
    lastIndex = index;
    return index;
}

std::vector<NotificationData> InternalOsNotification::Plan(const NotificationConstant& table,
                                                           std::int64_t nowLocal) {
    std::vector<NotificationData> plan;
    if (table.amountLocalPushNotification < 1) return plan;
    const NotificationConstantParsed parsed = NotificationConstantParsed::Parse(table);
    // No text has number 0, so the first draw is unrestricted.
    int lastIndex = 0;
    for (const std::int64_t fire : FireTimes(parsed, nowLocal)) {
        const int text = GetNextText(parsed.amountLocalPushNotification, lastIndex, random);
        plan.push_back(
            {.Title = std::string(kTitle),
             .Body = GetLocalizedString(Engine::FormatText("STRING_LOCAL_NOTIFICATION_{0}", text)),
             .fireLocal = fire});
    }
    return plan;
}

void InternalOsNotification::OnPause(bool paused) {
    if (!service || !isReady) return;
    if (!paused) {
        service->CancelAllScheduled();
        service->RemoveAllDisplayed();
        return;
    }
    const ConfigAll* config = GameData::TryConfig();
    if (!config || !config->NotificationConstant) return;
    std::vector<NotificationData> plan;
    try {
        plan = Plan(*config->NotificationConstant, LocalNow());
    } catch (const std::exception& error) {
        // One unreadable number drops all reminders of this pause, not just its own slot.
        Engine::LogWarning(Engine::LogChannel::Platform, "the reminders table: {}", error.what());
        return;
    }
    // The offset in force at the pause is applied to every reminder: with 7200, local second 34200
    // becomes unix second 27000.
    const std::int64_t offset = LocalNow() - GameData::DeviceUnixSecondsNow();
    for (const NotificationData& data : plan) {
        Platform::LocalNotification notification;
        notification.channelId = std::string(kChannelId);
        notification.title = data.Title;
        notification.body = data.Body;
        notification.smallIcon = "icon_0";
        notification.largeIcon = "icon_1";
        notification.fireTime =
            std::chrono::system_clock::time_point(std::chrono::seconds(data.fireLocal - offset));
        service->Schedule(std::move(notification));
    }
}

}  // namespace Velkar
