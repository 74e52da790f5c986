// Rules of the platform services: remote feature flags, analytics parameters, the ad retry
// delay, the reminder schedule and what the social sign-ins write to the developer log.
#include <gtest/gtest.h>

#include "boot/account/social_login.h"
#include "boot/services/geo_manager.h"
#include "boot/services/local_notification.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "platform/services/device_services.h"
#include "platform/services/social_sign_in.h"
#include "records/boot/ads_config.h"
#include "services/ads/ads_manager.h"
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

// The consent request of a platform that has one, answering with the status it was given.
class AnsweringConsent final : public Platform::TrackingConsent {
public:
    explicit AnsweringConsent(Platform::TrackingStatus answer) : answer(answer) {}
    void RequestTracking(std::function<void(Platform::TrackingStatus)> done) override {
        ++requests;
        done(answer);
    }
    int requests = 0;

private:
    Platform::TrackingStatus answer;
};

TEST(TrackingConsent, AskedWhereThePlatformHasTheRequestOnlyNotedElsewhere) {
    const Engine::LogLevel was = Engine::GetLogLevel();
    Engine::SetLogLevel(Engine::LogLevel::Debug);
    {
        Engine::CaptureLog log;
        AnsweringConsent consent(Platform::TrackingStatus::Denied);
        ContextScreenManager::Instance().Init(&consent);
        EXPECT_EQ(consent.requests, 1);
        EXPECT_TRUE(log.Contains("Tracking status received: 2"));
        EXPECT_FALSE(log.Contains("Request ATT"));
    }
    {
        // This desktop build has no request: it notes why and asks nothing.
        Engine::CaptureLog log;
        ContextScreenManager::Instance().Init(nullptr);
        EXPECT_TRUE(log.Contains("Request ATT"));
        EXPECT_TRUE(log.Contains("not iOS"));
        EXPECT_FALSE(log.Contains("Tracking status received"));
    }
    Engine::SetLogLevel(was);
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
    // A weekday is a whole number; hours may have decimals.
    for (const char* day : {"x", "2.5"}) {
        table.daysOfWeek = day;
        EXPECT_THROW(NotificationConstantParsed::Parse(table), std::invalid_argument) << day;
    }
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

// A sign-in library that answers every sign-in at once with the result it was given and notes
// each call it gets. Its start-up ends only when the test says so.
class AnsweringSignIn final : public Platform::SocialSignIn {
public:
    AnsweringSignIn(Platform::SignInProvider provider, Platform::SignInResult answer = {},
                    bool initialized = true)
        : provider(provider), answer(std::move(answer)), initialized(initialized) {}
    Platform::SignInProvider Provider() const override { return provider; }
    void Configure(const Platform::SignInConfiguration& configuration) override {
        calls.push_back("Configure");
        configured = configuration;
    }
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> onInitComplete,
                    std::function<void(bool)> onHideUnity) override {
        calls.push_back(onHideUnity ? "Init" : "Init then activate");
        initDone.push_back(std::move(onInitComplete));
    }
    void ActivateApp() override { calls.push_back("ActivateApp"); }
    void SignIn(Platform::SignInRequest request,
                std::function<void(Platform::SignInResult)> done) override {
        calls.push_back("SignIn");
        asked = std::move(request);
        done(answer);
    }
    void SignOut() override { calls.push_back("SignOut"); }
    void Disconnect() override {}
    bool IsSignedIn() const override { return false; }
    std::optional<std::string> CurrentToken() const override { return std::nullopt; }
    // Ends the oldest start-up still running.
    void FinishInit() {
        initialized = true;
        auto done = std::move(initDone.front());
        initDone.erase(initDone.begin());
        if (done) done();
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    Platform::SignInRequest asked;
    Platform::SignInConfiguration configured;

private:
    Platform::SignInProvider provider;
    Platform::SignInResult answer;
    bool initialized;
    std::vector<std::string> calls;
    std::vector<std::function<void()>> initDone;
};

using Calls = std::vector<std::string>;

// The library starts with the manager and is told the app is active at creation and on every
// return from pause; a start-up still running on a return is started again, reporting the app
// active when it ends.
TEST(FacebookStartUp, InitialisesOrActivatesAtCreationAndOnResume) {
    Engine::Loop loop;
    Engine::SceneLoader scenes(loop);
    AnsweringSignIn library(Platform::SignInProvider::Facebook, {}, false);
    const auto scene = scenes.CreateScene("s_start");
    auto node = std::make_shared<Engine::Node>("FacebookManager");
    const auto manager = node->Add<FacebookManager>(&library);
    scene->Root()->AddChild(node);
    EXPECT_EQ(FacebookManager::Instance(), manager.get());
    EXPECT_EQ(node->GetScene(), &scenes.PersistentScene()) << "it survives scene loads";
    EXPECT_EQ(library.Take(), (Calls{"Init"}));

    loop.SetPaused(true);
    loop.SetPaused(false);  // back before the start-up ended
    EXPECT_EQ(library.Take(), (Calls{"Init then activate"}));
    library.FinishInit();
    EXPECT_TRUE(manager->IsInitSuccess());
    library.FinishInit();
    EXPECT_EQ(library.Take(), (Calls{"ActivateApp"}));
    loop.SetPaused(true);
    EXPECT_EQ(library.Take(), Calls{}) << "going to the background reports nothing";
    loop.SetPaused(false);
    EXPECT_EQ(library.Take(), (Calls{"ActivateApp"}));

    // A second copy removes itself and leaves the library alone.
    auto copy = std::make_shared<Engine::Node>("FacebookManager");
    copy->Add<FacebookManager>(&library);
    scenes.CreateScene("s_other")->Root()->AddChild(copy);
    EXPECT_TRUE(copy->IsDestroyed());
    EXPECT_EQ(FacebookManager::Instance(), manager.get());
    EXPECT_EQ(library.Take(), Calls{});

    // Made once the library runs already, it only reports the app active.
    node->Destroy();
    EXPECT_EQ(FacebookManager::Instance(), nullptr);
    auto again = std::make_shared<Engine::Node>("FacebookManager");
    again->Add<FacebookManager>(&library);
    scenes.CreateScene("s_again")->Root()->AddChild(again);
    EXPECT_EQ(library.Take(), (Calls{"ActivateApp"}));
    scenes.UnloadAll(true);
}

// Each answer of the libraries: what the provider completes with and the one line it logs. A
// failed Google sign-in is an error line; a credential never reaches the log.
TEST(SocialSignInLog, EachAnswerCompletesWithItsTextAndLogsItsLine) {
    using Platform::SignInProvider;
    using Platform::SignInStatus;
    struct Case {
        SignInProvider provider;
        SignInStatus status;
        std::string credential;
        std::string error;
        std::string completes;
        std::string line;  // "" when nothing is logged
        Engine::LogLevel level;
    };
    const std::vector<Case> cases{
        {SignInProvider::Google, SignInStatus::Failed, "", "10: DEVELOPER_ERROR", "",
         "10: DEVELOPER_ERROR", Engine::LogLevel::Error},
        {SignInProvider::Google, SignInStatus::Cancelled, "", "", "", "Canceled",
         Engine::LogLevel::Debug},
        {SignInProvider::Google, SignInStatus::Success, "google-id-token", "", "google-id-token",
         "", Engine::LogLevel::Debug},
        {SignInProvider::Facebook, SignInStatus::Cancelled, "", "closed by the player", "Cancel",
         "Canceled Response:\nclosed by the player", Engine::LogLevel::Debug},
        {SignInProvider::Facebook, SignInStatus::Failed, "", "network down", "Error",
         "Error Response:\nnetwork down", Engine::LogLevel::Debug},
        {SignInProvider::Facebook, SignInStatus::Success, "", "", "", "Empty Response\n",
         Engine::LogLevel::Debug},
        {SignInProvider::Facebook, SignInStatus::Success, "fb-access-token", "", "fb-access-token",
         "", Engine::LogLevel::Debug},
    };
    const Engine::LogLevel was = Engine::GetLogLevel();
    Engine::SetLogLevel(Engine::LogLevel::Debug);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completes + " / " + c.error);
        Engine::Loop loop;
        Engine::CaptureLog log;
        AnsweringSignIn library(c.provider,
                                {.status = c.status, .credential = c.credential, .error = c.error});
        GooglePlayGameLogin google(&library, "web-client.apps");
        FacebookManager facebook(&library);
        const Engine::Task<std::string> signIn =
            c.provider == SignInProvider::Google ? google.GetAuthCodeSocial() : facebook.GetToken();
        loop.RunUntil([&] { return signIn.IsDone(); }, 1000);
        ASSERT_TRUE(signIn.IsDone());
        EXPECT_EQ(signIn.Result(), c.completes);
        // Facebook asks for the public profile and the e-mail, in this order; Google asks the
        // player, never silently.
        EXPECT_FALSE(library.asked.silent);
        EXPECT_EQ(library.asked.permissions,
                  c.provider == SignInProvider::Facebook
                      ? (std::vector<std::string>{"public_profile", "email"})
                      : std::vector<std::string>{});
        if (c.provider == SignInProvider::Google) {
            // The library is set up before it asks: the project's web client, a server code,
            // the e-mail and the ID token, without the games sign-in.
            EXPECT_EQ(library.Take(), (Calls{"Configure", "SignIn"}));
            EXPECT_EQ(library.configured.webClientId, "web-client.apps");
            EXPECT_TRUE(library.configured.requestServerAuthCode);
            EXPECT_TRUE(library.configured.requestEmail);
            EXPECT_TRUE(library.configured.requestIdToken);
            EXPECT_FALSE(library.configured.useGameSignIn);
            google.LogOut();
            EXPECT_EQ(library.Take(), (Calls{"Configure", "SignOut"}));
        }
        std::vector<Engine::LogRecord> lines;
        for (const Engine::LogRecord& record : log.Records()) {
            if (record.channel == Engine::LogChannel::Platform) lines.push_back(record);
        }
        if (c.line.empty()) {
            EXPECT_TRUE(lines.empty()) << lines.front().message;
        } else {
            ASSERT_EQ(lines.size(), 1U);
            EXPECT_NE(lines[0].message.find(c.line), std::string::npos) << lines[0].message;
            EXPECT_EQ(lines[0].level, c.level);
        }
        if (!c.credential.empty()) {
            EXPECT_FALSE(log.Contains(c.credential)) << "a credential is never logged";
        }
    }
    Engine::SetLogLevel(was);
}

}  // namespace
}  // namespace Velkar
