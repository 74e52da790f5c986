#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/task/loop.h"
#include "platform/dispatcher.h"
#include "platform/services/analytics.h"
#include "platform/services/device_services.h"
#include "platform/services/local_notifications.h"
#include "platform/services/rewarded_ads.h"
#include "platform/services/sandbox_mode.h"
#include "platform/services/social_sign_in.h"
#include "platform/services/store.h"
#include "platform/storage/files.h"

namespace Velkar::Platform {
namespace {

namespace fs = std::filesystem;

// Gives a test its own directory, named after the process and the test, so that parallel runs
// cannot see each other's purchases. It is cleared on the way in as well, in case an earlier run
// ended before its destructor.
class StandInTest : public ::testing::Test {
protected:
    StandInTest()
        : root(fs::temp_directory_path() /
               ("drumvale-standin-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          files(root / "data", root / "shipped") {
        fs::remove_all(root);
    }
    ~StandInTest() override { fs::remove_all(root); }

    Engine::Loop loop;
    // Must stay declared before files, whose initialiser builds its paths from it.
    fs::path root;
    Files files;
};

// Records what a store reported, in order; the lists of purchases it holds apart, each as
// "product:transaction" entries joined by ",".
struct StoreLog {
    // One list for several kinds of event, so that tests can check their order as well as their
    // presence.
    std::vector<std::string> events;
    std::vector<StoreProduct> purchases;
    std::vector<std::string> updates;

