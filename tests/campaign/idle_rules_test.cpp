// Idle time, its cap and the chest stage it earns, with the stage names.
#include <gtest/gtest.h>

#include "campaign/idle/idle_rules.h"

namespace Velkar::Testing {
namespace {

TEST(IdleRulesTest, ChestStageFollowsTheThresholds) {
    const std::vector<std::pair<double, int>> cases{
        {0, 0},    {299, 0},  {300, 0},   {1799.9, 0}, {1800, 1},
        {7199, 1}, {7200, 2}, {21599, 2}, {21600, 3},  {1e9, 3},
    };
    for (const auto& [seconds, stage] : cases)
        EXPECT_EQ(IdleChestStage(seconds), stage) << seconds << " s";
}

TEST(IdleRulesTest, TheMaximumCutsBothTimesByTheSameExcess) {
    constexpr std::int64_t now = 100'000'000;
    // Away 10 hours with a 8-hour maximum: two hours are cut from both.
    const IdleTime capped = CapIdleTime(now - 36'000'000, now - 40'000'000, now, 28'800);
    EXPECT_DOUBLE_EQ(capped.current, 28'800);
    EXPECT_DOUBLE_EQ(capped.sinceStart, 40'000 - 7'200);
    // Under the maximum nothing changes.
    const IdleTime kept = CapIdleTime(now - 600'000, now - 900'000, now, 28'800);
    EXPECT_DOUBLE_EQ(kept.current, 600);
    EXPECT_DOUBLE_EQ(kept.sinceStart, 900);
}

TEST(IdleRulesTest, StagesReadAsAreaAndStage) {
    EXPECT_EQ(AreaStageToString(0), "1-1");
    EXPECT_EQ(AreaStageToString(1000), "1-1");
    EXPECT_EQ(AreaStageToString(1001), "1-1");
    EXPECT_EQ(AreaStageToString(3012), "3-12");
}

}  // namespace
}  // namespace Velkar::Testing
