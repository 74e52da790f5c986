// The random player judges a screen's way out by what pressing it does, not by its name: a close
// bound to nothing, on a screen whose back key does nothing, holds the player and the run stops
// there; a close that leaves lets the player go. While the connection alert, the overlay's
// message box or its confirmation panel covers the game, its own buttons are the way on.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/tool_tip.h"
#include "services/connection/check_internet.h"
#include "tests/support/game_fixture.h"
#include "tools/drive/monkey.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar::Testing {
namespace {

bool OnTop(std::string_view scene) {
    const SceneManager* manager = SceneManager::TryInstance();
    return manager && manager->Top() && manager->Top()->SceneName() == scene &&
           !manager->ActiveShield();
}

class MonkeyWayOut : public GameFixture {
protected:
    void StartAtHome() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([] {
            const SceneManager* manager = SceneManager::TryInstance();
            return manager && manager->CurrentSceneView() == "s_idle_menu" &&
                   !manager->ActiveShield();
        }));
        Sleep(1000);
    }
    // From home, the stat info of the first hero the roster shows.
    void OpenTheFirstHerosStatInfo() {
        StartAtHome();
        Tap("tabFormation");
        ASSERT_TRUE(RunUntil([] {
            const SceneManager* manager = SceneManager::TryInstance();
            return manager && manager->CurrentTabView() == "s_formation" &&
                   !manager->ActiveShield();
        }));
        Sleep(500);
        std::string card;
        Client().Scenes().FindDeep("heroScroll")->Visit(false, [&](const Engine::Node& node) {
            if (card.empty() && node.Get<Engine::Button>()) card = node.Path();
            return card.empty();
        });
        ASSERT_FALSE(card.empty());
        Tap(card);
        ASSERT_TRUE(RunUntil([] { return OnTop("s_levelup2"); }));
        Sleep(500);
        Tap("btnInfo");
        ASSERT_TRUE(RunUntil([] { return OnTop("s_popupCharacterStatInfo"); }));
    }
    // The back key does nothing while `scene` is on top (unless `holdBack` is false), and, unless
    // `closesLeave`, its close and the ground around its window are bound to nothing.
    void Shut(std::string scene, bool closesLeave, bool holdBack = true) {
        if (holdBack)
            SceneManagerSupporter::Instance().AddBlocker([scene] { return OnTop(scene); });
        if (closesLeave) return;
        for (const auto& loaded : Client().Scenes().Scenes()) {
            if (loaded->Name() != scene || !loaded->Root()) continue;
            loaded->Root()->Visit(true, [this](const Engine::Node& node) {
                if (node.Name() == "btnClose") {
                    const auto button = node.Get<Engine::Button>();
                    closes.emplace_back(button, std::exchange(button->onClick, [] {}));
                }
                if (node.Name() == "Shield") node.Get<Engine::PointerHandlers>()->onClick = {};
                return true;
            });
        }
    }
    // The connection alert over the mailbox: a ping failed, and the back key, which goes to the
    // mailbox below, does nothing there.
    void RaiseTheAlertOverTheMailbox() {
        StartAtHome();
        Tap("mailButton");
        ASSERT_TRUE(RunUntil([] { return OnTop("s_popupMailbox"); }));
        Sleep(500);
        Shut("s_popupMailbox", true);
        ASSERT_EQ(Control("fault /api/marketplace/game/server/ping 500"), "ok");
        ASSERT_TRUE(RunUntil(
            [] {
                const CheckInternet* watchdog = CheckInternet::TryInstance();
                return watchdog && watchdog->IsAlertShown();
            },
            CheckInternet::kPingSpacingMs + 1000));
        Sleep(500);
    }
    // Back keys two seconds apart, each looked at as the random player looks after its steps,
    // until the check names a screen whose ways out are to be pressed; a fault the check finds
    // first fails the test.
    std::optional<std::pair<std::string, int>> BackKeysUntilShut(Drive::ScreenLooks& looks) {
        for (int i = 0; i < 8; ++i) {
            const Drive::ScreenState before = Drive::StateOf(Client());
            Back();
            RunFor(2000);
            const std::string fault = looks.Look(Client(), false, true, before);
            EXPECT_EQ(fault, "") << "after back key " << i + 1;
            if (!fault.empty()) return std::nullopt;
            if (auto shut = looks.TakeScreenToTry()) return shut;
        }
        ADD_FAILURE() << "8 back keys that did nothing, and the check never found a screen shut";
        return std::nullopt;
    }
    // Binds the closes again as the screen bound them.
    void Reopen() {
        for (auto& [button, onClick] : closes) button->onClick = std::move(onClick);
        closes.clear();
    }

    std::vector<std::pair<std::shared_ptr<Engine::Button>, std::function<void()>>> closes;
};

