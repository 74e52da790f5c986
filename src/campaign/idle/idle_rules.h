// The arithmetic of idle time: how long the player has been away, capped by the VIP maximum,
// which chest look that time earns, and how a campaign stage reads.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ordered_map.h"

namespace Velkar {

// Seconds of idle time at which the chest takes its next look.
inline constexpr std::array<double, 4> kListLootLevel{300, 1800, 7200, 21600};

struct IdleTime {
    // Seconds counted towards the chest, never above the maximum.
    double current = 0;
    // Seconds since the idle run began, lowered by what the cap cut off.
    double sinceStart = 0;
};

// Both times from Unix milliseconds to the server's now; a current time above the maximum is
// cut to it and the start-based time loses the same excess.
IdleTime CapIdleTime(std::int64_t totalIdleTimeMs, std::int64_t startIdleTimeMs, std::int64_t nowMs,
                     double maxIdleSeconds);

// The highest chest stage whose threshold the time has reached (0 below every threshold).
int IdleChestStage(double seconds);

// "1-1" below the first stage, otherwise area and stage of an id area x 1000 + stage.
std::string AreaStageToString(int areaStage);

// ---- Idle loot ----

using ItemAmounts = Engine::OrderedMap<std::string, float>;

// The loot list is good until the next whole minute of idle time.
std::int64_t NextWholeIdleMinute(std::int64_t totalIdleTimeMs, std::int64_t nowMs);
// Idle time as whole hours (which may pass 23), minutes and seconds: "36:00:00".
std::string IdleClock(std::int64_t seconds);
// The idle popup's amounts: the plain number below 10000 (two decimals when it has a fraction),
// then whole thousands "12K", millions "12M" and billions "12B", cut and never rounded.
std::string IdleAmountText(double number);
// Whether an event or ad multiplier applies to the id (the currencies of the idle run).
bool IsMultipliedIdleItem(std::string_view itemId);
// What a claim shows: the waiting items the item table knows, each times the multiplier (equal
// ids added), then the carried-over loot as it stands.
ItemAmounts ShownIdleClaim(const std::vector<std::pair<std::string, float>>& waiting,
                           int multiplier, const ItemAmounts& carriedOver,
                           const std::function<bool(const std::string&)>& knownItem);
// The ids whose currency view plays its collect effect when claimed.
bool PlaysCurrencyEffect(std::string_view itemId);

// ---- Fast rewards ----

// The row of the price table for the next use: row n after n uses, the last row beyond.
int FastRewardRowIndex(int usesMade, int rows);
// What a fast reward gave, from the answer's new totals: experience as the real gain across
// levels (`totalExp` turns a level and experience into experience from the start), every other
// id its new total minus what is held now.
ItemAmounts FastRewardGain(const ItemAmounts& newTotals, const ItemAmounts& held, int oldLevel,
                           std::int64_t oldExp, int newLevel, std::int64_t newExp,
                           const std::function<std::int64_t(int, std::int64_t)>& totalExp);

}  // namespace Velkar
