// Plays the game at random for a long time: taps, drags and the back key, repeatable by seed.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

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

// Presses the controls of the screen on top, `screen`, whose names read as a way out of it (a
// close, a back, a cancel), one after another, until one leaves it: another screen comes on top,
// or a message box asks first. `onPress` hears each control before it is pressed.
WayOutTry TryWaysOut(Driver& driver, const std::string& screen,
                     const std::function<void(const std::string&)>& onPress = {});

// Each step presses something the player could press: a visible control (mostly), a random
// point, a drag across the screen, or the back key, then lets a little time pass. The same
// seed on the same build makes the same moves.
MonkeyReport RunMonkey(Driver& driver, const MonkeyOptions& options, std::ostream& log);

}  // namespace Velkar::Drive
