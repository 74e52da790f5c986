// The arithmetic of idle time: how long the player has been away, capped by the VIP maximum,
// which chest look that time earns, and how a campaign stage reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

}  // namespace Velkar
