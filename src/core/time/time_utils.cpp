/*
 * Converts between Unix milliseconds, 100 ns ticks and calendar times, and answers schedule
 * questions against the server clock. Time checks draw their present moment from one helper, which
 * adds the server's zone offset on request; calendar work then floors to days and uses chrono's
 * weekday and month arithmetic. The time scale lives in one process-wide set of factors: a setter
 * stores its factor and pushes the product to the current loop, so a loop must exist by then.
 */
#include "core/time/time_utils.h"

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/values/number.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/compact_text.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"

namespace Velkar::Utilities {

namespace {

constexpr std::int64_t ticksPerMs = 10'000;
constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;

struct Factors {
    float gamePlay = 1;
    float cinematic = 1;
    float debug = 1;
};

Factors& TimeFactors() {
    static Factors factors;
    return factors;
}

// With the zone applied, the result is no longer a true Unix time: it is shifted so that reading
// it as UTC gives the server's local calendar.
std::int64_t ServerNowMs(bool applyTimeZone) {
    return GameData::ServerUnixMsNow() + (applyTimeZone ? GameData::ServerZoneOffsetMs() : 0);
}

// The callback is taken by value so that it lives in the coroutine across the waits. A count of 0
// or less waits for no frame.
Engine::Task<> RunAfterFrames(int frame, std::function<void()> callback) {
    for (int i = 0; i < frame; ++i) co_await Engine::NextFrame();
    try {
        callback();
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::General, "a delayed call failed: {}", error.what());
    }
}

}  // namespace

std::int64_t FromUnixMsToTick(std::int64_t unixTimeStamp) {
    return unixTimeStamp * ticksPerMs + unixEpochTicks;
}

double SubDateTime(std::int64_t unixTimeStamp, bool applyTimeZone) {
    return static_cast<double>(ServerNowMs(applyTimeZone) - unixTimeStamp) / 1000.0;
}

DateTime JavaTimeStampToDateTime(double javaTimeStamp) {
    return DateTime(std::chrono::milliseconds(static_cast<std::int64_t>(javaTimeStamp)));
}

DateTime GetNextWeekday(DateTime start, std::chrono::weekday day) {
    const std::chrono::weekday today{std::chrono::floor<std::chrono::days>(start)};
    // Weekday subtraction wraps modulo 7, so the result is 0 to 6: from Wednesday to Monday it is
    // 5. The time of day of the start is kept.
    auto ahead = (day - today).count();
    if (ahead == 0) ahead = 7;
    return start + std::chrono::days(ahead);
}

DateTime GetFirstNextMonth(DateTime date) {
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(date)};
    // Adding to a year and month carries into the next year, and leaving the day out avoids an
    // invalid date such as 31 February.
    const auto next = std::chrono::year_month{ymd.year(), ymd.month()} + std::chrono::months(1);
    return DateTime(std::chrono::sys_days(next / std::chrono::day(1)));
}

std::string UnixTimeToStringTypeOne(std::int64_t seconds) {
    constexpr std::int64_t minute = 60;
    constexpr std::int64_t hour = 3'600;
    constexpr std::int64_t day = 86'400;
    // Days run up to this limit, which lies above the average month, so the month count starts at
    // 1 and not 0: 2,678,399 s gives 30d and 2,678,400 s gives 1mo.
    constexpr std::int64_t monthLimit = 2'678'400;  // 31 days
    constexpr std::int64_t month = 2'628'000;       // a twelfth of a year
    constexpr std::int64_t year = 31'536'000;
    if (seconds < 0) return "";
    if (seconds < minute) return fmt::format("{}s", seconds);
    if (seconds < hour) return fmt::format("{}m", seconds / minute);
    if (seconds < day) return fmt::format("{}h", seconds / hour);
    if (seconds < monthLimit) return fmt::format("{}d", seconds / day);
    if (seconds < year) return fmt::format("{}mo", seconds / month);
    return fmt::format("{}y", seconds / year);
}

bool SeasonPvPAvailable() {
    const auto* save = GameData::TrySave();
    if (!save || !save->pvp) return false;
    const std::int64_t now = FromUnixMsToTick(ServerNowMs(false));
    return FromUnixMsToTick(save->pvp->timeStartSeason) < now &&
           now < FromUnixMsToTick(save->pvp->timeEndSeason);
}

bool CheckCorrectTowerBattle(std::string_view towerType) {
    const auto* row = GameData::Config().OpenTowerConfigRef.Find(std::string(towerType));
    if (!row) return false;
    // The zone is applied so that the weekday changes at the server's midnight.
    const DateTime now{std::chrono::milliseconds(ServerNowMs(true))};
    // Counts from 0 for Sunday to 6 for Saturday, so a day list of 1;3 opens on Monday and
    // Wednesday.
    const auto today =
        std::chrono::weekday{std::chrono::floor<std::chrono::days>(now)}.c_encoding();
    const std::string days = (*row)->dayOpen;
    for (const auto piece : CompactText::Split(days, ";")) {
        const auto number = Engine::ParseInt32(piece);
        if (!number) return false;
        if (static_cast<unsigned>(*number) == today) return true;
    }
    return false;
}

void SetFinalTimeScale() {
    const Factors& factors = TimeFactors();
    Engine::Loop::Current().Time().SetTimeScale(factors.gamePlay * factors.cinematic *
                                                factors.debug);
}

void ResetTimeScaleFactors() {
    TimeFactors() = Factors{};
}

void SetTimeScaleGamePlay(float timeScale) {
    TimeFactors().gamePlay = timeScale;
    SetFinalTimeScale();
}

void SetTimeScaleCinematic(float timeScale) {
    TimeFactors().cinematic = timeScale;
    SetFinalTimeScale();
}

void SetTimeScaleDebug(float timeScale) {
    TimeFactors().debug = timeScale;
    SetFinalTimeScale();
}

float GetTimeScaleDebug() {
    return TimeFactors().debug;
}

void DelayFrame(int frame, std::function<void()> callback) {
    // Nobody awaits this task, which is why the coroutine catches and logs the callback's error
    // itself.
    RunAfterFrames(frame, std::move(callback));
}

Engine::Task<> DelayInBackground(int miliseconds) {
    co_await Engine::Delay(miliseconds);
}

}  // namespace Velkar::Utilities
