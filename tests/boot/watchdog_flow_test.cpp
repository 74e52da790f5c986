// The connectivity watchdog against the sandbox: one ping every few seconds, an alert when a
// ping fails or never answers, and a way back by trying again or restarting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <variant>

#include "app/game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "heroes/eldertree/elder_tree_popups.h"
#include "heroes/eldertree/elder_tree_scene.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/connection/check_internet.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kPingFault = "fault /api/marketplace/game/server/ping ";

class WatchdogFlow : public FlowFixture {
protected:
    static bool AlertShown() {
        const CheckInternet* watchdog = CheckInternet::TryInstance();
        return watchdog != nullptr && watchdog->IsAlertShown();
    }
    // The pings sent since the last call.
    int Pings() {
        const auto sent = TakeSent();
        return static_cast<int>(std::ranges::count_if(sent, [](const auto& message) {
            return message.url.find(CheckInternet::kPingPath) != std::string::npos;
        }));
    }
};

TEST_F(WatchdogFlow, APingThatNeverAnswersAlertsInTimeAndARestartKeepsOneCycle) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    Pings();
    RunFor(3 * CheckInternet::kPingSpacingMs);
    EXPECT_EQ(Pings(), 3) << "one ping every four seconds";

    EXPECT_EQ(Control(std::string(kPingFault) + "timeout"), "ok");
    // The unanswered ping gives up after its time-out, at most one spacing later.
    ASSERT_TRUE(
        RunUntil([] { return AlertShown(); },
                 CheckInternet::kPingSpacingMs + CheckInternet::kPingTimeOutSeconds * 1000 + 500));
    Pings();
    RunFor(3 * CheckInternet::kPingSpacingMs);
    EXPECT_EQ(Pings(), 0) << "no ping until the player acts";
    EXPECT_TRUE(AlertShown());

    Tap("restartButton");
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_FALSE(AlertShown());
    Pings();
    RunFor(3 * CheckInternet::kPingSpacingMs);
    EXPECT_EQ(Pings(), 3) << "the restart started the one cycle again, not a second one";

    // A restart of the game that leaves the watchdog running (a log-out, a ban) signs in
    // again, which asks for the watchdog once more: still one cycle.
    (void)ServerManager::Instance().RestartGame();
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    Pings();
    RunFor(3 * CheckInternet::kPingSpacingMs);
    EXPECT_EQ(Pings(), 3);
}

// The restart takes the old session's screens down over several frames; a finger that lands on
// one of them meanwhile reaches nothing, as the managers it would ask are already gone.
TEST_F(WatchdogFlow, APressDuringTheRestartReachesNoScreenOfTheOldSession) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    PutAwayGreetingOffer(Driver());
    (void)SceneManager::Instance().AsyncView(std::string(ElderTreeScene::kScene), true);
    ASSERT_TRUE(RunUntil([] { return Shown(ElderTreeScene::kScene); }));
    RunFor(500);
    // The tree first offers the spirits the veteran's stars woke; the player puts that away.
    const auto levelUp = [this] { return Client().Scenes().FindDeep("levelUpButton"); };
    for (int i = 0; i < 3 && !Client().Ui().IsReachable(*levelUp()); ++i) {
        Back();
        RunFor(500);
    }
    ASSERT_TRUE(Client().Ui().IsReachable(*levelUp()));
    TakeErrors();
    EXPECT_EQ(Control(std::string(kPingFault) + "500"), "ok");
    ASSERT_TRUE(RunUntil([] { return AlertShown(); }, CheckInternet::kPingSpacingMs + 500));

    Tap("restartButton");
    int pressed = 0;
    auto& ui = Client().Ui();
    while (!Client().Scenes().IsLoaded("s_start") && pressed < 100) {
        const auto button = Client().Scenes().FindDeep("levelUpButton");
        if (!button || !button->ActiveInHierarchy()) break;
        const glm::vec2 point = ui.ScreenPointOf(*button->Get<Engine::RectTransform>());
        ui.PointerDown(point);
        RunFor(16);
        ui.PointerUp(point);
        ++pressed;
    }
    EXPECT_GT(pressed, 0) << "the old screen stood a while";
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
}