TEST_F(MonkeyWayOut, PressingTheClosesTellsWhetherOneLeaves) {
    StartAtHome();
    Tap("mailButton");
    ASSERT_TRUE(RunUntil([] { return OnTop("s_popupMailbox"); }));
    Shut("s_popupMailbox", false);
    std::vector<std::string> pressed;
    const Drive::WayOutTry shut = Drive::TryWaysOut(
        Driver(), "s_popupMailbox", [&](const std::string& path) { pressed.push_back(path); });
    EXPECT_TRUE(shut.leftBy.empty()) << shut.leftBy;
    ASSERT_EQ(pressed.size(), 1u) << "the close is the mailbox's only way out by name";
    EXPECT_TRUE(pressed[0].ends_with("btnClose")) << pressed[0];
    EXPECT_EQ(shut.tried, std::vector<std::string>{pressed[0] + " changed nothing"});
    EXPECT_TRUE(OnTop("s_popupMailbox"));

    // Bound again, the close leaves.
    Reopen();
    const Drive::WayOutTry open = Drive::TryWaysOut(Driver(), "s_popupMailbox");
    EXPECT_EQ(open.leftBy, pressed[0]);
    EXPECT_TRUE(open.tried.empty());
    EXPECT_FALSE(OnTop("s_popupMailbox"));
}

// The profile's back button closes its panels one at a time (here the team picker a hero card
// opened), then the profile: the random player presses it again while it changes the screen.
TEST_F(MonkeyWayOut, ABackButtonThatFirstClosesAPanelIsPressedAgain) {
    StartAtHome();
    Tap("avatarButton");
    ASSERT_TRUE(RunUntil([] { return OnTop("s_profile"); }));
    Sleep(800);
    std::string card;
    Client().Scenes().FindDeep("formationSlots")->Visit(false, [&](const Engine::Node& node) {
        if (card.empty() && node.Name() == "button" && Client().Ui().IsReachable(node))
            card = node.Path();
        return card.empty();
    });
    ASSERT_FALSE(card.empty());
    Tap(card);
    Sleep(800);
    ASSERT_TRUE(Client().Scenes().FindDeep("PanelSelect")->ActiveInHierarchy());
    Shut("s_profile", true);
    std::vector<std::string> pressed;
    const Drive::WayOutTry shut = Drive::TryWaysOut(
        Driver(), "s_profile", [&](const std::string& path) { pressed.push_back(path); });
    ASSERT_EQ(pressed.size(), 2u) << fmt::format("{}", fmt::join(pressed, "; "));
    EXPECT_TRUE(pressed[0].ends_with("backButton")) << pressed[0];
    EXPECT_EQ(pressed[1], pressed[0]);
    EXPECT_EQ(shut.leftBy, pressed[0]);
    ASSERT_EQ(shut.tried.size(), 1u);
    EXPECT_TRUE(shut.tried[0].starts_with(pressed[0] + " left it on top and changed "))
        << shut.tried[0];
    EXPECT_FALSE(OnTop("s_profile"));
}