    // The callbacks hold a pointer to this log, so it has to be declared before the store that
    // uses it and must not be moved.
    StoreCallbacks Callbacks() {
        return {
            .onInitialized = [this] { events.push_back("ready"); },
            .onInitializeFailed =
                [this](StoreInitFailure failure) {
                    events.push_back(std::string("init failed:") + ToString(failure));
                },
            .onPurchase =
                [this](StoreProduct product) {
                    // Reads the id before the product is moved into the list on the next line.
                    events.push_back("purchase:" + product.id);
                    purchases.push_back(std::move(product));
                },
            .onPurchaseFailed =
                [this](StoreProduct product, PurchaseFailure failure) {
                    events.push_back("failed:" + product.id + ":" + ToString(failure));
                },
            .onPurchasesUpdated =
                [this](std::vector<StoreProduct> held) {
                    // A report of no purchases adds an empty string, which differs from no report
                    // at all.
                    std::string list;
                    for (const StoreProduct& purchase : held) {
                        if (!list.empty()) list += ",";
                        list += purchase.id + ":" + purchase.transactionId;
                    }
                    updates.push_back(list);
                },
        };
    }
};

// Each product names an id for one platform only, and the prices differ, so a mixed-up product
// shows in the results.
std::vector<StoreProductDefinition> Catalogue() {
    return {{.id = "pack_small", .googlePlayId = "com.drumvale.small", .testPrice = 0.99},
            {.id = "pack_big", .appStoreId = "com.drumvale.big.ios", .testPrice = 19.99}};
}

using SandboxStoreTest = StandInTest;

TEST_F(SandboxStoreTest, SellsTestPurchasesThatStayPendingUntilConfirmed) {
    StoreLog log;
    {
        SandboxStore store(true, PostTo(loop), files);
        store.Initialize(Catalogue(), log.Callbacks());
        EXPECT_FALSE(store.IsInitialized()) << "initialisation completes on the loop";
        loop.Step();
        ASSERT_TRUE(store.IsInitialized());
        const StoreProduct* big = store.FindProduct("pack_big");
        ASSERT_TRUE(big);
        EXPECT_EQ(big->localizedPrice, "$19.99");
        EXPECT_EQ(big->storeId, "com.drumvale.big.ios");
        EXPECT_EQ(store.FindProduct("pack_none"), nullptr);

        store.InitiatePurchase("pack_small");
        // Started while pack_small is still being bought, so it fails with
        // ExistingPurchasePending. What blocks it is the purchase in progress, not the unconfirmed
        // one: later attempts at pack_big get through while pack_small still awaits confirmation.
        store.InitiatePurchase("pack_big");
        loop.Step();
        ASSERT_EQ(log.purchases.size(), 1u);
        const StoreProduct bought = log.purchases[0];
        EXPECT_FALSE(bought.transactionId.empty());
        EXPECT_NE(bought.receipt.find("\"Store\":\"Sandbox\""), std::string::npos);
        EXPECT_NE(bought.receipt.find(bought.transactionId), std::string::npos);
        // Entry 0 is "ready" and entry 1 the purchase of pack_small.
        EXPECT_EQ(log.events[2], "failed:pack_big:ExistingPurchasePending");

        store.QueueOutcome(TestPurchaseChoice::Cancel);
        store.InitiatePurchase("pack_big");
        // Queued behind Cancel, so the attempt already started still takes Cancel and the next one
        // takes Decline.
        store.QueueOutcome(TestPurchaseChoice::Decline);
        loop.Step();
        store.InitiatePurchase("pack_big");
        // An unknown product is reported as unavailable even though another purchase has just been
        // started.
        store.InitiatePurchase("pack_unknown");
        loop.Step();
        EXPECT_EQ(log.events.size(), 6u);
        EXPECT_EQ(log.events[3], "failed:pack_big:UserCancelled");
        EXPECT_EQ(log.events[4], "failed:pack_big:PaymentDeclined");
        EXPECT_EQ(log.events[5], "failed:pack_unknown:ProductUnavailable");
        // Only pack_small is left; cancelled and declined attempts leave nothing to confirm.
        EXPECT_EQ(store.UnfinishedPurchases().size(), 1u);
    }

    // The game stopped before the server granted the purchase: it comes back at the next start,
    // with the same transaction, until the game confirms it.
    for (int start = 0; start < 2; ++start) {
        StoreLog again;
        SandboxStore store(true, PostTo(loop), files);
        store.Initialize(Catalogue(), again.Callbacks());
        loop.Step();
        ASSERT_EQ(again.purchases.size(), 1u) << "start " << start;
        EXPECT_EQ(again.purchases[0].transactionId, log.purchases[0].transactionId);
        EXPECT_EQ(again.purchases[0].localizedPrice, "$0.99");
        if (start == 1) store.ConfirmPendingPurchase(again.purchases[0]);
    }
    StoreLog after;
    SandboxStore store(true, PostTo(loop), files);
    // Added before Initialize, so it is reported right after "ready". The absence of pack_small
    // shows that the confirmation of the last pass was kept on disk.
    store.AddUnfinishedPurchase("pack_big");
    store.Initialize(Catalogue(), after.Callbacks());
    loop.Step();
    EXPECT_EQ(after.events, (std::vector<std::string>{"ready", "purchase:pack_big"}));
}

TEST_F(SandboxStoreTest, ReportsThePurchasesItHoldsWhenTheyChange) {
    std::string first;
    {
        StoreLog log;
        SandboxStore store(true, PostTo(loop), files);
        store.Initialize(Catalogue(), log.Callbacks());
        loop.Step();
        EXPECT_TRUE(log.updates.empty()) << "a store holding nothing has nothing to report";
        store.InitiatePurchase("pack_small");
        loop.Step();
        ASSERT_EQ(log.purchases.size(), 1u);
        first = "pack_small:" + log.purchases[0].transactionId;
        // Applies to the first attempt at pack_big; the second has no queued outcome and succeeds.
        store.QueueOutcome(TestPurchaseChoice::Decline);
        store.InitiatePurchase("pack_big");
        loop.Step();
        store.InitiatePurchase("pack_big");
        loop.Step();
        ASSERT_EQ(log.purchases.size(), 2u);
        const std::string second = "pack_big:" + log.purchases[1].transactionId;
        // Reports carry the whole list held, not the change: first one entry, then both, in the
        // order of purchase.
        EXPECT_EQ(log.updates, (std::vector<std::string>{first, first + "," + second}))
            << "a declined purchase changes nothing";

        store.ConfirmPendingPurchase(log.purchases[1]);
        EXPECT_EQ(log.updates.size(), 2u) << "reported on the loop";
        loop.Step();
        EXPECT_EQ(log.updates.back(), first);
        // A repeated confirmation may happen when a grant is handled twice; the purchase is no
        // longer held, so no further report follows.
        store.ConfirmPendingPurchase(log.purchases[1]);
        loop.Step();
        EXPECT_EQ(log.updates.size(), 3u) << "confirming it twice changes nothing";
    }
    // The next start reports the purchase again, then the list it holds.
    StoreLog again;
    SandboxStore store(true, PostTo(loop), files);
    store.Initialize(Catalogue(), again.Callbacks());
    loop.Step();
    EXPECT_EQ(again.events, (std::vector<std::string>{"ready", "purchase:pack_small"}));
    // A single report covers the restored list, under the transaction id from before the restart.
    EXPECT_EQ(again.updates, std::vector<std::string>{first});
    store.ConfirmPendingPurchase(again.purchases[0]);
    loop.Step();
    // Confirming the last purchase reports an empty list, so a listener can clear what it shows.
    EXPECT_EQ(again.updates.back(), "");
}

TEST_F(SandboxStoreTest, TheTestDialogDecidesAndOutsideTheSandboxNothingIsSold) {
    StoreLog log;
    SandboxStore store(true, PostTo(loop), files);
    // Keeps the dialog's reply so that the test can decide later, as a player would.
    std::function<void(TestPurchaseChoice)> answer;
    std::string shown;
    store.SetTestPurchaseDialog([&](const StoreProduct& product, auto reply) {
        shown = product.id + " " + product.localizedPrice;
        answer = std::move(reply);
    });
    store.Initialize(Catalogue(), log.Callbacks());
    loop.Step();
    store.InitiatePurchase("pack_big");
    loop.Step();
    EXPECT_EQ(shown, "pack_big $19.99");
    EXPECT_TRUE(log.purchases.empty()) << "waits for the player";
    answer(TestPurchaseChoice::Buy);
    // No step is needed in between: the purchase is reported from within the reply.
    EXPECT_EQ(log.events.back(), "purchase:pack_big");

    StoreLog refused;
    SandboxStore elsewhere(false, PostTo(loop), files);
    elsewhere.Initialize(Catalogue(), refused.Callbacks());
    // Called before the loop has run, so the store has not even reported its failed start. The
    // purchase must still get an answer of its own.
    elsewhere.InitiatePurchase("pack_big");
    loop.Step();
    EXPECT_FALSE(elsewhere.IsInitialized());
    EXPECT_EQ(refused.events, (std::vector<std::string>{"init failed:PurchasingUnavailable",
                                                        "failed:pack_big:PurchasingUnavailable"}));
}

using SandboxAdsTest = StandInTest;

TEST_F(SandboxAdsTest, AWatchedAdRewardsBeforeHidingAndAClosedOneDoesNot) {
    std::vector<std::string> events;
    const RewardedAdCallbacks callbacks{
        .onInitialized = [&] { events.push_back("init"); },
        .onLoaded = [&](std::string unit) { events.push_back("loaded:" + unit); },
        .onLoadFailed = [&](std::string,
                            std::string error) { events.push_back("load failed:" + error); },
        .onDisplayed = [&](std::string) { events.push_back("displayed"); },
        .onDisplayFailed = [&](std::string, std::string) { events.push_back("display failed"); },
        .onHidden = [&](std::string) { events.push_back("hidden"); },
        .onRewardReceived = [&](std::string unit) { events.push_back("reward:" + unit); },
    };
    SandboxRewardedAds ads(true, PostTo(loop));
    ads.Initialize("key", callbacks);
    loop.Step();
    // Used up by one Load, so the first load fails and the second, for the same unit, succeeds.
    ads.QueueLoadFailure("no fill");
    ads.Load("unit1");
    loop.Step();
    ads.Load("unit1");
    loop.Step();
    EXPECT_TRUE(ads.IsReady("unit1"));
    ads.Show("unit1");
    // Show uses the ad up at once, before the loop delivers any event, so it cannot be shown
    // twice.
    EXPECT_FALSE(ads.IsReady("unit1"));
    loop.Step();
    // Nothing has been loaded since, so this ends in "display failed" with no displayed or hidden
    // event.
    ads.Show("unit1");
    loop.Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"init", "load failed:no fill", "loaded:unit1", "displayed",
                                        "reward:unit1", "hidden", "display failed"}));

