// Plays the game at random for a long time: taps, drags and the back key, repeatable by seed.
#pragma once

#include <cstdint>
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
    // covered, a top bar that disagrees with the save, a screen with no way out.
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
    // Empty when the run ended well; else why it stopped.
    std::string failure;
};

// Each step presses something the player could press: a visible control (mostly), a random
// point, a drag across the screen, or the back key, then lets a little time pass. The same
// seed on the same build makes the same moves.
MonkeyReport RunMonkey(Driver& driver, const MonkeyOptions& options, std::ostream& log);

}  // namespace Velkar::Drive
