// The bottom tabs played by taps against the sandbox: the look of the chosen tab and the home
// tab's battle emblem follow the switches, a changed formation is rebuilt once, a refused day
// refresh shows the server's text and leaves the tab free to be tapped again, and the menu's own
// first opening of home needs no refresh of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "battle/core/core_manager.h"
#include "campaign/home/idle_scene.h"
#include "campaign/idle/idle_chest_reward_repository.h"
#include "campaign/idle/popup_idle_reward.h"
#include "campaign/menu/overlay_menu.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "net/request/link_api.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/battle/battle_enums.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/connection/check_internet.h"
#include "services/reddot/reddot_manager.h"
#include "tests/support/flow_fixture.h"
#include "tools/drive/badge_check.h"
#include "tools/drive/monkey.h"

namespace Velkar::Testing {
namespace {

class TabSwitchFlow : public FlowFixture {
protected:
    // The idle battle leaves its configuration with the battle model; later tests read their own.
    void TearDown() override {
        GameFixture::TearDown();
        BattleData::Clear();
    }
    std::string TabView() { return SceneManager::Instance().CurrentTabView(); }
    std::string Top() { return SceneManager::Instance().CurrentSceneView(); }
    void StartAtHome() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_idle_menu"; }));
        Sleep(500);
    }
    bool Active(std::string_view node) {
        const auto found = Client().Scenes().FindDeep(std::string(node));
        return found && found->ActiveSelf();
    }
    static OverlayMenu& Menu() { return OverlayMenu::Instance(); }
    // The home chest's idle clock ("H:MM:SS") in seconds.
    int IdleClockSeconds() {
        const auto found = Client().Scenes().FindDeep("txtIdleTime");
        const std::string text = found ? found->Get<Label>()->Text() : "";
        int hours = 0, minutes = 0, seconds = 0;
        if (std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3)
            throw std::runtime_error("the idle clock reads \"" + text + "\"");
        return hours * 3600 + minutes * 60 + seconds;
    }
};

TEST_F(TabSwitchFlow, TheChosenTabLightsUpAndTheBattleEmblemFollowsHome) {
    StartAtHome();
    EXPECT_TRUE(Active("glowHome"));
    EXPECT_FALSE(Active("iconBaseOn"));
    EXPECT_TRUE(Active("iconBaseOff"));
    const std::string opened = Menu().BossButtonState();
    EXPECT_TRUE(opened == "boss_button_open" || opened == "boss_button_open_idle") << opened;

    // A formation changed elsewhere is rebuilt by the next switch, once.
    Menu().IsFormationChanged = true;
    Tap("tabBase");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_base_menu"; }));
    EXPECT_FALSE(Menu().IsFormationChanged);
    EXPECT_FALSE(Menu().IsChangingFormation());
    EXPECT_EQ(Menu().BossButtonState(), "boss_button_close");
    EXPECT_TRUE(Active("iconBaseOn"));
    EXPECT_FALSE(Active("iconBaseOff"));
    EXPECT_FALSE(Active("glowHome"));

    Tap("tabHome");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_idle_menu"; }));
    EXPECT_EQ(Menu().BossButtonState(), "boss_button_open");
    EXPECT_TRUE(Active("glowHome"));
    EXPECT_TRUE(Active("iconBaseOff"));
    EXPECT_FALSE(Menu().BattleEmblemGreyed());

    // Home again only answers with its tutorial step: nothing reloads.
    Tap("tabHome");
    Sleep(300);
    EXPECT_EQ(TabView(), "s_idle_menu");
    EXPECT_EQ(Menu().LastToggleOn(), int(MainTab::Home));

    // With the campaign's last stage cleared the emblem is grey.
    ServerManager::Instance().SaveData->lb->currentAreaStage =
        GameData::Config().WorldMapConfig.back()->id;
    IdleScene::Instance()->UpdateFollowCurrentStage();
    Menu().CheckUnlockFeature();
    EXPECT_TRUE(IdleScene::Instance()->IsFinalMap());
    EXPECT_TRUE(Menu().BattleEmblemGreyed());
}

TEST_F(TabSwitchFlow, ARefusedDayRefreshShowsTheServersTextAndTheTabStaysTappable) {
    StartAtHome();
    // The next switch to the mode tab asks for the day's refresh, which the server refuses.
    TimeManager::Instance().ResetData();
    Answer(LinkAPI::API_RefreshTime, 400,
           R"({"errorMessage":"The new day is being prepared","errorCode":1})");
    Tap("tabMode");
    bool notice = false;
    for (int i = 0; i < 40 && !notice; ++i) {
        RunFor(250);
        const std::string tree = Tree();
        if (Top() == "s_popupMessage" &&
            tree.find("The new day is being prepared") != std::string::npos &&
            tree.find("messageText0") != std::string::npos) {
            notice = true;
        } else if (tree.find("confirmButton") != std::string::npos) {
            Tap("confirmButton");  // the common error box comes first
        }
    }
    ASSERT_TRUE(notice) << "the notice shows the server's text as it stands";
    Expect("messageText0", "The new day is being prepared");
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_idle_menu"; }));
    EXPECT_EQ(TabView(), "s_idle_menu") << "the old tab stays";
    EXPECT_EQ(Menu().SelectedTab(), MainTab::Home) << "the tab of the screen shown is selected";
    EXPECT_EQ(Menu().LastToggleOn(), int(MainTab::Home));

    // The mode tab answers the next tap.
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_mode_menu"; }));
    EXPECT_EQ(Menu().LastToggleOn(), int(MainTab::Mode));
}

// The player restarts from the connection alert while the day's refresh of a restart before
// still waits for the maze. The new loading looks at the day itself rather than wait for that
// one, and the menu opens home whole, its controls there and the bar's dots worked out. The day
// turns, and the server refuses its refresh: the refusal is told at the next tab that follows
// the day, and after it home is still whole.
TEST_F(TabSwitchFlow, ARestartWhileTheDaysRefreshHangsLandsOnHomeWholeThoughTheNextIsRefused) {
    UseSave("veteran");
    // The sample server's clock starts at 09:00 UTC, its day turns at 00:00 UTC: the game starts
    // a minute before midnight.
    constexpr std::int64_t kToJustBeforeMidnightMs = (14 * 60 + 59) * 60 * 1000;
    Control("time +" + std::to_string(kToJustBeforeMidnightMs));
    Start();
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_idle_menu"; }));
    Sleep(500);
    const std::string pingFault = "fault " + std::string(CheckInternet::kPingPath) + " 500";
    const auto alertShown = [] {
        return CheckInternet::TryInstance() && CheckInternet::TryInstance()->IsAlertShown();
    };
    Control(pingFault);
    ASSERT_TRUE(RunUntil(alertShown, CheckInternet::kPingSpacingMs + 500));
    Tap("restartButton");
    // The loading looks at the day; the maze it loads last never answers, and the connection
    // alert comes up again meanwhile.
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_loading"); }));
    Control("fault /api/v{version}/marketplace/game/maze timeout");
    Control(pingFault);
    ASSERT_TRUE(RunUntil(alertShown, CheckInternet::kPingSpacingMs + 500));
    ASSERT_TRUE(Client().Scenes().IsLoaded("s_loading"));
    Tap("restartButton");
    const auto homeWhole = [this] {
        EXPECT_EQ(TabView(), "s_idle_menu");
        EXPECT_EQ(Top(), "s_idle_menu");
        const IdleScene* home = IdleScene::Instance();
        ASSERT_NE(home, nullptr) << "home's screen is there";
        EXPECT_TRUE(Client().Ui().IsReachable(*home->BattleButton()));
        // Each lit badge of the bar shows its dot, as the random player reads them.
        Drive::ScreenLooks looks;
        std::string fault;
        for (int i = 0; i < 8 && fault.empty(); ++i) {
            RunFor(250);
            fault = looks.Look(Client(), false, false, {});
        }
        EXPECT_EQ(fault, "");
        EXPECT_EQ(Drive::BadgeShown(
                      *Drive::FindPlace(*OverlayMenu::Instance().GetNode(), "formationTabRedDot")),
                  ReddotManager::Instance().Evaluate(ReddotName::Roster));
    };
    const auto notice = [this] {
        return !Client().Scenes().IsLoaded("s_loading") && Shown("s_popupMessage");
    };
    // Well before the maze's answer is given up, a minute after it was asked.
    ASSERT_TRUE(RunUntil([&] { return (TabsSettled() && Settled()) || notice(); }, 30'000))
        << "the new loading waited for the refresh the restart left behind";
    if (notice()) {
        ADD_FAILURE() << "the menu's first opening of home asked for the day";
        Tap("yesButton0");
    }
    Sleep(1000);
    homeWhole();

    Answer(LinkAPI::API_RefreshTime, 400,
           R"({"errorMessage":"The new day is being prepared","errorCode":1})");
    ASSERT_TRUE(RunUntil(
        [] {
            const TimeManager& clock = TimeManager::Instance();
            return clock.GetTickUtcNow(false) >= clock.NextTimeReset();
        },
        120'000))
        << "the day turns";

    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] {
        if (OverlayMessageBox::Instance().IsShowingBox()) Tap("confirmButton");
        return Shown("s_popupMessage");
    }));
    Expect("messageText0", "The new day is being prepared");
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Settled() && Top() == "s_idle_menu"; }));
    homeWhole();
}