// A popup whose only control is its close: the random player stays on it until the back key has
// done nothing three times, then presses the close to see, and stops.
TEST_F(MonkeyWayOut, TheRandomPlayerStopsOnAScreenThatNothingLeaves) {
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstHerosStatInfo());
    Shut("s_popupCharacterStatInfo", false);
    Drive::MonkeyOptions monkey;
    monkey.seed = 5;
    monkey.steps = 200;
    std::ostringstream log;
    const Drive::MonkeyReport report = Drive::RunMonkey(Driver(), monkey, log);
    EXPECT_NE(report.failure.find("s_popupCharacterStatInfo has no way out: the back key did "
                                  "nothing 3 times running, and of its closes "),
              std::string::npos)
        << report.failure;
    EXPECT_NE(report.failure.find("btnClose changed nothing"), std::string::npos) << report.failure;
    EXPECT_EQ(report.scenes,
              (std::map<std::string, int>{{"s_popupCharacterStatInfo", report.steps}}));
    TakeErrors();
}

// A screen that holds the back key a few seconds on purpose (the summon reveal's box drop) and
// then lets it through is no screen without a way out, however often the back key came meanwhile.
TEST_F(MonkeyWayOut, AScreenHoldingTheBackKeyAFewSecondsIsNoTrap) {
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstHerosStatInfo());
    Shut("s_popupCharacterStatInfo", false, false);
    // From now on the back key waits 3.6 s, then leaves.
    const double until = Client().Loop().Time().RealTimeMs() + 3'600;
    SceneManagerSupporter::Instance().AddBlocker(
        [this, until] { return Client().Loop().Time().RealTimeMs() < until; });
    Drive::MonkeyOptions monkey;
    monkey.seed = 12;
    monkey.steps = 40;
    std::ostringstream log;
    const Drive::MonkeyReport report = Drive::RunMonkey(Driver(), monkey, log);
    EXPECT_EQ(report.failure, "");
    TakeErrors();
}
// The back key while the connection alert shows reaches the screen below; where it does nothing
// there, the player is still not held: the alert's own buttons lead on.
TEST_F(MonkeyWayOut, TheConnectionAlertIsLeftByItsOwnButtons) {
    ASSERT_NO_FATAL_FAILURE(RaiseTheAlertOverTheMailbox());
    EXPECT_EQ(Drive::FrontScreen(Client()), "s_checkInternet");
    Drive::ScreenLooks looks;
    const auto shut = BackKeysUntilShut(looks);
    ASSERT_TRUE(shut);
    EXPECT_EQ(shut->first, "s_checkInternet");
    std::vector<std::string> pressed;
    const Drive::WayOutTry tried = Drive::TryWaysOut(
        Driver(), shut->first, [&](const std::string& path) { pressed.push_back(path); });
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_TRUE(pressed[0].ends_with("restartButton") || pressed[0].ends_with("tryAgainButton"))
        << pressed[0];
    EXPECT_EQ(tried.leftBy, pressed[0]);
    EXPECT_FALSE(CheckInternet::Instance().IsAlertShown());
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_overlay_menu"); }));
    TakeErrors();
}

// The overlay's message box ("That name is already taken") lies over the screen that asked for
// it and holds the back key: its confirm is the way on, not the closes of the screen below.
TEST_F(MonkeyWayOut, TheMessageBoxIsLeftByItsConfirm) {
    StartAtHome();
    Tap("mailButton");
    ASSERT_TRUE(RunUntil([] { return OnTop("s_popupMailbox"); }));
    Sleep(500);
    const Engine::Task<> box = OverlayMessageBox::Instance().ShowPopupNameInUse();
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    EXPECT_EQ(Drive::FrontScreen(Client()), "overlay_message_box");
    Drive::ScreenLooks looks;
    const auto shut = BackKeysUntilShut(looks);
    ASSERT_TRUE(shut);
    EXPECT_EQ(shut->first, "overlay_message_box");
    const Drive::WayOutTry tried = Drive::TryWaysOut(Driver(), shut->first);
    EXPECT_TRUE(tried.leftBy.ends_with("confirmButton")) << tried.leftBy;
    EXPECT_FALSE(OverlayMessageBox::Instance().IsShowingBox());
    EXPECT_TRUE(RunUntil([&box] { return box.IsDone(); }));
    EXPECT_TRUE(OnTop("s_popupMailbox"));
}

