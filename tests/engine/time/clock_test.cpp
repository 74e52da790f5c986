/*
 * Steps virtual clocks by hand to check how scaled game time, unscaled real time and the wall
 * clock advance, then checks that a system-backed wall clock can be set too.
 */
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Velkar::Engine {
namespace {

TEST(ClockTest, ScalesGameTimeAndKeepsRealTime) {
    auto clock = Clock::Virtual();
    clock->Advance(100);
    clock->SetTimeScale(2);
    clock->Advance(100);
    clock->SetTimeScale(0);
    clock->Advance(100);
    EXPECT_EQ(clock->FrameCount(), 3u);
    EXPECT_DOUBLE_EQ(clock->RealTimeMs(), 300);
    // Game time is 100 × 1 + 100 × 2 + 100 × 0 = 300, the same total as real time, so the deltas
    // below tell the two apart.
    EXPECT_DOUBLE_EQ(clock->GameTimeMs(), 300);
    EXPECT_DOUBLE_EQ(clock->DeltaMs(), 0);
    EXPECT_DOUBLE_EQ(clock->RealDeltaMs(), 100);

    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        clock->SetTimeScale(bad);
        EXPECT_EQ(clock->TimeScale(), 0.0f);
    }
    clock->Advance(-5);  // a clock never runs backwards
    EXPECT_DOUBLE_EQ(clock->RealTimeMs(), 300);
}

TEST(ClockTest, WallClockIsVirtualOrSystemAndCanBeSet) {
    auto virtualClock = Clock::Virtual(1'000'000);
    virtualClock->Advance(250.7);
    // The fraction is dropped, not rounded: 250.7 adds 250.
    EXPECT_EQ(virtualClock->UnixMs(), 1'000'250);
    virtualClock->SetUnixMs(5'000'000);
    virtualClock->Advance(10);
    EXPECT_EQ(virtualClock->UnixMs(), 5'000'010);

    auto real = Clock::Real();
    EXPECT_FALSE(real->IsVirtual());
    EXPECT_GT(real->UnixMs(), Clock::kDefaultVirtualUnixMs - 86'400'000LL * 365 * 2);
    real->SetUnixMs(42'000);
    // The system clock runs on after the set, hence the margin of a second.
    EXPECT_NEAR(static_cast<double>(real->UnixMs()), 42'000, 1000);
}

}  // namespace
}  // namespace Velkar::Engine
