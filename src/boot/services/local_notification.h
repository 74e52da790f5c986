// Reminders the device shows while the game is in the background, scheduled from the server's
// notification table at every pause and cleared at every return.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/values/chance.h"

namespace Velkar::Platform {
class LocalNotifications;
}

namespace Velkar {

struct NotificationConstant;

// The table in its parsed form: weekdays (Sunday 0), times of day and delays in seconds.
struct NotificationConstantParsed {
    int amountLocalPushNotification = 0;
    std::vector<int> daysOfWeek;
    std::vector<std::int64_t> hoursOfDay;
    std::vector<std::int64_t> afterHours;

    // Throws std::invalid_argument for a number that does not read.
    static NotificationConstantParsed Parse(const NotificationConstant& record);
};

// One reminder to schedule; `fireLocal` is seconds of the device's local clock since 1970.
struct NotificationData {
    std::string Title;
    std::string Body;
    std::int64_t fireLocal = 0;
};

// Whole-run component on the persistent scene.
class InternalOsNotification : public Engine::Component {
public:
    static constexpr std::string_view kChannelId = "game_channel0";
    static constexpr std::string_view kTitle = "Drumvale";

    static InternalOsNotification* Start(Platform::LocalNotifications* service);
    static InternalOsNotification* TryInstance();

    // The day (local midnight, in local seconds) of the next slot at `secondsOfDay` on
    // `weekday` from `startLocal`: today when that time is still ahead, else a week on.
    static std::int64_t GetNextWeekday(std::int64_t startLocal, int weekday,
                                       std::int64_t secondsOfDay);
    // Every fire time of one pause, earliest first.
    static std::vector<std::int64_t> FireTimes(const NotificationConstantParsed& table,
                                               std::int64_t nowLocal);
    // A text number from 1 to `amount`, never `lastIndex` again when there is a choice.
    static int GetNextText(int amount, int& lastIndex, std::mt19937& random);
    // What a pause schedules at `nowLocal`.
    std::vector<NotificationData> Plan(const NotificationConstant& table, std::int64_t nowLocal);

    void OnPause(bool paused) override;
    bool IsReady() const { return isReady; }

protected:
    void OnObjectDestroyed() override;

private:
    Platform::LocalNotifications* service = nullptr;
    bool isReady = false;
    std::mt19937 random{Engine::NewRandomSeed()};
};

}  // namespace Velkar
