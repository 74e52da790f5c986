// The whole client in the test's process, against the in-process sandbox on the virtual clock.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tools/drive/driver.h"

namespace Velkar {
class Game;
}

namespace Velkar::Sandbox {
class Server;
}

namespace Velkar::Testing {

// Base of every flow test: boots the real client with everything registered and plays it by
// the driver's commands, as a player would, with no real time passing.
//
//   class ShopFlow : public Testing::GameFixture {};
//   TEST_F(ShopFlow, BuysTheDailyOffer) {
//       UseSave("veteran");
//       Start();
//       Wait("s_home");
//       Tap("btnShop");
//       ...
//   }
//
// A step that fails throws Drive::DriveError, which fails the test with its message; an error
// the game logged and nobody handled fails it at the end.
class GameFixture : public ::testing::Test {
public:
    GameFixture();
    ~GameFixture() override;

protected:
    void TearDown() override;

    // Before the client boots (before Start or the first use of Driver()).
    void UseSave(std::string save);
    void UseScreen(glm::ivec2 pixels);
    // Adds screens or components of the test's own to every client booted.
    void RegisterExtra(std::function<void(Game&)> fn);

    // Boots to the first scene.
    void Start();
    // The player quits and starts again: same data folder, same server.
    void Restart();
    // The player closes the game's window, then starts the game again on the same data and
    // server.
    void CloseAndStartAgain();
    // A new player past the intro: every account has played the intro through, and the game
    // starts again on that, its tutorial no longer covering the screen.
    void RestartPastTheIntro();

    Drive::Driver& Driver();
    Velkar::Game& Client();
    Sandbox::Server& Server();

    // The driver's commands.
    void Wait(std::string_view scene) { Driver().Wait(scene); }
    // A player waits for a control that is moving (a column sliding in, a list settling) to
    // stand still before putting a finger on it; the taps, holds, drags and typing do too.
    void Tap(std::string_view node) {
        WaitAtRest(node);
        Driver().Tap(node);
    }
    void Hold(std::string_view node, int ms) {
        WaitAtRest(node);
        Driver().Hold(node, ms);
    }
    void Drag(std::string_view from, std::string_view to) {
        WaitAtRest(from);
        Driver().Drag(from, to);
    }
    void Type(std::string_view node, std::string_view text) {
        WaitAtRest(node);
        Driver().Type(node, text);
    }
    // Runs frames until the named control stays put from one frame to the next (at most about
    // a second and a half); a control that is not on the screen is left to the command to report.
    void WaitAtRest(std::string_view node);
    void Back() { Driver().Back(); }
    void Sleep(int ms) { Driver().Sleep(ms); }
    void Expect(std::string_view node, std::string_view text) { Driver().Expect(node, text); }
    std::string Tree() { return Driver().Tree(); }
    void Shot(const std::filesystem::path& file) { Driver().Shot(file); }
    std::vector<Drive::SentMessage> TakeSent() { return Driver().TakeSent(); }
    void Answer(std::string_view path, int status, std::string_view json) {
        Driver().Answer(path, status, json);
    }
    void Push(std::string_view type, std::string_view json) { Driver().Push(type, json); }
    std::string Control(std::string_view line) { return Driver().Control(line); }
    void RunFor(double ms) { Driver().RunFor(ms); }
    bool RunUntil(const std::function<bool()>& done, double maxMs = 60'000) {
        return Driver().RunUntil(done, maxMs);
    }
    // Waits for the common message box, confirms it and returns the text it showed; empty when
    // no box came within `maxMs`.
    std::string ConfirmMessageBox(double maxMs = 10'000);
    // The battle lobby is loaded, ready and takes input: its battle button can be tapped.
    static bool LobbyReady();
    // Where a toast is looked for: anywhere on the screen, or only mid-screen (centred on it).
    enum class ToastAt { Anywhere, Middle };
    // The text of the toast shown at `at`: its plate visible, of real size and standing there.
    // Empty while no toast shows there.
    std::string ShownToast(ToastAt at = ToastAt::Anywhere);
    // Errors the test expected the game to log; they then do not fail it.
    std::vector<std::string> TakeErrors() { return Driver().TakeErrors(); }

    // A flow's long waits skip through their middle in longer frames.
    Drive::DriverOptions options{.longWaitFrames = true};

private:
    std::unique_ptr<Drive::Driver> driver;
};

}  // namespace Velkar::Testing
