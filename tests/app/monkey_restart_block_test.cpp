// The random player's look for a back-key block left by a restart: a block placed before the
// connection alert's restart and still held once the new session's home shows is a fault that
// names its holder's key; a restart whose screens let go of theirs passes, and so does a new
// home over which the loading overlay shows again under its one name.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <variant>

#include "screens/manager/scene_manager_supporter.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/connection/check_internet.h"
#include "tests/heroes/hero_flow_fixture.h"
#include "tools/drive/monkey.h"

namespace Velkar::Testing {
namespace {

class MonkeyRestartBlock : public HeroFlow {
protected:
    Drive::RestartBlocks check;
    std::string fault;
    // Runs the game until `done`, the check looking at every frame as the monkey does at steps.
    bool Watch(const std::function<bool()>& done, double ms = 10'000) {
        return RunUntil(
            [&] {
                if (fault.empty()) fault = check.Look(Client());
                return done();
            },
            ms);
    }
};

TEST_F(MonkeyRestartBlock, ABlockFromBeforeARestartIsFoundAtTheNewHomeAndNoneOnAHealthyOne) {
    StartVeteran();
    Tap("tabBase");
    RunFor(1500);
    Tap("btnStarUpgrade");
    ASSERT_TRUE(Watch([this] { return Settled() && Shown("s_starUpgrade"); })) << Top();
    RunFor(800);
    // The ping after the next fails: the connection alert comes while the base hero comes in.
    CheckInternet& watchdog = CheckInternet::Instance();
    const auto pings = watchdog.PingsSent();
    ASSERT_TRUE(
        Watch([&] { return watchdog.PingsSent() > pings; }, CheckInternet::kPingSpacingMs + 1000));
    RunFor(500);
    ASSERT_EQ(Control(fmt::format("fault {} 500", CheckInternet::kPingPath)), "ok");
    RunFor(CheckInternet::kPingSpacingMs - 900);
    Tap("EB03-idh00001004-star4");
    ASSERT_TRUE(Watch([&] { return watchdog.IsAlertShown(); }, 1000));
    const auto& blocks = SceneManagerSupporter::Instance().Blocks();
    ASSERT_FALSE(blocks.empty()) << "the base is still coming in";
    ASSERT_TRUE(std::holds_alternative<std::string>(blocks.back()));
    const std::string ascent = std::get<std::string>(blocks.back());
    Driver().Tap("restartButton");
    for (int step = 0; step < 20 && !ScreensUp(); ++step) {
        Watch([this] { return ScreensUp() || BoxShown(); });
        if (BoxShown()) Tap("confirmButton");
    }
    ASSERT_TRUE(Watch([this] { return AtHome(); }));
    Watch([this] { return !fault.empty() || check.Restarts() > 0; }, 3000);
    // The ascent screen let its block go as the restart took it down.
    EXPECT_EQ(fault, "") << "the ascent screen's block was " << ascent;
    EXPECT_EQ(check.Restarts(), 1);
}

TEST_F(MonkeyRestartBlock, TheLoadingTheNewHomeRaisesIsNotTakenForOneLeftFromBeforeTheRestart) {
    StartVeteran();
    CheckInternet& watchdog = CheckInternet::Instance();
    // The line drops while a request shows the loading overlay, and the player restarts; the
    // request ends as the old screens go down.
    OverlayMessageBox& box = OverlayMessageBox::Instance();
    const std::string old = box.ShowLoadingReturnSession();
    ASSERT_EQ(Control(fmt::format("fault {} 500", CheckInternet::kPingPath)), "ok");
    ASSERT_TRUE(
        Watch([&] { return watchdog.IsAlertShown(); }, CheckInternet::kPingSpacingMs + 2000));
    Driver().Tap("restartButton");
    ASSERT_TRUE(Watch([this] { return !Client().Scenes().IsLoaded("s_overlay_menu"); }));
    box.HideLoadingPopup(old);
    // A request of the new session shows the overlay, under the same name, as its home comes in
    // and for a while after.
    std::string fresh;
    for (int step = 0; step < 20 && !ScreensUp(); ++step) {
        Watch([&] {
            if (fresh.empty() && Client().Scenes().IsLoaded("s_overlay_menu"))
                fresh = box.ShowLoadingReturnSession();
            return ScreensUp() || BoxShown();
        });
        if (BoxShown()) Tap("confirmButton");
    }
    ASSERT_FALSE(fresh.empty());
    ASSERT_TRUE(
        Watch([this] { return ScreensUp() && Screens().CurrentSceneView() == "s_idle_menu"; }));
    Watch([] { return false; }, 1500);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(check.Restarts(), 0) << "home is looked at once the overlay goes";
    box.HideLoadingPopup(fresh);
    Watch([&] { return !fault.empty() || check.Restarts() > 0; }, 3000);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(check.Restarts(), 1);
}

}  // namespace
}  // namespace Velkar::Testing
