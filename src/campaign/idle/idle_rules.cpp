/*
 * Turns times, stage ids and item amounts into the values that the idle screens show. The
 * functions keep no state and read neither the save nor the clock, so the caller passes in the
 * current time, the held amounts and the lookups.
 */
#include "campaign/idle/idle_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Velkar {
namespace {

constexpr int kStagesPerArea = 1000;
constexpr int kFirstStage = 1001;

}  // namespace

// With a maximum of 36000 s, 40000 s idle and 50000 s since the start, the excess is 4000 s:
// current becomes 36000 and sinceStart 46000.
IdleTime CapIdleTime(std::int64_t totalIdleTimeMs, std::int64_t startIdleTimeMs, std::int64_t nowMs,
                     double maxIdleSeconds) {
    IdleTime time{.current = double(nowMs - totalIdleTimeMs) / 1000.0,
                  .sinceStart = double(nowMs - startIdleTimeMs) / 1000.0};
    if (time.current > maxIdleSeconds) {
        time.sinceStart -= time.current - maxIdleSeconds;
        time.current = maxIdleSeconds;
    }
    return time;
}

int IdleChestStage(double seconds) {
    int stage = 0;
    // The last match wins, so the thresholds must stay in ascending order. 299 s and 300 s both
    // give stage 0, 1800 s gives 1.
    for (std::size_t i = 0; i < kListLootLevel.size(); ++i) {
        if (seconds >= kListLootLevel[i]) stage = int(i);
    }
    return stage;
}

std::string AreaStageToString(int areaStage) {
    if (areaStage < kFirstStage) return "1-1";
    return fmt::format("{}-{}", areaStage / kStagesPerArea, areaStage % kStagesPerArea);
}

std::int64_t NextWholeIdleMinute(std::int64_t totalIdleTimeMs, std::int64_t nowMs) {
    constexpr std::int64_t minute = 60'000;
    // The second modulo keeps the remainder between 0 and 59999 even when the idle time lies ahead
    // of now. At 90000 ms idle it is 30000, so the mark falls 30 s from now; exactly on a minute
    // it falls a full minute ahead.
    const std::int64_t into = ((nowMs - totalIdleTimeMs) % minute + minute) % minute;
    return nowMs - into + minute;
}

std::string IdleClock(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string IdleAmountText(double number) {
    // Must come before the integer casts, which are undefined for infinity and NaN.
    if (!std::isfinite(number)) return "0";
    if (std::fabs(number) < 10'000) {
        if (number == std::floor(number)) return fmt::format("{}", std::int64_t(number));
        return fmt::format("{:.2f}", number);
    }
    const auto whole = std::int64_t(number);
    if (std::fabs(number) < 1e7) return fmt::format("{}K", whole / 1'000);
    if (std::fabs(number) < 1e10) return fmt::format("{}M", whole / 1'000'000);
    return fmt::format("{}B", whole / 1'000'000'000);
}

bool IsMultipliedIdleItem(std::string_view itemId) {
    return itemId == "CUR1" || itemId == "CUR2" || itemId == "CUR3" || itemId == "CUR6";
}

ItemAmounts ShownIdleClaim(const std::vector<std::pair<std::string, float>>& waiting,
                           int multiplier, const ItemAmounts& carriedOver,
                           const std::function<bool(const std::string&)>& knownItem) {
    ItemAmounts shown;
    for (const auto& [id, amount] : waiting) {
        // An empty knownItem lets every id through.
        if (knownItem && !knownItem(id)) continue;
        shown[id] = shown.Get(id, 0.0f) + amount * float(multiplier);
    }
    // Neither filtered nor multiplied: 10 waiting at multiplier 2 with 5 carried over shows 25.
    for (auto it = carriedOver.begin(); it != carriedOver.end(); ++it)
        shown[it->first] = shown.Get(it->first, 0.0f) + it->second;
    return shown;
}

bool PlaysCurrencyEffect(std::string_view itemId) {
    return itemId == "CUR1" || itemId == "CUR2" || itemId == "CUR3" || itemId == "CUR5" ||
           itemId == "CUR6" || itemId == "HG";
}

int FastRewardRowIndex(int usesMade, int rows) {
    // An empty table has no last row to fall back on, so callers must check for -1.
    if (rows <= 0) return -1;
    return std::clamp(usesMade, 0, rows - 1);
}

ItemAmounts FastRewardGain(const ItemAmounts& newTotals, const ItemAmounts& held, int oldLevel,
                           std::int64_t oldExp, int newLevel, std::int64_t newExp,
                           const std::function<std::int64_t(int, std::int64_t)>& totalExp) {
    ItemAmounts gain;
    for (auto it = newTotals.begin(); it != newTotals.end(); ++it) {
        if (it->first == "CUR3") {
            // The total sent for CUR3 is not used here, since the gain comes from the levels and
            // experience on both sides.
            gain[it->first] = float(totalExp(newLevel, newExp) - totalExp(oldLevel, oldExp));
        } else {
            gain[it->first] = it->second - held.Get(it->first, 0.0f);
        }
    }
    return gain;
}

}  // namespace Velkar
