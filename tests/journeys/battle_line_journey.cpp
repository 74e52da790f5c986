// A line lost while a server-run battle is under way: the fight ends in a box the player can
// answer and the game comes back whole, never a battle screen waiting for ever.
#include <gtest/gtest.h>

#include "battle/core/core_manager.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "engine/scene/node.h"
#include "modes/arena/popup_choose_pvp.h"
#include "modes/arena/scene_arena.h"
#include "net/realtime/rocket_server.h"
#include "sandbox/core/server.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/modes/mode_flow.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kNetworkError =
    "The connection to the server was lost. Please try again.";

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
    // After the box, the game is back at home with its idle battle, and no battle screen.
    void ExpectHomeAgain() {
        ASSERT_TRUE(RunUntil([this] { return PastStart() && BattleHome(); }, 120'000)) << Top();
        RunFor(1000);
        EXPECT_FALSE(BattleScreenShown());
        const CoreManager* core = CoreManager::TryInstance();
        ASSERT_NE(core, nullptr);
        EXPECT_FALSE(core->InBattle());
        ASSERT_NE(RocketServer::Instance(), nullptr);
        EXPECT_TRUE(RunUntil([] { return RocketServer::Instance()->CurrentState() == "READY"; }));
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

}  // namespace
}  // namespace Velkar::Testing
