// Rules of the platform services: remote feature flags, analytics parameters, the ad retry
// delay and the reminder schedule.
#include <gtest/gtest.h>

#include "boot/services/ads_manager.h"
#include "boot/services/geo_manager.h"
#include "boot/services/local_notification.h"
#include "records/boot/ads_config.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/firebase_analytic.h"

namespace Velkar {
namespace {

TEST(FeatureFlags, ServersVersionsAndMalformedValues) {
    const FeatureFlagMap some = FirebaseAnalytic::ParseFlags("event-false-3_7-true-2.20.0");
    EXPECT_FALSE(FirebaseAnalytic::IsOpen(some, "event", 3));
    EXPECT_FALSE(FirebaseAnalytic::IsOpen(some, "event", 7));
    EXPECT_TRUE(FirebaseAnalytic::IsOpen(some, "event", 5));
    EXPECT_TRUE(FirebaseAnalytic::IsOpen(some, "quest", 3)) << "no condition: open";
    const FeatureFlagMap all = FirebaseAnalytic::ParseFlags("event-FALSE-0-true-2.20.0");
    EXPECT_FALSE(FirebaseAnalytic::IsOpen(all, "event", 5));
    // Names are exact: the default table's "worldMap" does not flag "worldmap".
    const FeatureFlagMap defaults = FirebaseAnalytic::ParseFlags(FirebaseAnalytic::kDefaultFlags);
    EXPECT_TRUE(defaults.contains("worldMap"));
    EXPECT_FALSE(defaults.contains("worldmap"));

    struct Version {
        std::string_view needed;
        bool holds;
    };
    for (const Version v : {Version{"2.21", false},
                            {"2.20", true},
                            {"2.19.9", true},
                            {"2.20.0", true},
                            {"2.20.1", false}}) {
        FeatureFlagEventCondition condition;
        condition.Version = std::string(v.needed);
        EXPECT_EQ(FirebaseAnalytic::VersionHolds(condition, "2.20.0"), v.holds) << v.needed;
    }
    for (const std::string_view bad :
         {"", "event-true-0-true", "event-yes-0-true-2.20.0", "event-true-x-true-2.20.0",
          "event-true-0-true-2.20.0|event-true-0-true-2.20.0"}) {
        EXPECT_THROW(FirebaseAnalytic::ParseFlags(bad), std::invalid_argument) << bad;
    }
}

TEST(AnalyticsFacade, ParametersDropNullsAndSendFlagsAsText) {
    EventClaimCurrency earned;
    earned.virtual_currency_name = "CUR1";
    earned.value = 1500;
    // item_name and feature_name stay null and are dropped; the number is always sent.
    const auto sent = AnalyticManager::Convert(earned.GetParams());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(std::get<std::string>(sent[0].second), "CUR1");
    EXPECT_EQ(std::get<std::int64_t>(sent[1].second), 1500);
    LoadingEvent loading;
    loading.loading_time = 2.5f;
    loading.loading_complete = true;
    const auto flags = AnalyticManager::Convert(loading.GetParams());
    EXPECT_DOUBLE_EQ(std::get<double>(flags[0].second), 2.5);
    EXPECT_EQ(std::get<std::string>(flags[1].second), "True");
    EXPECT_EQ(AnalyticManager::GetENV(std::nullopt), "DEV");
    EXPECT_EQ(AnalyticManager::GetENV("alpha"), "DEV");
    EXPECT_EQ(AnalyticManager::GetENV("beta"), "STG");
    EXPECT_EQ(AnalyticManager::GetENV("live"), "PRO");
}

TEST(RewardedAds, RetryDelayGrowsToAMinute) {
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int failures = 1; failures <= 8; ++failures) {
        EXPECT_DOUBLE_EQ(AppLovinAdsManager::RetryDelaySeconds(failures), expected[failures - 1]);
    }
}

TEST(GeoLookup, OnlyAnAnswerOf200ReplacesTheData) {
    GeoManager::Reset();
    EXPECT_EQ(GeoManager::Country(), "") << "a sign-in before the answer sends no country";
    GeoManager::OnAnswer(200, R"({"status":"success","country":"Iceland","isp":"x"})");
    EXPECT_EQ(GeoManager::Country(), "Iceland");
    GeoManager::OnAnswer(500, R"({"status":"success","country":"Chile"})");
    GeoManager::OnAnswer(200, "not json");
    EXPECT_EQ(GeoManager::Country(), "Iceland");
    GeoManager::OnAnswer(200, R"({"status":"fail"})");
    EXPECT_EQ(GeoManager::Country(), "") << "a failed lookup still replaces the data";
    GeoManager::Reset();
}

// Local seconds of a day: 2026-01-05 was a Monday.
constexpr std::int64_t kMonday = 1'767'571'200;
constexpr std::int64_t kHour = 3600;

TEST(Reminders, SlotsAndTheirOrder) {
    struct Case {
        std::int64_t now;
        std::int64_t fire;
    };
    // Monday (2) at 12:00.
    const Case cases[] = {
        {kMonday + 10 * kHour, kMonday + 12 * kHour},                   // later today
        {kMonday + 12 * kHour, kMonday + 7 * 24 * kHour + 12 * kHour},  // exactly now: next week
        {kMonday + 13 * kHour, kMonday + 7 * 24 * kHour + 12 * kHour},
        {kMonday - 24 * kHour + 20 * kHour, kMonday + 12 * kHour},  // Sunday evening
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InternalOsNotification::GetNextWeekday(c.now, 1, 12 * kHour) + 12 * kHour,
                  c.fire);
    }
    NotificationConstant table;
    table.amountLocalPushNotification = 2;
    table.daysOfWeek = "1;7";
    table.hoursOfDay = "9;19.5";
    table.afterHours = "4";
    const auto parsed = NotificationConstantParsed::Parse(table);
    EXPECT_EQ(parsed.daysOfWeek, (std::vector<int>{0, 6}));
    EXPECT_EQ(parsed.hoursOfDay, (std::vector<std::int64_t>{9 * kHour, 19 * kHour + 1800}));
    const auto times = InternalOsNotification::FireTimes(parsed, kMonday + 10 * kHour);
    ASSERT_EQ(times.size(), 5u);
    EXPECT_EQ(times.front(), kMonday + 14 * kHour) << "the delay after the pause is first";
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    table.daysOfWeek = "x";
    EXPECT_THROW(NotificationConstantParsed::Parse(table), std::invalid_argument);
}

TEST(Reminders, TextsNeverRepeatInARow) {
    std::mt19937 random(7);
    int last = 0;
    for (int i = 0; i < 20; ++i) {
        const int previous = last;
        const int text = InternalOsNotification::GetNextText(2, last, random);
        EXPECT_NE(text, previous);
        EXPECT_TRUE(text == 1 || text == 2);
    }
    last = 0;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(InternalOsNotification::GetNextText(1, last, random), 1);
}

}  // namespace
}  // namespace Velkar
