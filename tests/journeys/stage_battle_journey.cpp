// A stage fought by taps: home, the battle button, the lobby, its battle button, the server's
// fight played on the battle screen, the result popup, and the save's next stage after it.
#include <gtest/gtest.h>

#include "battle/modes/battle_completion.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "battle_view/register_screens.h"
#include "battle_view/view/battle_world.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class StageBattleJourney : public FlowFixture {
protected:
    static std::string Top() {
        const Controller* top = Screens().Top();
        return top ? top->SceneName() : std::string();
    }
    // The veteran at home once the start-up's loading cover has gone.
    void ReachHome() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([] { return BattleHome(); }));
        RunFor(1000);
    }
    static int CurrentStage() {
        const User* save = GameData::TrySave();
        return save && save->lb ? save->lb->currentAreaStage : 0;
    }
};

TEST_F(StageBattleJourney, TheNextStageIsFoughtFromTheLobbyAndItsResultShown) {
    ReachHome();
    const int before = CurrentStage();
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Top();
    RunFor(1000);
    EXPECT_FALSE(Screens().Find("s_idle_menu")->GetNode()->ActiveInHierarchy())
        << "the home screen hides behind the battle screen";
    // The server's fight runs to its end and the result popup opens over the battle screen.
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << "top " << Top();
    Shot("build/check/pictures/stage_result.png");
    EXPECT_NE(CurrentStage(), 0);
    EXPECT_GE(CurrentStage(), before) << "a stage is never lost";
}

// A side's power as a screen shows it.
std::string PowerShown(std::string_view scene, std::string_view label) {
    const Controller* screen = SceneManager::Instance().Find(scene);
    const auto node = screen ? screen->GetNode()->FindDeep(label) : nullptr;
    const auto* text = node ? node->Get<Label>().get() : nullptr;
    return text ? text->Text() : std::string("(none)");
}

TEST_F(StageBattleJourney, TheBattleShowsThePowersTheLobbyShowed) {
    ReachHome();
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    const std::string lobbyPlayer = PowerShown(SceneLobbyBattle3D::kScene, "txtPlayerCp");
    const std::string lobbyEnemy = PowerShown(SceneLobbyBattle3D::kScene, "txtEnemyCp");
    // The veteran's team with its gear and account bonuses, and the next stage's five.
    ASSERT_NE(lobbyPlayer.find_first_of("123456789"), std::string::npos) << lobbyPlayer;
    ASSERT_NE(lobbyEnemy.find_first_of("123456789"), std::string::npos) << lobbyEnemy;
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Top();
    RunFor(1000);
    EXPECT_EQ(PowerShown(SceneBossBattle::kScene, "txtPlayerCp"), lobbyPlayer);
    EXPECT_EQ(PowerShown(SceneBossBattle::kScene, "txtEnemyCp"), lobbyEnemy);
}

// The veteran stands ten points short of its next level on the server; the stage's experience
// raises the level, and the top bar shows the new level with what is left over.
TEST_F(StageBattleJourney, AWonStageThatFillsTheExperienceBarRaisesTheAccountLevel) {
    ReachHome();
    const int level = GameData::TrySave()->progress->currentLevel;
    const auto* row = GameData::TryConfig()->AccountConfigRef.Find(level);
    ASSERT_TRUE(row && *row);
    const std::int64_t need = (*row)->expNeed;
    for (auto* account : Server().GetState().Accounts())
        account->save["progress"].as_object()["currentExp"] = need - 10;
    const int before = CurrentStage();
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << "top " << Top();
    ASSERT_GT(CurrentStage(), before) << "the veteran wins its next stage";
    const ProgressData& progress = *GameData::TrySave()->progress;
    EXPECT_EQ(progress.currentLevel, level + 1);
    EXPECT_EQ(progress.currentExp, 40) << "50 for the stage, 10 of them to fill the bar";
    EXPECT_EQ(PowerShown("s_overlay_menu", "txtLevel"), "Lv." + std::to_string(level + 1));
}

