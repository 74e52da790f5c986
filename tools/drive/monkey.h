// Plays the game at random for a long time: taps, drags and the back key, repeatable by seed.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/drive/screen_check.h"

namespace Velkar::Drive {

class Driver;

struct MonkeyOptions {
    std::uint64_t seed = 1;
    int steps = 1000;
    // The sandbox fails requests at random too: refusals, time-outs, cut lines, spoilt answers.
    bool faults = false;
    // A game that takes no press for this long (game time) counts as stuck.
    double stuckMs = 90'000;
    // How long the game may take no input while it waits for the network: a transfer is in
    // flight, or one ended less than `stuckMs` ago (a download pauses before it tries again).
    double networkWaitMs = 330'000;
    // After every step the run looks at what the screens show and stops at the first fault: a
    // text key, a placeholder or markup drawn as it stands, a lit badge whose dot is hidden or
    // covered, a top bar that disagrees with the save, a screen with no way out: one that the
    // back key left as it was several times running and that none of its closes leaves.
    bool lookAtScreens = true;
};

struct MonkeyReport {
    int steps = 0;
    // Steps spent on each scene, by the newest loaded scene.
    std::map<std::string, int> scenes;
    // Errors the game logged; with faults many are expected, each is one failed flow.
    std::vector<std::string> errors;
    // Where a token, passcode or receipt that the client sent turned up in its log or data
    // folder (the secret itself hidden); a run with one fails.
    std::vector<std::string> leaks;
    // The screens the back key left as they were, each with the close whose press then left it
    // ("s_popupMailbox: panel/btnClose left it").
    std::vector<std::string> waysOut;
    // Empty when the run ended well; else why it stopped.
    std::string failure;
};

// What pressing a screen's closes did: the one whose press left the screen, and before it each
// that did not, with what it changed ("panel/btnClose changed nothing").
struct WayOutTry {
    std::string leftBy;
    std::vector<std::string> tried;
};

// Presses the controls of the screen in front, `screen`, whose names read as a way out of it (a
// close, a back, a cancel; every button of the connection alert), one after another, until one
// leaves it: another screen comes in front, or a message box asks first. `onPress` hears each
// control before it is pressed.
WayOutTry TryWaysOut(Driver& driver, const std::string& screen,
                     const std::function<void(const std::string&)>& onPress = {});

// The screen the player faces and has to find a way on from: the connection alert while it covers
// the game ("s_checkInternet"), else the overlay's message box while it shows a box
// ("overlay_message_box"), else its confirmation panel while it asks ("overlay_popup"), else the
// screen manager's top, or the tab when only home's battle lies over it.
std::string FrontScreen(Game& game);

// What the screens show that the back key could change, to tell a back key that did nothing on
// a screen at rest: the screen in front, the scenes loaded, whether the hold tooltip shows over
// them, and where each node of the screen on top stands, how full it is drawn and how opaque. A
// screen in motion (a battle running, a reveal playing) goes on by itself and is not shut; the
// texts are left out, so that a countdown does not count as motion. The battlefield behind home
// fights on by itself and is no part of the screen on top.
struct ScreenState {
    std::string scenes;
    std::vector<std::string> nodes;
    bool operator==(const ScreenState&) const = default;
};
ScreenState StateOf(Game& game);

// A back-key block left by a restart: the blocks held while the last session's screens were up
// must all be let go once the new session's home shows, or the back key does nothing there.
class RestartBlocks {
public:
    // The fault once such a block stood at home for a few looks running; empty otherwise.
    std::string Look(Game& game);
    // How many times a session's home showed with no block left from before it.
    int Restarts() const { return restarts; }

private:
    // The holders' keys at the last look while the screens were up.
    std::vector<std::string> held;
    // The keys held when the screens last went down, while the new home has not let them go.
    std::vector<std::string> before;
    bool down = false;
    int looks = 0;
    int restarts = 0;
};

// The checks over what each step left on the screens: the texts drawn, the badges of the screen
// on top and of the menu bars, the top bar against the save, and a back key that did nothing on a
// screen with no control to leave it by. Each reads the tree the step already has.
class ScreenLooks {
public:
    // The first fault of this step; empty when there is none. `pressed` when the step tapped the
    // screen, `pressedBack` when it pressed the back key, with `beforeBack` the state before.
    std::string Look(Game& game, bool pressed, bool pressedBack, const ScreenState& beforeBack);
    // The screen the back key left as it was so many times running that its ways out are to be
    // pressed in turn (`TryWaysOut`), and how many times; taken once.
    std::optional<std::pair<std::string, int>> TakeScreenToTry();
    // A way out of that screen left it.
    void WayOutFound();

private:
    // The lingering faults of the last step and how many steps running each stood.
    std::map<std::string, int> standing;
    // The screen the back key last left as it was with no way out shown, and how many times.
    std::pair<std::string, int> shut;
    // When the back key first left that screen as it was.
    double shutSinceMs = 0;
    std::optional<std::pair<std::string, int>> toTry;
    // What the player's presses brought up on each screen.
    OpenedOnScreens opened;
    // When the bottom bar last showed its dots afresh, and since when each of its badges is lit.
    BarRefreshes bar;
    RestartBlocks restartBlocks;
};

// Each step presses something the player could press: a visible control (mostly), a random
// point, a drag across the screen, or the back key, then lets a little time pass. The same
// seed on the same build makes the same moves.
MonkeyReport RunMonkey(Driver& driver, const MonkeyOptions& options, std::ostream& log);

}  // namespace Velkar::Drive
