/*
 * Keeps the game's notion of server time and runs the once-a-day refresh of the player record. A
 * clock reading is a stored base plus the real time since the game started, so Synchronise and
 * SetUnixUtcGuild store the server's time minus the real time already spent. CheckRefreshTime
 * decides whether a refresh is due and lets one run at a time per session; RunRefresh fetches the
 * day's sections, applies them through BindData, and synchronises the clock as its last step. A
 * restart can leave an old run behind, so session and run numbers decide whose result counts.
 */
#include "net/time/time_manager.h"

#include <cmath>

#include "core/restart/restart_teardown.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "net/request/link_api.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/net/server_records.h"

namespace Velkar {

using Engine::LogChannel;

namespace {

// Does not own the clock: whoever called Create must keep the returned pointer, or Instance starts
// to throw.
std::weak_ptr<TimeManager> instance;
// The clock that screens read as "server now", once it was synchronised.
const TimeManager* boundClock = nullptr;

// From the first synchronisation on, every screen's "server now" is this clock: the device's own
// clock and zone never decide a deadline or a daily reset.
void BindGameClock(const std::shared_ptr<TimeManager>& clock) {
    // Binding once is enough, since the functions below read the bases afresh on each call and so
    // follow later synchronisations.
    if (boundClock == clock.get()) return;
    boundClock = clock.get();
    // The functions outlive this call inside GameData, so they hold the clock weakly and answer 0
    // once it is gone.
    std::weak_ptr<TimeManager> weak = clock;
    GameData::SetServerClock(
        [weak] {
            const auto live = weak.lock();
            return live ? live->GetUnixUtcNow(false) : std::int64_t{0};
        },
        [weak] {
            // The second function gives the server zone's offset from UTC in milliseconds: a zone
            // seven hours ahead yields about 25,200,000.
            const auto live = weak.lock();
            return live ? live->GetUnixUtcNow(true) - live->GetUnixUtcNow(false) : std::int64_t{0};
        });
}

// The % operator takes the sign of the value, so a negative rest is lifted into 0 to divisor - 1:
// -1 by ONE_DAY gives 86,399,999. The divisor must be positive.
std::int64_t FloorMod(std::int64_t value, std::int64_t divisor) {
    const std::int64_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

std::tm LocalTimeOf(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm out{};
    localtime_r(&time, &out);
    return out;
}

}  // namespace

std::shared_ptr<TimeManager> TimeManager::Create() {
    auto created = Engine::Make<TimeManager>();
    // A second clock comes back to its caller already destroyed, and the registered one stays in
    // place.
    if (HasInstance()) {
        created->Destroy();
        return created;
    }
    instance = created;
    return created;
}

// The reference does not keep the clock alive; it is valid only while an owner still holds it.
TimeManager& TimeManager::Instance() {
    auto live = instance.lock();
    if (!live || live->IsDestroyed()) throw std::logic_error("TimeManager: no live instance");
    return *live;
}

bool TimeManager::HasInstance() {
    auto live = instance.lock();
    return live && !live->IsDestroyed();
}

// Clearing the flag releases calls that wait on a refresh. Only the bound clock unbinds the game's
// time, so the destruction of a duplicate in Create leaves the live clock connected.
void TimeManager::OnObjectDestroyed() {
    refreshing = false;
    if (boundClock == this) {
        GameData::SetServerClock({}, {});
        boundClock = nullptr;
    }
}

double TimeManager::RealSeconds() {
    return Engine::Loop::Current().Time().RealTimeMs() / 1000.0;
}

std::int64_t TimeManager::GetUnixUtcNow(bool localTime) const {
    const std::int64_t start =
        localTime ? utcNowStartTimeByTimeZoneUnixTime : utcNowStartTimeUnixTime;
    const float elapsedMs = static_cast<float>(RealSeconds()) * 1000.0f;
    return start + static_cast<std::int64_t>(std::trunc(elapsedMs));
}

std::int64_t TimeManager::GetTickUtcNow(bool localTime) const {
    const std::int64_t start =
        localTime ? utcNowStartTimeByTimeZoneUnixTime : utcNowStartTimeUnixTime;
    // A base of 0 means this form was not synchronised yet; it is only logged, and the result is
    // then 1970 plus the elapsed time.
    if (start == 0) Engine::LogError(LogChannel::General, "Start Time unix = 0 ne");
    const auto elapsedMs = static_cast<std::int64_t>(std::llround(RealSeconds() * 1000.0));
    return UnixMsToTicks(start) + elapsedMs * kTicksPerMs;
}

std::int64_t TimeManager::GetUnixUtcGuildNow() const {
    const float elapsedMs = static_cast<float>(RealSeconds()) * 1000.0f;
    return utcGuildNowStartTimeUnixTime + static_cast<std::int64_t>(std::trunc(elapsedMs));
}

std::int64_t TimeManager::GetTickUtcGuildNow() const {
    if (utcGuildNowStartTimeUnixTime == 0)
        Engine::LogError(LogChannel::General, "Start Time unix = 0 ne");
    const auto elapsedMs = static_cast<std::int64_t>(std::llround(RealSeconds() * 1000.0));
    return UnixMsToTicks(utcGuildNowStartTimeUnixTime) + elapsedMs * kTicksPerMs;
}

void TimeManager::SetUnixUtcGuild(std::int64_t now) {
    // The guild base is separate, and Synchronise does not touch it. With 12 s of real time
    // elapsed, a now of 1,000,000 stores 988,000, and adding the 12,000 ms elapsed gives 1,000,000
    // again.
    utcGuildNowStartTimeUnixTime = now - static_cast<std::int64_t>(RealSeconds()) * 1000;
    Engine::LogDebug(LogChannel::General, "Set Guild Time = {}", now);
}

// The comparison is strict here and in AfterNow, so a moment equal to now is neither before nor
// after.
bool TimeManager::BeforeNow(std::int64_t miliseconds) const {
    return UnixMsToTicks(miliseconds) < GetTickUtcNow(false);
}

bool TimeManager::AfterNow(std::int64_t miliseconds) const {
    return UnixMsToTicks(miliseconds) > GetTickUtcNow(false);
}

bool TimeManager::AfterNow(std::int64_t miliseconds, std::chrono::milliseconds& timeSpan) const {
    // Now is read once so that the span and the answer describe the same instant.
    const std::int64_t now = GetTickUtcNow(false);
    timeSpan = std::chrono::milliseconds((UnixMsToTicks(miliseconds) - now) / kTicksPerMs);
    return UnixMsToTicks(miliseconds) > now;
}

bool TimeManager::BeforeGuildNow(std::int64_t miliseconds) const {
    return UnixMsToTicks(miliseconds) < GetTickUtcGuildNow();
}

// Zero days gives the start of the current day, one the next: t = 90,000,000 is 3,600,000 into its
// day, so one day ahead is 172,800,000. With localTime the result is on the server zone's scale
// and must be compared with GetUnixUtcNow(true), not through BeforeNow or AfterNow, which use UTC.
std::int64_t TimeManager::GetUnixUtcBeginNextDay(int days, bool localTime) const {
    const std::int64_t t = GetUnixUtcNow(localTime);
    return t - FloorMod(t, ONE_DAY) + days * ONE_DAY;
}

std::int64_t TimeManager::GetUnixUtcBeginNextWeek(int weeks, bool localTime) const {
    const std::int64_t t = GetUnixUtcNow(localTime);
    // Gives 0 to 6, the day within seven-day blocks counted from the Unix epoch, which fell on a
    // Thursday.
    const std::int64_t a = FloorMod(t, kOneWeek) / ONE_DAY;
    return t + weeks * kOneWeek + ((7 - a) % 7) * ONE_DAY;
}

std::int64_t TimeManager::GetUnixUtcBeginNextMonth(int months, bool localTime) const {
    const std::time_t t = static_cast<std::time_t>(GetUnixUtcNow(localTime) / 1000);
    std::tm utc{};
    gmtime_r(&t, &utc);
    const int total = utc.tm_mon + months;
    std::tm first{};
    // Division rounds toward zero, so a negative remainder takes one more year off. January (0)
    // with months = -1 gives total -1: the year drops by one and FloorMod makes the month 11,
    // December.
    first.tm_year = utc.tm_year + total / 12 - (total % 12 < 0 ? 1 : 0);
    first.tm_mon = FloorMod(total, 12);
    first.tm_mday = 1;
    first.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&first)) * 1000;
}

