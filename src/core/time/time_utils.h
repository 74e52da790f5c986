// Conversions between the client's time forms, short elapsed-time texts, calendar checks against
// the server clock, and the game time scale built from independent factors.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar::Utilities {

// A calendar date and time, UTC or the server's zone as the caller says.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Units of 100 ns since 0001-01-01: Unix ms x 10000 + 621355968000000000.
std::int64_t FromUnixMsToTick(std::int64_t unixTimeStamp);
// Seconds from a Unix ms time to the server's now; positive for a time in the past.
double SubDateTime(std::int64_t unixTimeStamp, bool applyTimeZone);
DateTime JavaTimeStampToDateTime(double javaTimeStamp);
// The next `day` strictly after `start` (7 days on when `start` is that weekday).
DateTime GetNextWeekday(DateTime start, std::chrono::weekday day);
// 00:00 on the first day of the next month.
DateTime GetFirstNextMonth(DateTime date);
// "59s", "1m", "23h", "30d", "11mo", "2y"; empty for a negative count.
std::string UnixTimeToStringTypeOne(std::int64_t seconds);
// The arena season runs strictly between its start and end.
bool SeasonPvPAvailable();
// The tower is open today in the server's time zone; a tower without a row, or a bad day list,
// is closed.
bool CheckCorrectTowerBattle(std::string_view towerType);

// The game time scale is the product of the three factors; each setter applies it at once.
void SetTimeScaleGamePlay(float timeScale);
void SetTimeScaleCinematic(float timeScale);
void SetTimeScaleDebug(float timeScale);
float GetTimeScaleDebug();
void SetFinalTimeScale();
// All three factors back to 1, as a new game starts; the loop's scale is left to the next setter.
void ResetTimeScaleFactors();

// Calls `callback` after `frame` frames; an error of the callback is logged.
void DelayFrame(int frame, std::function<void()> callback);
// Completes after `miliseconds` of game time.
Engine::Task<> DelayInBackground(int miliseconds);

}  // namespace Velkar::Utilities