// A restart while the result shows, as the network box's restart button makes: the fight's end
// goes on as the screens close under it, and the game comes back to its home with its battle.
TEST_F(StageBattleJourney, ARestartOverTheResultComesBackHome) {
    ReachHome();
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << "top " << Top();
    Engine::RunDetached(ServerManager::Instance().RestartSequence(), "the restart");
    // The restart first sends what the quests hold unsent, with the old home still drawn: the
    // new home counts only once the start screen has come and gone.
    bool started = false;
    ASSERT_TRUE(RunUntil([this, &started] {
        started = started || Client().Scenes().IsLoaded("s_start");
        return started && PastStart() && BattleHome();
    })) << "top "
        << Top();
    RunFor(1000);
    Tap("battleButton");
    EXPECT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
}

// The game's battle screens, but a boss result popup that cannot open.
class ResultThatFails final : public ModeBattleScreens {
public:
    ResultThatFails() {
        BindModeBattleScreens(*this);
        Override(this);
    }
    ~ResultThatFails() override { Override(nullptr); }
    Engine::Task<int> PopupAnswer(std::string scene, std::shared_ptr<Data> data) override {
        if (scene == BattleCompletion::kResultPopup) {
            throw std::runtime_error("the result layout does not load");
        }
        return ModeBattleScreens::PopupAnswer(std::move(scene), std::move(data));
    }
};

TEST_F(StageBattleJourney, AResultThatCannotOpenStillEndsTheBattleAtHome) {
    const ResultThatFails screens;
    ReachHome();
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Top();
    ASSERT_TRUE(RunUntil(
        [&screens] {
            return BattleHome() && !screens.IsOpen(std::string(SceneBossBattle::kScene));
        },
        240'000))
        << "top " << Top();
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("the result layout does not load"), std::string::npos)
        << errors.back();
    // The home takes presses again.
    RunFor(1000);
    Tap("battleButton");
    EXPECT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
}

TEST_F(StageBattleJourney, AnEmptyTeamStartsNothingAndBackReturnsHome) {
    ReachHome();
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    Tap("resetFormation");
    Tap("btnBattle");
    RunFor(2000);
    EXPECT_EQ(Top(), SceneLobbyBattle3D::kScene) << "no battle without heroes";
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << "the lobby takes input again";
    Back();
    ASSERT_TRUE(RunUntil([] { return BattleHome() && Top() != SceneLobbyBattle3D::kScene; }));
}

// The faction panel's toggles choose one faction at a time: a second choice takes the first's
// place, so the list and the ticks agree.
TEST_F(StageBattleJourney, TheFactionPanelKeepsOneFactionTicked) {
    ReachHome();
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
    auto& lobby = *Screens().Find(SceneLobbyBattle3D::kScene)->GetNode();
    const auto ticked = [&lobby] {
        std::string names;
        for (const auto& toggle : lobby.FindDeep("listToggles")->Children())
            if (toggle->FindDeep("check")->ActiveInHierarchy())
                names += Drive::Driver::TextOf(*toggle).value_or("?") + ";";
        return names;
    };
    const auto cards = [&lobby] {
        int shown = 0;
        for (const auto& card : lobby.FindDeep("heroScroll")->FindDeep("content")->Children())
            if (card->ActiveSelf()) ++shown;
        return shown;
    };
    const int all = cards();
    ASSERT_GT(all, 1);
    Tap("btnRace");
    EXPECT_EQ(ticked(), "All;");
    Tap("listToggles/Toggle[3]");
    EXPECT_EQ(ticked(), "Machine;");
    EXPECT_LT(cards(), all);
    Tap("listToggles/Toggle[0]");
    EXPECT_EQ(ticked(), "All;") << "the machines' tick stays beside the list of all";
    EXPECT_EQ(cards(), all);
}

}  // namespace
}  // namespace Velkar::Testing