TEST_F(TabSwitchFlow, AModeBattleLeftInTheCoreGivesWayToTheIdleBattleAtHome) {
    StartAtHome();
    CoreManager& core = CoreManager::Instance();
    Tap("tabBase");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_base_menu"; }));
    // A lobby opened from another screen took the core out of the idle battle.
    auto lobby = core.PrepareForLobby(BattleState::BossLoop, 1);
    ASSERT_TRUE(RunUntil([&lobby] { return lobby.IsDone(); }));
    ASSERT_EQ(core.CurrentBattleState(), BattleState::BossLoop);
    Tap("tabHome");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_idle_menu"; }));
    ASSERT_TRUE(
        RunUntil([&core] { return core.CurrentBattleState() == BattleState::IdleLoop; }, 10'000))
        << "home sends the core back to the idle battle";
    const std::uint64_t waves = core.WavesPlayed();
    ASSERT_TRUE(RunUntil([&] { return core.WavesPlayed() > waves; }, 60'000))
        << "and the idle battle runs on";
}

// Home's own first opening is still under way when its screen is there; a way to the roster
// taken then waits for it rather than being dropped, and the bar shows the tab of the screen
// shown.
TEST_F(TabSwitchFlow, TheRosterAskedForWhileHomeIsStillOpeningOpensAfterIt) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([] {
        auto* screens = SceneManager::TryInstance();
        return screens && screens->Find("s_idle_menu") && !screens->ActiveShield() &&
               OverlayMenu::TryInstance() && Menu().IsSwitchToggle();
    }));
    Engine::Task<> toRoster = Menu().ChangeToggle(MainTab::Formation);
    ASSERT_TRUE(RunUntil([&] { return toRoster.IsDone(); }));
    toRoster.Result();
    ASSERT_TRUE(RunUntil([this] { return TabsSettled(); }));
    EXPECT_EQ(TabView(), "s_formation");
    EXPECT_EQ(Menu().SelectedTab(), MainTab::Formation);
    EXPECT_EQ(Menu().LastToggleOn(), int(MainTab::Formation));

    // And back home by a tap.
    Tap("tabHome");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_idle_menu"; }));
    EXPECT_EQ(Menu().SelectedTab(), MainTab::Home);
}

// The chest's clock counts the time away from home too: another tab, or a screen opened over
// home, and back after two minutes shows two minutes more.
TEST_F(TabSwitchFlow, TheChestClockCountsTheTimeSpentOnAnotherScreen) {
    StartAtHome();
    // The veteran's chest is full; a claim starts its clock again from nothing.
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([this] { return Top() == PopupIdleReward::kScene; }));
    Sleep(1000);
    Tap("btnCollect");
    ASSERT_TRUE(RunUntil([this] { return Top() != PopupIdleReward::kScene; }, 10'000));
    Sleep(2000);
    Tap("btnBackground");  // The rewards shown.
    Sleep(1000);
    constexpr int kAwayMs = 120'000;
    const int before = IdleClockSeconds();
    ASSERT_LT(before, 60);
    Tap("tabBase");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_base_menu"; }));
    Sleep(kAwayMs);
    Tap("tabHome");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_idle_menu"; }));
    Sleep(100);
    const int afterTab = IdleClockSeconds();
    constexpr int kAway = kAwayMs / 1000;
    // The switches themselves take a few seconds.
    constexpr int kSlack = 15;
    EXPECT_GE(afterTab - before, kAway) << "back from the base tab";
    EXPECT_LE(afterTab - before, kAway + kSlack) << "counted once";

    Tap("friendButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_friends"); }));
    Sleep(kAwayMs);
    Tap("backButton");
    ASSERT_TRUE(RunUntil([] { return FlowFixture::Top() != "s_friends"; }));
    Sleep(100);
    const int afterFriends = IdleClockSeconds();
    EXPECT_GE(afterFriends - afterTab, kAway) << "back from the friends";
    EXPECT_LE(afterFriends - afterTab, kAway + kSlack) << "counted once";
}