// The overlay's confirmation panel ("Open your chests for these rewards?") lies over the screen
// that asked and holds the back key too: its confirm and cancel are the way on.
TEST_F(MonkeyWayOut, TheConfirmationPanelIsLeftByItsOwnButtons) {
    StartAtHome();
    Tap("mailButton");
    ASSERT_TRUE(RunUntil([] { return OnTop("s_popupMailbox"); }));
    Sleep(500);
    const Engine::Task<int> asked = OverlayPopup::Instance().Show(
        "STRING_NOTICE", "STRING_NOTICE", "STRING_CONFIRMATION", "STRING_CANCEL", true);
    ASSERT_TRUE(RunUntil([] { return OverlayPopup::Instance().IsShowing(); }));
    EXPECT_EQ(Drive::FrontScreen(Client()), "overlay_popup");
    Drive::ScreenLooks looks;
    const auto shut = BackKeysUntilShut(looks);
    ASSERT_TRUE(shut);
    EXPECT_EQ(shut->first, "overlay_popup");
    const Drive::WayOutTry tried = Drive::TryWaysOut(Driver(), shut->first);
    EXPECT_TRUE(tried.leftBy.ends_with("cancelButton") || tried.leftBy.ends_with("confirmButton"))
        << tried.leftBy;
    EXPECT_FALSE(OverlayPopup::Instance().IsShowing());
    EXPECT_TRUE(RunUntil([&asked] { return asked.IsDone(); }));
    EXPECT_TRUE(OnTop("s_popupMailbox"));
}

// An alert whose buttons do nothing is a dead end, and the random player stops on it.
TEST_F(MonkeyWayOut, TheRandomPlayerStopsOnAConnectionAlertThatNothingLeaves) {
    ASSERT_NO_FATAL_FAILURE(RaiseTheAlertOverTheMailbox());
    CheckInternet::Instance().GetNode()->Visit(true, [this](const Engine::Node& node) {
        if (node.Name() == "tryAgainButton" || node.Name() == "restartButton") {
            const auto button = node.Get<Engine::Button>();
            closes.emplace_back(button, std::exchange(button->onClick, [] {}));
        }
        return true;
    });
    ASSERT_EQ(closes.size(), 2u);
    Drive::MonkeyOptions monkey;
    monkey.seed = 5;
    monkey.steps = 200;
    std::ostringstream log;
    const Drive::MonkeyReport report = Drive::RunMonkey(Driver(), monkey, log);
    EXPECT_NE(report.failure.find("s_checkInternet has no way out: the back key did nothing "),
              std::string::npos)
        << report.failure;
    for (const char* button : {"restartButton changed nothing", "tryAgainButton changed nothing"})
        EXPECT_NE(report.failure.find(button), std::string::npos) << report.failure;
    TakeErrors();
}

// A back key that closes a hold tooltip over the screen (a quest chest's contents) changed what the
// player sees, though the screen below stands as it was: a player opening a chest's contents and
// putting them away by the back key, again and again, is not held.
TEST_F(MonkeyWayOut, ABackKeyThatClosesATooltipChangedTheScreen) {
    StartAtHome();
    Tap("questButton");
    ASSERT_TRUE(RunUntil([] { return OnTop("s_quest"); }));
    Sleep(500);
    Tap("tabWeekly");
    Sleep(500);
    Drive::ScreenLooks looks;
    for (int i = 0; i < 4; ++i) {
        Tap("weeklyQuestViewConfig/Panel/Box/rewardButtonPrefab[3]");
        Sleep(500);
        ASSERT_TRUE(ToolTipController::Instance().IsShowing()) << "round " << i + 1;
        const Drive::ScreenState before = Drive::StateOf(Client());
        Back();
        RunFor(2000);
        ASSERT_FALSE(ToolTipController::Instance().IsShowing()) << "round " << i + 1;
        EXPECT_FALSE(Drive::StateOf(Client()) == before) << "round " << i + 1;
        EXPECT_EQ(looks.Look(Client(), false, true, before), "") << "round " << i + 1;
        const auto shut = looks.TakeScreenToTry();
        EXPECT_FALSE(shut) << "round " << i + 1 << ": " << shut->first << " taken as shut";
    }
    EXPECT_TRUE(OnTop("s_quest"));
}
}  // namespace
}  // namespace Velkar::Testing
