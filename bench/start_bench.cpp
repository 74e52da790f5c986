// From a clean data folder to a home the player can tap, against the in-process sandbox: the
// wall time a real-time loop at 60 frames a second would take, and the wait of each phase.
//
// The loop runs on the virtual clock, a sixtieth of a second a frame, and times each frame's work
// in the main thread's CPU time: a frame that costs more than a sixtieth holds a real-time loop
// that long, one that costs less is paced to a sixtieth. CPU time and not wall time, because on a
// busy machine the wall time also counts the moments another process held the core, which a
// phone running the game does not lend away. The sandbox answers each request at the next frame,
// as a server that answers within a frame would, so the figure is the client's own: the waits its
// start orders, the exchanges it makes one after another, and the frames its work takes.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "bench/figures.h"
#include "bench/process_use.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/ui_system.h"
#include "net/request/server_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tools/drive/driver.h"

namespace Velkar::Bench {
namespace {

constexpr double kGiveUpMs = 60'000;
constexpr double kFrameS = kFrameMs / 1000;
// The waits the start orders, in seconds, phase by phase. They run one after another:
// - the first scene holds 1 s before it loads the start screen;
// - the start screen's review check waits 10 ms when no review entry is this build's, a frame,
//   and the bundle download ends on a frame of its own; then, from the end of the downloads, the
//   bar climbs a percent a frame from 0, and the screen leaves only once it shows 100. The
//   configuration, the 100 ms pause, the socket with its six frames and the features' loads all
//   happen while the bar climbs, so they add nothing to its 100 frames;
// - the loading screen waits a frame after it makes the screen manager, holds its set-up at least
//   2 s, waits 500 ms before the music and 300 ms while it fades; before all that, its feature
//   loads wait for the slowest, the guild's: each guild request takes at least 200 ms, and an
//   officer's guild record is followed by its applications, 400 ms for the veteran.
constexpr double kOrderedFirstSceneS = 1;
constexpr double kOrderedStartS = (1 + 1 + 100) * kFrameS;
constexpr double kOrderedLoadingS = kFrameS + 2 + 0.5 + 0.3 + 2 * 0.2;
constexpr double kOrderedS = kOrderedFirstSceneS + kOrderedStartS + kOrderedLoadingS;
// Beyond the waits ordered, also one after another: the exchanges, each answered the frame after
// it was asked, outside the bar's climb (before it the review list, the version check, the
// device check, the sign-in, the manifest and five batches of bundles; in the loading screen the
// daily refresh's four, the arena's and the loads' first answers), about 16 frames; the scene
// changes, a scene coming in at the next frame and starting at the one after, and the battle
// scene's load, about 8; the loading screen's fade, whose ten steps of 30 ms each end on their
// second frame, 2; and the frames whose own work costs more than a sixtieth (reading the
// configuration, building the home). Release build, a load of 28: 381 frames, 26 of them beyond
// the ordered 355, and 0.11 s of work over the frames, 6.46-6.47 s in all. The 3 s once asked
// for cannot be had: the ordered waits alone come to 5.9 s.
constexpr double kOverOrderedS = 0.65;

// The home takes taps: it is the screen shown, the loading screen is gone, and nothing covers it
// or holds the touch.
bool TappableHome(Game& game) {
    SceneManager* screens = SceneManager::TryInstance();
    if (!screens || screens->ActiveShield() || screens->CurrentSceneView() != "s_idle_menu")
        return false;
    if (!screens->Find("s_idle_menu") || !screens->Find("s_overlay_menu")) return false;
    if (game.Scenes().IsLoaded("s_loading") || game.Scenes().IsLoaded("s_start")) return false;
    if (OverlayMessageBox::Instance().LoadingCount() > 0) return false;
    if (ServerManager::HasInstance() && ServerManager::Instance().IsBlockTouch()) return false;
    return !game.Ui().InputLocked();
}

// The phases of the start, by the scene that leads.
enum Phase { FirstScene, StartScreen, LoadingScreen, HomeCovered, Phases };
constexpr const char* kPhaseNames[Phases] = {
    "the first scene",
    "the start screen",
    "the loading screen",
    "home until it takes taps",
};
constexpr double kPhaseOrderedS[Phases] = {kOrderedFirstSceneS, kOrderedStartS, kOrderedLoadingS,
                                           0};

Phase PhaseOf(Game& game) {
    if (game.Scenes().IsLoaded("s_loading")) return LoadingScreen;
    if (game.Scenes().IsLoaded("s_start")) return StartScreen;
    if (SceneManager::TryInstance() && SceneManager::TryInstance()->Find("s_idle_menu"))
        return HomeCovered;
    return FirstScene;
}

void BM_GameStartToTappableHome(benchmark::State& state) {
    double wallS = 0;
    std::vector<double> phaseS(Phases, 0);
    std::vector<double> phaseWorkS(Phases, 0);
    std::vector<int> phaseFrames(Phases, 0);
    bool reached = false;
    for (auto _ : state) {
        // A new temporary data folder: nothing downloaded or stored yet.
        Drive::Driver driver({.save = "veteran"});
        std::fill(phaseS.begin(), phaseS.end(), 0);
        std::fill(phaseWorkS.begin(), phaseWorkS.end(), 0);
        std::fill(phaseFrames.begin(), phaseFrames.end(), 0);
        const auto timed = [](const auto& run) {
            const double start = ThreadCpuS();
            run();
            return ThreadCpuS() - start;
        };
        // The first frame is the window's and the first scene's.
        double first = timed([&] { driver.Start(); });
        phaseS[FirstScene] += first;
        phaseWorkS[FirstScene] += first;
        Game& game = driver.GetGame();
        double elapsedMs = 0;
        reached = false;
        while (elapsedMs < kGiveUpMs) {
            if (TappableHome(game)) {
                reached = true;
                break;
            }
            const Phase phase = PhaseOf(game);
            const double workS = timed([&] { driver.Frame(); });
            const double frameS = std::max(workS, kFrameMs / 1000);
            phaseS[phase] += frameS;
            phaseWorkS[phase] += workS;
            ++phaseFrames[phase];
            elapsedMs += kFrameMs;
        }
        wallS = 0;
        for (double s : phaseS) wallS += s;
    }
    std::cerr << "from a clean data folder to a tappable home: " << wallS << " s";
    if (!reached) std::cerr << " (home never took taps)";
    std::cerr << ", of it " << kOrderedS << " s the waits ordered\n";
    for (int phase = 0; phase < Phases; ++phase) {
        const double framesS = phaseFrames[phase] * kFrameS;
        std::cerr << "  " << kPhaseNames[phase] << ": " << phaseS[phase] << " s; "
                  << phaseFrames[phase] << " frames (" << framesS << " s), of them "
                  << kPhaseOrderedS[phase] << " s the waits ordered and "
                  << std::max(0.0, framesS - kPhaseOrderedS[phase]) / kFrameS << " frames beyond; "
                  << phaseS[phase] - framesS << " s of work over the frames (" << phaseWorkS[phase]
                  << " s of work in all)\n";
    }
    Report("game_wall_start_to_tappable_home_s", reached ? wallS : kGiveUpMs / 1000,
           kOrderedS + kOverOrderedS);
}
BENCHMARK(BM_GameStartToTappableHome)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Velkar::Bench