std::int64_t TimeManager::GetUnixUtcRemainUntilDay(int days, bool localTime) const {
    return days * ONE_DAY - FloorMod(GetUnixUtcNow(localTime), ONE_DAY);
}

std::tm TimeManager::UnixTimeSecondsToDateTime(std::int64_t unixTime) {
    return LocalTimeOf(unixTime);
}

std::tm TimeManager::UnixTimeMiliSecondsToDateTime(std::int64_t unixTime) {
    return LocalTimeOf(unixTime / 1000);
}

void TimeManager::Synchronise(std::int64_t now, std::int64_t nowByTimezone) {
    utcNowStartTimeByTimeZoneUnixTime =
        nowByTimezone - static_cast<std::int64_t>(RealSeconds()) * 1000;
    utcNowStartTimeUnixTime = now - static_cast<std::int64_t>(RealSeconds()) * 1000;
    // The next reset is the coming midnight in the server's zone: 90,000,000 has its day start at
    // 86,400,000, so the reset is 172,800,000, kept as ticks.
    const std::int64_t dayStart = nowByTimezone - FloorMod(nowByTimezone, ONE_DAY);
    nextTimeReset = UnixMsToTicks(dayStart + ONE_DAY);
    // Only the registered instance may become the clock that screens read.
    if (instance.lock().get() == this) BindGameClock(Self<TimeManager>());
}

