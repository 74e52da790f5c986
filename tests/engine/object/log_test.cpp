/*
 * Checks, through a CaptureLog in scope while the calls are made, that a pending notice is
 * recorded once per call site and that messages below the set level are dropped.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

namespace Velkar::Engine {
namespace {

// Holds a single Pending call, so the three loop turns share one call site and should leave one
// record.
void CallsPending(int) {
    Pending("guild", "refresh the boss list");
}

TEST(LogTest, PendingLogsOncePerCallSite) {
    CaptureLog log;
    for (int i = 0; i < 3; ++i) CallsPending(i);
    Pending("shop", "buy the pack");
    EXPECT_EQ(log.Count("pending: guild: refresh the boss list"), 1u);
    EXPECT_EQ(log.Count("pending: shop: buy the pack"), 1u);
    const auto records = log.Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().channel, LogChannel::Pending);
}

TEST(LogTest, LevelFiltersAndCaptureSeesChannels) {
    CaptureLog log;
    const auto before = GetLogLevel();
    SetLogLevel(LogLevel::Warning);
    LogInfo(LogChannel::Saves, "hidden {}", 1);
    LogWarning(LogChannel::Requests, "slow answer from {}", "/login");
    // The level is global, so it is put back before ASSERT_EQ, which returns on failure.
    SetLogLevel(before);
    EXPECT_FALSE(log.Contains("hidden"));
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].channel, LogChannel::Requests);
    EXPECT_EQ(log.Records()[0].message, "slow answer from /login");
    EXPECT_EQ(ChannelName(LogChannel::Analytics), "analytics");
}

}  // namespace
}  // namespace Velkar::Engine