// The back key is no press on the screen and no input lock holds it: pressed while the restart
// takes the screens down, it reaches none of them either. The spirits' popup would claim them on
// the way out, through the tree's manager that the restart has already dropped.
TEST_F(WatchdogFlow, ABackKeyDuringTheRestartReachesNoScreenOfTheOldSession) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    PutAwayGreetingOffer(Driver());
    Tap("tabBase");
    RunFor(800);
    Drag("btnHallOfFame", "btnGacha");
    RunFor(500);
    Tap("btnCommunityHouse");
    ASSERT_TRUE(RunUntil([] { return Shown("s_communityHouse"); }));
    Tap("btnElderTree");
    ASSERT_TRUE(RunUntil([] { return Shown(PopupClaimElderTree::kScene); }));
    RunFor(300);
    TakeErrors();
    TakeSent();
    EXPECT_EQ(Control(std::string(kPingFault) + "500"), "ok");
    ASSERT_TRUE(RunUntil([] { return AlertShown(); }, CheckInternet::kPingSpacingMs + 500));

    Tap("restartButton");
    int pressed = 0;
    while (!Client().Scenes().IsLoaded("s_start") && pressed < 100) {
        Back();
        RunFor(16);
        ++pressed;
    }
    EXPECT_GT(pressed, 0) << "the old screens stood a while";
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_EQ(Sent("/elder-tree/spirit/claim"), 0u) << "nothing was claimed on the way down";
}

TEST_F(WatchdogFlow, ABattleFromTheLobbyPausesThePingsUntilItsResult) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([] { return BattleHome(); }));
    RunFor(1000);
    ASSERT_TRUE(CheckInternet::Instance().IsRunning());
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); }));
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Shown("s_battleBoss"); }));
    EXPECT_FALSE(CheckInternet::Instance().IsRunning()) << "the battle holds the connection";
    Pings();
    // Every ping sent while the fight runs, up to its result.
    int duringFight = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (SceneManager::Instance().Find("s_resultBattleBoss") != nullptr) return true;
            duringFight += Pings();
            return false;
        },
        240'000));
    EXPECT_EQ(duringFight, 0);
    EXPECT_TRUE(CheckInternet::Instance().IsRunning()) << "the result starts the pings again";
}

TEST_F(WatchdogFlow, AFailedPingAlertsAndTryingAgainPingsAfterAPause) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_EQ(Control(std::string(kPingFault) + "500"), "ok");
    ASSERT_TRUE(RunUntil([] { return AlertShown(); }, CheckInternet::kPingSpacingMs + 500));
    Pings();
    Tap("tryAgainButton");
    EXPECT_FALSE(AlertShown());
    RunFor(CheckInternet::kTryAgainDelayMs - 200);
    EXPECT_EQ(Pings(), 0) << "the player gets a pause first";
    RunFor(400);
    EXPECT_EQ(Pings(), 1);
    RunFor(500);
    EXPECT_FALSE(AlertShown()) << "the server answers again";
    EXPECT_TRUE(PastStart()) << "the overlay went with the answer";
    TakeErrors();
}