Engine::Task<std::string> TimeManager::CheckRefreshTime(bool force) {
    // Until the first Synchronise nextTimeReset is -1, which no tick count falls below, so each
    // call goes on to refresh.
    if (!first && GetTickUtcNow(false) < nextTimeReset && !force) co_return std::string();
    // A refresh that a restart left running belongs to the session before: the new session
    // runs its own and never waits on that one, which ends quietly when its answer comes.
    const std::uint64_t session = Utilities::SessionNumber();
    if (refreshing && refreshSession == session) {
        // The run number is remembered because a newer session may start its own run while this
        // call waits; the flag alone would then hold it for the wrong refresh.
        const std::uint64_t awaited = refreshRun;
        co_await Engine::WaitUntil(
            [this, awaited] { return !refreshing || refreshRun != awaited; });
        // Must come before lastOutcome is read, which may by now belong to another session's run.
        Utilities::EndIfSessionOver(session);
        co_return lastOutcome;
    }
    first = false;
    // Set before the first await, so that a call arriving during the requests finds the run and
    // joins it.
    refreshing = true;
    refreshSession = session;
    const std::uint64_t run = ++refreshRun;
    lastOutcome.clear();
    // Only the latest run speaks for the refresh: a stale one leaves the flags to it.
    const auto end = [this, run](std::string outcome) {
        if (run != refreshRun) return;
        refreshing = false;
        lastOutcome = std::move(outcome);
    };
    std::string outcome;
    try {
        outcome = co_await RunRefresh(session);
    } catch (const Engine::TaskCanceled&) {
        // Waiting calls are released with a text that is not empty, since an empty one would tell
        // them the refresh succeeded.
        end("the daily refresh was cancelled");
        throw;
    } catch (const std::exception& error) {
        // Bad data in the answer costs this refresh, never the flag: the next call tries again.
        Engine::LogError(LogChannel::Requests, "daily refresh failed: {}", error.what());
        outcome = error.what();
        // An exception without a message must not pass for success either.
        if (outcome.empty()) outcome = "the daily refresh failed";
    }
    end(outcome);
    co_return outcome;
}

Engine::Task<std::string> TimeManager::RunRefresh(std::uint64_t session) {
    auto server = ServerManager::Instance().Self<ServerManager>();
    const RefreshTimeResponse refresh = co_await server->UserApiGet<RefreshTimeResponse>(
        RefreshTimeRequest{}, std::string(LinkAPI::API_RefreshTime));
    // Each answer of a session that a restart ended stops here: no box, nothing written.
    Utilities::EndIfSessionOver(session);
    if (!refresh.errorMessage.empty()) {
        co_await server->ShowErrorBox(refresh);
        co_return refresh.errorMessage;
    }
    // The sections are applied before the time is fetched. If the second request fails they stay
    // applied, but the reset moment does not move.
    BindData(refresh);
    if (OnResetNewDay.Size() > 0) OnResetNewDay.Emit();
    const DateTimeNowResponse now = co_await server->UserApiGet<DateTimeNowResponse>(
        DateTimeNowRequest{}, std::string(LinkAPI::API_DateTimeNow));
    Utilities::EndIfSessionOver(session);
    if (!now.errorMessage.empty()) {
        co_await server->ShowErrorBox(now);
        co_return now.errorMessage;
    }
    co_await server->LoadArcanmaze();
    Utilities::EndIfSessionOver(session);
    co_await server->LoadSevendayEvendata();
    Utilities::EndIfSessionOver(session);
    // Comes after all the loads, so a failure that throws from any of them leaves the clock and
    // the next reset as they were.
    Synchronise(now.now, now.nowByTimezone);
    co_return std::string();
}

void TimeManager::BindData(const RefreshTimeResponse& response) {
    ServerManager& server = ServerManager::Instance();
    // SaveData must be set by now; it is dereferenced unchecked.
    User& save = *server.SaveData;
    server.FixQuestData(response.quest);
    // A section the answer lacks stays as it was: an absent value is no order to erase it.
    auto take = [](auto& section, const auto& fresh) {
        if (fresh) section = fresh;
    };
    take(save.progress, response.progress);
    take(save.quest, response.quest);
    take(save.bounty, response.bounty);
    take(save.dungeon, response.dungeon);
    take(save.tower, response.tower);
    take(save.store, response.store);
    take(save.eventData, response.eventData);
    take(save.iapData, response.iapData);
    take(save.pvp, response.pvp);
    take(save.battlePass, response.battlePass);
    take(save.flashSale, response.flashSale);
    take(save.guild, response.guild);
    // Last, so that the arena record the save ends with carries the day's free tickets.
    if (save.pvp) save.pvp->freeTicket = response.freeArenaTicket;
}

}  // namespace Velkar