// A new account has earned nothing before its first sign-in: its chest's clock starts at the
// sign-in, not at the cap, and the loot the chest would hold waits for the time played.
TEST_F(TabSwitchFlow, ANewPlayersChestClockStartsAtTheFirstSignIn) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] { return IdleScene::Instance() != nullptr; }));
    Sleep(30'000);
    const int clock = IdleClockSeconds();
    EXPECT_GE(clock, 30);
    EXPECT_LT(clock, 120) << "a full chest on a new account";
    const IdleReward& idle = *ServerManager::Instance().SaveData->progress->currentIdleReward;
    EXPECT_GT(idle.totalIdleTime, 0);
}

// No loot is earned past the cap, so the chest's clock stops at it, its bar stays full, and home
// opened again shows the same time instead of turning the clock back.
TEST_F(TabSwitchFlow, TheChestClockStopsAtTheCapAndHomeReopenedShowsTheSame) {
    StartAtHome();
    const std::int64_t cap = IdleChestRewardResponsitory::MaxIdleTime();
    ASSERT_GT(cap, 3600);
    // The cap is a whole number of hours: the clock reads them with no minutes or seconds.
    ASSERT_EQ(cap % 3600, 0);
    IdleReward& idle = *ServerManager::Instance().SaveData->progress->currentIdleReward;
    constexpr std::int64_t kShortOfCapS = 20;
    idle.totalIdleTime = GameData::ServerUnixMsNow() - (cap - kShortOfCapS) * 1000;
    idle.startIdleTime = idle.totalIdleTime;
    const auto reopenHome = [this] {
        Tap("tabBase");
        ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_base_menu"; }));
        Tap("tabHome");
        ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_idle_menu"; }));
        Sleep(100);
    };
    reopenHome();
    const int start = IdleClockSeconds();
    EXPECT_GE(start, cap - kShortOfCapS);
    EXPECT_LT(start, cap) << "still short of the cap";

    Sleep(60'000);
    const std::string full = std::to_string(cap / 3600) + ":00:00";
    const auto clock = Client().Scenes().FindDeep("txtIdleTime")->Get<Label>();
    const auto bar = Client().Scenes().FindDeep("barIdle")->Get<Bar>();
    EXPECT_EQ(clock->Text(), full) << "a minute later the clock stands at the cap";
    EXPECT_FLOAT_EQ(bar->Value(), 1.0F);

    reopenHome();
    EXPECT_EQ(clock->Text(), full) << "home reopened";
    EXPECT_FLOAT_EQ(bar->Value(), 1.0F);
    Sleep(5'000);
    EXPECT_EQ(clock->Text(), full);
}

}  // namespace
}  // namespace Velkar::Testing
