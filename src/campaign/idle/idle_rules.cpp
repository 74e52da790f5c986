#include "campaign/idle/idle_rules.h"

#include <fmt/format.h>

namespace Velkar {
namespace {

constexpr int kStagesPerArea = 1000;
constexpr int kFirstStage = 1001;

}  // namespace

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
    for (std::size_t i = 0; i < kListLootLevel.size(); ++i) {
        if (seconds >= kListLootLevel[i]) stage = int(i);
    }
    return stage;
}

std::string AreaStageToString(int areaStage) {
    if (areaStage < kFirstStage) return "1-1";
    return fmt::format("{}-{}", areaStage / kStagesPerArea, areaStage % kStagesPerArea);
}

}  // namespace Velkar