// A claim of the mail that the server never answers holds the touch blocker for the whole
// time-out of its request; the alert raised meanwhile still takes the player's taps, both of its
// buttons, and the game goes on from it.
TEST_F(WatchdogFlow, TheAlertTakesTapsWhileAHangingRequestHoldsTheTouchBlocker) {
    ReachHome();
    Tap("mailButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupMailbox"); }));
    EXPECT_EQ(Control("fault " + GameApi("/mail-box") + " timeout"), "ok");
    EXPECT_EQ(Control(std::string(kPingFault) + "500 2"), "ok");
    Tap("claimAllButton");
    ASSERT_TRUE(RunUntil([] { return ServerManager::Instance().IsBlockTouch(); }, 3000))
        << "the claim goes out";
    ASSERT_TRUE(RunUntil([] { return AlertShown(); }, CheckInternet::kPingSpacingMs + 500));
    ASSERT_TRUE(ServerManager::Instance().IsBlockTouch()) << "the claim is still on its way";

    Tap("tryAgainButton");
    EXPECT_FALSE(AlertShown()) << "trying again took the tap";
    // The network is still down: the alert comes back after the pause and its ping.
    ASSERT_TRUE(RunUntil([] { return AlertShown(); }, CheckInternet::kTryAgainDelayMs + 500));
    ASSERT_TRUE(ServerManager::Instance().IsBlockTouch());

    Tap("restartButton");
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_FALSE(AlertShown());
    TakeErrors();
}

TEST_F(WatchdogFlow, APausedGameKeepsThePingsAndTheWayBack) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    // A paused battle (its pause box, a tutorial's held skill) stops game time, not the network.
    Client().Loop().Time().SetTimeScale(0);
    Pings();
    RunFor(3 * CheckInternet::kPingSpacingMs);
    EXPECT_EQ(Pings(), 3) << "the pings keep their pace";

    EXPECT_EQ(Control(std::string(kPingFault) + "500"), "ok");
    ASSERT_TRUE(RunUntil([] { return AlertShown(); }, CheckInternet::kPingSpacingMs + 500));
    Pings();
    Tap("tryAgainButton");
    RunFor(CheckInternet::kTryAgainDelayMs + 500);
    EXPECT_EQ(Pings(), 1) << "trying again pings after its pause";
    EXPECT_TRUE(PastStart()) << "and the loading overlay goes with the answer";
    Client().Loop().Time().SetTimeScale(1);
    TakeErrors();
}

// A claim refused for maintenance asks the server's clock for the maintenance box, and the line
// drops while that answer stalls: the player restarts from the alert. The maintenance of the game
// before ends with it: the new home takes the back key, and the late answer brings neither the
// box nor a second restart.
TEST_F(WatchdogFlow, AMaintenanceBoxTheRestartLeftBehindHoldsNoBackKeyAndNeverShows) {
    constexpr std::string_view kClock = "/api/marketplace/game/user/server";
    const auto maintenanceHeld = [] {
        const auto* supporter = SceneManagerSupporter::TryInstance();
        return supporter && std::ranges::any_of(supporter->Blocks(), [](const auto& key) {
                   const auto* name = std::get_if<std::string>(&key);
                   return name && *name == "MessageBox_Maintenan";
               });
    };
    ReachHome();
    Tap("mailButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupMailbox"); }));
    EXPECT_EQ(Control("fault " + GameApi("/mail-box") + " 503"), "ok");
    EXPECT_EQ(Control("fault " + std::string(kClock) + " hold"), "ok");
    Tap("claimAllButton");
    ASSERT_TRUE(RunUntil(maintenanceHeld, 3000)) << "the maintenance asks for the clock";
    EXPECT_EQ(Control(std::string(kPingFault) + "500"), "ok");
    ASSERT_TRUE(RunUntil([] { return AlertShown(); }, CheckInternet::kPingSpacingMs + 500));
    Tap("restartButton");
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    EXPECT_FALSE(maintenanceHeld()) << "the back key is still held for the game before";
    TakeErrors();

    EXPECT_EQ(Control("release " + std::string(kClock)), "ok 1");
    RunFor(3000);
    EXPECT_FALSE(OverlayMessageBox::Instance().IsShowingMaintenance());
    EXPECT_FALSE(Client().Scenes().IsLoaded("s_start")) << "the game restarted again";
    EXPECT_TRUE(AtHome());
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Velkar::Testing
