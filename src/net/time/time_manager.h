// The client's clock of the game server, and the daily refresh of the player record.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "engine/object/object.h"
#include "engine/object/signal.h"
#include "engine/task/task.h"

namespace Velkar {

struct RefreshTimeResponse;
class ServerManager;

// Server now is a server time taken at one moment plus the device's real time since then; the
// device's own clock is never trusted for game rules. Three forms: the server's UTC, the
// server's time zone and the guild server. The first instance is `Instance` for the whole run.
class TimeManager : public Engine::Object {
public:
    static constexpr std::int64_t ONE_DAY = 86'400'000;
    static constexpr std::int64_t kOneWeek = 7 * ONE_DAY;
    // Ticks are 100 ns counted from 0001-01-01 00:00.
    static constexpr std::int64_t kTicksPerMs = 10'000;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // The first instance becomes `Instance`; a later one destroys itself at once.
    static std::shared_ptr<TimeManager> Create();
    static TimeManager& Instance();
    static bool HasInstance();

    static std::int64_t UnixMsToTicks(std::int64_t ms) {
        return ms * kTicksPerMs + kUnixEpochTicks;
    }

    std::int64_t GetUnixUtcNow(bool localTime = false) const;
    std::int64_t GetTickUtcNow(bool localTime = false) const;
    std::int64_t GetUnixUtcGuildNow() const;
    std::int64_t GetTickUtcGuildNow() const;
    void SetUnixUtcGuild(std::int64_t now);

    bool BeforeNow(std::int64_t miliseconds) const;
    bool AfterNow(std::int64_t miliseconds) const;
    // Also gives the time left until the moment (negative when it has passed).
    bool AfterNow(std::int64_t miliseconds, std::chrono::milliseconds& timeSpan) const;
    bool BeforeGuildNow(std::int64_t miliseconds) const;

    std::int64_t GetUnixUtcBeginNextDay(int days, bool localTime = false) const;
    std::int64_t GetUnixUtcBeginNextWeek(int weeks, bool localTime = false) const;
    std::int64_t GetUnixUtcBeginNextMonth(int months, bool localTime = false) const;
    std::int64_t GetUnixUtcRemainUntilDay(int days, bool localTime = false) const;
    static std::int64_t CalculateTimeAfterDays(std::int64_t miiseconds, int days) {
        return miiseconds + days * ONE_DAY;
    }
    static std::int64_t UnixUtcDays(int day) { return day * ONE_DAY; }
    // The device-local calendar time of a Unix time.
    static std::tm UnixTimeSecondsToDateTime(std::int64_t unixTime);
    static std::tm UnixTimeMiliSecondsToDateTime(std::int64_t unixTime);

    void ResetData() { first = true; }
    // The daily refresh: runs when the server day changed, on the first call after
    // `ResetData`, or when forced. Yields the error text, empty when nothing failed. A call
    // made while a refresh of the same session runs waits for it and shares its outcome; one
    // that a restart left running ends quietly and holds no later session up.
    Engine::Task<std::string> CheckRefreshTime(bool force = false);
    // Applies the day's sections to the player record; sections the answer lacks are kept.
    void BindData(const RefreshTimeResponse& refreshTimeResponse);

    // Sets the clock from a server answer (Unix ms, UTC and the server's time zone).
    void Synchronise(std::int64_t now, std::int64_t nowByTimezone);

    bool IsRefreshing() const { return refreshing; }
    std::int64_t NextTimeReset() const { return nextTimeReset; }

    // Raised after the day's new sections were applied.
    Engine::Signal<> OnResetNewDay;

protected:
    void OnObjectDestroyed() override;

private:
    // Seconds of real time since the game started.
    static double RealSeconds();
    Engine::Task<std::string> RunRefresh(std::uint64_t session);

    std::int64_t utcNowStartTimeUnixTime = 0;
    std::int64_t utcNowStartTimeByTimeZoneUnixTime = 0;
    std::int64_t utcGuildNowStartTimeUnixTime = 0;
    std::int64_t nextTimeReset = -1;
    bool first = true;
    bool refreshing = false;
    // The running refresh: its number, and the session that started it.
    std::uint64_t refreshRun = 0;
    std::uint64_t refreshSession = 0;
    std::string lastOutcome;
};

}  // namespace Velkar