    events.clear();
    ads.Load("unit1");
    loop.Step();
    // The player leaves early: the ad is displayed and hidden, and the reward event between the
    // two is missing.
    ads.QueueOutcome(TestAdOutcome::Closed);
    ads.Show("unit1");
    loop.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:unit1", "displayed", "hidden"}));

    events.clear();
    SandboxRewardedAds elsewhere(false, PostTo(loop));
    elsewhere.Initialize("key", callbacks);
    elsewhere.Load("unit1");
    loop.Step();
    // Outside the sandbox there is no "init" event, but a load still gets its failure, so a caller
    // waiting for the ad is released.
    EXPECT_EQ(events, (std::vector<std::string>{"load failed:the ad network is not available"}));
}

using SandboxSignInTest = StandInTest;

TEST_F(SandboxSignInTest, ProvidersGiveStableCredentialsCancelAndFail) {
    std::vector<SignInResult> results;
    auto keep = [&](SignInResult result) { results.push_back(std::move(result)); };

    SandboxSignIn google(SignInProvider::Google, true, PostTo(loop), "abc123");
    // A silent request may not ask the player, so it fails until an ordinary sign-in has
    // succeeded.
    google.SignIn({.silent = true}, keep);
    google.SignIn({}, keep);
    // Queued after two requests whose answers are not yet delivered, and still it affects just the
    // third. The outcome is settled when SignIn is called, not when the loop delivers it.
    google.QueueOutcome(SignInStatus::Cancelled);
    google.SignIn({}, keep);
    loop.Step();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].status, SignInStatus::Failed) << "silent before any sign-in";
    EXPECT_EQ(results[1].status, SignInStatus::Success);
    EXPECT_EQ(results[1].credential, "sandbox-google-abc123");
    EXPECT_EQ(results[1].serverAuthCode, "sandbox-code-abc123");
    EXPECT_EQ(results[2].status, SignInStatus::Cancelled);
    EXPECT_EQ(results[2].credential, "");
    // The cancelled attempt in between did not undo the earlier consent.
    google.SignIn({.silent = true}, keep);
    loop.Step();
    EXPECT_EQ(results[3].status, SignInStatus::Success) << "silent after the player allowed it";

    SandboxSignIn facebook(SignInProvider::Facebook, true, PostTo(loop), "abc123");
    std::function<void(SignInStatus)> answer;
    facebook.SetTestSignInDialog([&](SignInProvider, auto reply) { answer = std::move(reply); });
    facebook.SignIn({.permissions = {"public_profile", "email"}}, keep);
    // The dialog is opened inside SignIn itself, without a step of the loop; nobody is signed in
    // until it is answered.
    ASSERT_TRUE(answer);
    EXPECT_FALSE(facebook.IsSignedIn());
    answer(SignInStatus::Success);
    // The same id gives a different credential for each provider, as the provider's name is part
    // of it.
    EXPECT_EQ(results.back().credential, "sandbox-facebook-abc123");
    EXPECT_EQ(facebook.CurrentToken(), "sandbox-facebook-abc123");
    EXPECT_EQ(facebook.LastPermissions(), (std::vector<std::string>{"public_profile", "email"}));
    facebook.SignOut();
    EXPECT_FALSE(facebook.CurrentToken());

    SandboxSignIn elsewhere(SignInProvider::GameCenter, false, PostTo(loop), "abc123");
    elsewhere.SignIn({}, keep);
    loop.Step();
    EXPECT_EQ(results.back().status, SignInStatus::Failed);
    EXPECT_EQ(results.back().error, "service unavailable");
}

