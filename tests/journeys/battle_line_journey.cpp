// A line lost while a server-run battle is under way: the fight ends in a box the player can
// answer and the game comes back whole, never a battle screen waiting for ever.
#include <gtest/gtest.h>

#include "app/game.h"
#include "battle/core/core_manager.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "modes/arena/popup_choose_pvp.h"
#include "modes/arena/scene_arena.h"
#include "net/realtime/rocket_server.h"
#include "net/request/server_manager.h"
#include "sandbox/core/server.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/modes/mode_flow.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kNetworkError =
    "The connection to the server was lost. Please try again.";
// The box of a battle whose end found no record.
constexpr std::string_view kNoRecord =
    "The battle's result did not reach the server. Please try again.";

class BattleLineJourney : public ModeFlow {
protected:
    static bool Fighting() {
        const CoreManager* core = CoreManager::TryInstance();
        return Top() == SceneBossBattle::kScene && core && core->IsMatching();
    }
    static bool BattleScreenShown() {
        const Controller* screen = SceneManager::TryInstance()
                                       ? SceneManager::Instance().Find(SceneBossBattle::kScene)
                                       : nullptr;
        return screen && screen->GetNode()->ActiveInHierarchy();
    }
    // After the box, the game is back at home with its idle battle, and no battle screen. A
    // restart first sends what the quests hold unsent, with the old home still drawn, so after
    // one the new home counts only once the start screen has come and gone.
    void ExpectHomeAgain(bool restarts = true) {
        bool started = !restarts;
        ASSERT_TRUE(RunUntil(
            [this, &started] {
                started = started || Client().Scenes().IsLoaded("s_start");
                return started && PastStart() && BattleHome();
            },
            120'000))
            << Top();
        RunFor(1000);
        EXPECT_FALSE(BattleScreenShown());
        const CoreManager* core = CoreManager::TryInstance();
        ASSERT_NE(core, nullptr);
        EXPECT_FALSE(core->InBattle());
        ASSERT_NE(RocketServer::Instance(), nullptr);
        EXPECT_TRUE(RunUntil([] { return RocketServer::Instance()->CurrentState() == "READY"; }));
    }
    void OpenArenaLobby() {
        ReachHome();
        OpenModeTab();
        Tap("btnArena");
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_arena"; })) << Top();
        Tap("btnFight");
        ASSERT_TRUE(RunUntil([] {
            const SceneArena* arena = SceneArena::Instance();
            return arena && arena->ChoosePanel().Opponents().size() == 3;
        }));
        Tap("btnChallenge[0]");
        ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    }
    // The game restarts and its sign-in then fails, so the start screen waits with its box for
    // twenty seconds: in that time nothing uses the realtime channel, for no session exists.
    // Once the server answers again, the game comes back home whole.
    void RestartToAStartThatWaits() {
        EXPECT_EQ(Control("fault /api/v{version}/marketplace/custom/sign-in-game 500 1000"), "ok");
        Engine::CaptureLog log;
        const Engine::LogLevel level = Engine::GetLogLevel();
        Engine::SetLogLevel(Engine::LogLevel::Debug);
        Engine::RunDetached(ServerManager::Instance().RestartSequence(), "the restart");
        ASSERT_TRUE(RunUntil([this] {
            return Client().Scenes().IsLoaded("s_start") &&
                   OverlayMessageBox::Instance().IsShowingBox();
        }));
        log.Clear();
        RunFor(20'000);
        Engine::SetLogLevel(level);
        EXPECT_EQ(RocketServer::Instance(), nullptr) << "no realtime client before the sign-in";
        for (const Engine::LogRecord& record : log.Records())
            EXPECT_EQ(record.message.find("realtime"), std::string::npos) << record.message;
        Control("clear");
        ConfirmMessageBox();
        ASSERT_NO_FATAL_FAILURE(ExpectHomeAgain());
        (void)TakeErrors();
    }
    // The box the player reads when the line goes `afterMs` after the battle's tap, then home.
    void ExpectBoxAfterDrop(double afterMs, std::string_view box) {
        ASSERT_NO_FATAL_FAILURE(StartStageBattle());
        RunFor(afterMs);
        Server().DropSockets({});
        EXPECT_EQ(ConfirmMessageBox(30'000), box) << afterMs << " ms after the tap";
        // The lost line restarts the game; the result that did not arrive only goes home.
        ASSERT_NO_FATAL_FAILURE(ExpectHomeAgain(box == kNetworkError));
        (void)TakeErrors();
    }
    void StartStageBattle() {
        ReachHome();
        Tap("battleButton");
        ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
        Tap("btnBattle");
    }
};

TEST_F(BattleLineJourney, ALineLostInAStageFightEndsInTheNetworkBoxAndARestart) {
    ASSERT_NO_FATAL_FAILURE(StartStageBattle());
    ASSERT_TRUE(RunUntil([] { return Fighting(); })) << Top();
    RunFor(1500);
    Server().DropSockets({});
    EXPECT_EQ(ConfirmMessageBox(10'000), kNetworkError);
    ASSERT_NO_FATAL_FAILURE(ExpectHomeAgain());
}

TEST_F(BattleLineJourney, ALineLostInAnArenaReplayEndsInTheNetworkBoxAndARestart) {
    ASSERT_NO_FATAL_FAILURE(OpenArenaLobby());
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Fighting(); }, 30'000)) << Top();
    Server().DropSockets({});
    EXPECT_EQ(ConfirmMessageBox(10'000), kNetworkError);
    ASSERT_NO_FATAL_FAILURE(ExpectHomeAgain());
}

// A stage battle counts as running only from its fight on: a line lost while its heroes step in
// reconnects, and the fight the server dropped with the socket ends as one whose end never came.
TEST_F(BattleLineJourney, ALineLostBeforeAStageFightBeginsLeavesTheBattleScreen) {
    ASSERT_NO_FATAL_FAILURE(StartStageBattle());
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Top();
    ASSERT_FALSE(CoreManager::Instance().IsMatching());
    Server().DropSockets({});
    ASSERT_TRUE(RunUntil(
        [] { return OverlayMessageBox::Instance().IsShowingBox() || Top() == "s_popupMessage"; },
        30'000))
        << Top();
    if (OverlayMessageBox::Instance().IsShowingBox()) {
        Tap("confirmButton");
    } else {
        Tap("yesButton0");
    }
    ASSERT_TRUE(
        RunUntil([this] { return Settled() && BattleHome() && !BattleScreenShown(); }, 60'000))
        << Top();
    EXPECT_TRUE(RunUntil([] { return RocketServer::Instance()->CurrentState() == "READY"; }));
    (void)TakeErrors();
}

// A line lost at any moment of a stage battle says what happened, never that the session ended:
// in its first moments the fight is not running yet, the channel comes back and the end finds no
// record; once the fight runs, the network box shows and the game restarts.
TEST_F(BattleLineJourney, ALineLostAtTheStartOfAStageBattleSaysItsResultDidNotArrive) {
    ASSERT_NO_FATAL_FAILURE(ExpectBoxAfterDrop(50, kNoRecord));
}

TEST_F(BattleLineJourney, ALineLostSoonAfterAStageBattleStartsSaysItsResultDidNotArrive) {
    ASSERT_NO_FATAL_FAILURE(ExpectBoxAfterDrop(300, kNoRecord));
}

TEST_F(BattleLineJourney, ALineLostWellIntoAStageBattleSaysTheLineWasLost) {
    ASSERT_NO_FATAL_FAILURE(ExpectBoxAfterDrop(4500, kNetworkError));
}

// A restart in the middle of a stage fight, and a sign-in that then fails: the start screen waits
// with its box, and nothing of the fight that went (its heroes' skill requests, its commands)
// uses or retries the realtime channel while no session exists.
TEST_F(BattleLineJourney, AFightEndedByARestartSendsNothingFromTheStartScreen) {
    ASSERT_NO_FATAL_FAILURE(StartStageBattle());
    ASSERT_TRUE(RunUntil([] { return Fighting(); })) << Top();
    RunFor(1500);
    ASSERT_NO_FATAL_FAILURE(RestartToAStartThatWaits());
}

// The same restart while an arena replay is still being set up, during its versus intro: the
// set-up stops there instead of going on into a battle nobody shows.
TEST_F(BattleLineJourney, AReplaySetUpEndedByARestartSendsNothingFromTheStartScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenArenaLobby());
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_pvp_cinematic"; }, 30'000)) << Top();
    ASSERT_NO_FATAL_FAILURE(RestartToAStartThatWaits());
}

}  // namespace
}  // namespace Velkar::Testing