using SandboxAnalyticsTest = StandInTest;

TEST_F(SandboxAnalyticsTest, EventsAndRemoteValuesOnlyAgainstTheSandbox) {
    const std::string flags = "event-false-3_7-true-2.20.0";
    // The last argument plays the values held by the remote service; they stay out of sight until
    // fetched and activated.
    SandboxAnalytics analytics(true, PostTo(loop), {{"feature_flag_live", flags}});
    analytics.LogEvent("dropped before start");
    std::optional<bool> available;
    analytics.Start([&](bool ok) { available = ok; });
    loop.Step();
    ASSERT_EQ(available, true);
    analytics.LogEvent("level_end",
                       {{"level", std::int64_t{12}}, {"win", std::string("True")}, {"time", 3.5}});
    analytics.SetUserProperty("server_id", "3");
    // One event, because the one logged before Start was dropped and not kept for later.
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].name, "level_end");
    // Parameters keep the order in which they were passed and their own types, so the level is
    // still an integer here.
    EXPECT_EQ(std::get<std::int64_t>(analytics.Events()[0].parameters[0].second), 12);
    EXPECT_EQ(analytics.UserProperties().at("server_id"), "3");

    analytics.SetRemoteDefaults({{"feature_flag_live", "default"}, {"feature_flag_beta", "b"}});
    EXPECT_EQ(analytics.RemoteValue("feature_flag_live"), "default");
    std::optional<RemoteFetchStatus> fetched;
    analytics.FetchRemote([&](RemoteFetchStatus status) { fetched = status; });
    loop.Step();
    EXPECT_EQ(fetched, RemoteFetchStatus::Success);
    // Fetching and activating are separate steps, so a value cannot change under the game just
    // because a fetch has finished.
    EXPECT_EQ(analytics.RemoteValue("feature_flag_live"), "default") << "not active yet";
    analytics.ActivateRemote({});
    loop.Step();
    EXPECT_EQ(analytics.RemoteValue("feature_flag_live"), flags);
    // The remote side has no value for this key, so activation leaves the default in place.
    EXPECT_EQ(analytics.RemoteValue("feature_flag_beta"), "b");
    EXPECT_EQ(analytics.RemoteValue("unknown"), "");

    SandboxAnalytics elsewhere(false, PostTo(loop), {{"feature_flag_live", flags}});
    // available and fetched still hold the good results from above, so the checks below show that
    // these callbacks really ran and reported failure.
    elsewhere.Start([&](bool ok) { available = ok; });
    elsewhere.SetRemoteDefaults({{"feature_flag_live", "default"}});
    elsewhere.FetchRemote([&](RemoteFetchStatus status) { fetched = status; });
    loop.Step();
    // Activating after a failed fetch must leave the defaults alone.
    elsewhere.ActivateRemote({});
    loop.Step();
    elsewhere.LogEvent("login");
    EXPECT_EQ(available, false);
    EXPECT_EQ(fetched, RemoteFetchStatus::Failure);
    EXPECT_TRUE(elsewhere.Events().empty());
    EXPECT_EQ(elsewhere.RemoteValue("feature_flag_live"), "default");

    SandboxAttribution attribution(false);
    attribution.Start("devkey", "123");
    EXPECT_FALSE(attribution.Started());
}

using SandboxDeviceTest = StandInTest;

TEST_F(SandboxDeviceTest, NotificationsConsentReviewAndGeolocation) {
    SandboxNotifications notifications(true, PostTo(loop));
    std::optional<bool> ready;
    notifications.Init([&](bool ok) { ready = ok; });
    loop.Step();
    EXPECT_EQ(ready, true);
    // Taken once and used throughout. Deliver is told what time it is, so nothing here waits for a
    // real hour to pass.
    const auto now = std::chrono::system_clock::now();
    notifications.Schedule({.channelId = "game_channel0", .fireTime = now});
    EXPECT_TRUE(notifications.Scheduled().empty()) << "unregistered channel";
    ASSERT_TRUE(notifications.RegisterChannel("game_channel0", "Default Game Channel",
                                              "Generic notifications"));
    notifications.Schedule({.channelId = "game_channel0", .title = "Drumvale", .fireTime = now});
    notifications.Schedule({.channelId = "game_channel0", .fireTime = now + std::chrono::hours(4)});
    // One minute on, the first notification is due and moves to the displayed list, while the one
    // four hours ahead stays scheduled.
    notifications.Deliver(now + std::chrono::minutes(1));
    EXPECT_EQ(notifications.Scheduled().size(), 1u);
    ASSERT_EQ(notifications.Displayed().size(), 1u);
    EXPECT_EQ(notifications.Displayed()[0].title, "Drumvale");
    // The two lists are emptied by separate calls; neither one clears the other.
    notifications.CancelAllScheduled();
    notifications.RemoveAllDisplayed();
    EXPECT_TRUE(notifications.Scheduled().empty() && notifications.Displayed().empty());

    SandboxNotifications elsewhereNotifications(false, PostTo(loop));
    elsewhereNotifications.Init([&](bool ok) { ready = ok; });
    loop.Step();
    EXPECT_EQ(ready, false);
    EXPECT_FALSE(elsewhereNotifications.RegisterChannel("game_channel0", "", ""));

    // Both modes must answer all three requests, differing in the result alone. A caller that
    // waits for an answer is therefore never left hanging.
    for (const bool sandbox : {true, false}) {
        SCOPED_TRACE(sandbox);
        SandboxDeviceServices services(sandbox, PostTo(loop));
        std::optional<TrackingStatus> tracking;
        std::optional<bool> reviewed;
        std::optional<HttpResponse> geo;
        services.RequestTracking([&](TrackingStatus status) { tracking = status; });
        services.RequestReview([&](bool shown) { reviewed = shown; });
        services.Lookup([&](HttpResponse response) { geo = std::move(response); });
        loop.Step();
        ASSERT_TRUE(tracking && reviewed && geo);
        EXPECT_EQ(*tracking, sandbox ? TrackingStatus::Authorized : TrackingStatus::NotDetermined);
        EXPECT_EQ(*reviewed, sandbox);
        // Outside the sandbox the lookup looks like an exchange that never got a reply, with
        // status 0.
        EXPECT_EQ(geo->status, sandbox ? 200 : 0);
        EXPECT_EQ(geo->body.find("\"country\":\"Netherlands\"") != std::string::npos, sandbox);
    }

    // A service destroyed before its answer is delivered reports nothing.
    bool late = false;
    {
        SandboxDeviceServices services(true, PostTo(loop));
        // The answer is still queued on the loop when the service goes out of scope, and the loop
        // outlives it. The queued work must notice that on the next step.
        services.RequestReview([&](bool) { late = true; });
    }
    loop.Step();
    EXPECT_FALSE(late);

    // With a test sheet the review ends when the player has closed the sheet, not before.
    SandboxDeviceServices services(true, PostTo(loop));
    std::function<void()> closeSheet;
    services.SetTestReviewSheet([&](std::function<void()> closed) { closeSheet = closed; });
    std::optional<bool> reviewed;
    services.RequestReview([&](bool shown) { reviewed = shown; });
    loop.Step();
    ASSERT_TRUE(closeSheet) << "the sheet was asked to show";
    EXPECT_FALSE(reviewed) << "answered while the sheet is still up";
    // The test plays the player here, and the answer is checked after one more step.
    closeSheet();
    loop.Step();
    EXPECT_EQ(reviewed, true);
}

// Both conditions are needed: a marked build talking to an outside server is no sandbox, nor is an
// unmarked one on loopback. An address that cannot be parsed counts as outside.
TEST(SandboxModeTest, NeedsTheMarkAndALoopbackServer) {
    EXPECT_TRUE(SandboxMode(true, "http://127.0.0.1:40123"));
    EXPECT_TRUE(SandboxMode(true, "https://localhost/api"));
    EXPECT_FALSE(SandboxMode(false, "http://127.0.0.1:40123"));
    EXPECT_FALSE(SandboxMode(true, "https://game.drumvale.example"));
    EXPECT_FALSE(SandboxMode(true, "not an address"));
}

}  // namespace
}  // namespace Velkar::Platform
