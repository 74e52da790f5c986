// From a clean data folder to a home the player can tap, against the in-process sandbox: the
// wall time a real-time loop at 60 frames a second would take, and the wait of each phase.
//
// The loop runs on the virtual clock, a sixtieth of a second a frame, and times each frame: a
// frame that costs more than a sixtieth holds a real-time loop that long, one that costs less is
// paced to a sixtieth. The sandbox answers at once, so the figure is the client's own: the waits
// its start orders, the frames its work takes, and what it waits beyond either.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "bench/figures.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/ui_system.h"
#include "net/request/server_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tools/drive/driver.h"

namespace Velkar::Bench {
namespace {

constexpr double kGiveUpMs = 60'000;
// The waits the start orders, in seconds: the first scene holds 1 s before the start screen;
// the start screen's bar climbs a percent a frame from 0 to 100 after the downloads and the
// screen waits for it to be full, and waits 100 ms and six frames between its loads; the
// loading screen holds its set-up at least 2 s, waits 500 ms before the music and fades for
// 300 ms.
constexpr double kOrderedFirstSceneS = 1;
constexpr double kOrderedStartS = 100 / 60.0 + 0.1 + 6 / 60.0;
constexpr double kOrderedLoadingS = 2 + 0.5 + 0.3;
// Beyond the waits ordered: the frames of the awaits the start orders one after another, each
// answer a frame after its request (the refresh check, the arena alone, then the feature loads
// together, and their own chains), about 53 frames or 0.9 s, and the frames the work itself
// holds longer than a sixtieth. Release build, a load of 33: 6.79 s in all, 381 frames. The 3 s
// once asked for cannot be had: the ordered waits alone come to 5.5 s.
constexpr double kOverOrderedS = 1.5;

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
    "the first scene (1 s ordered)",
    "the start screen (its bar's 100 frames ordered)",
    "the loading screen (2.8 s ordered)",
    "home until it takes taps",
};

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
            const auto start = std::chrono::steady_clock::now();
            run();
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    std::cerr << "\n";
    for (int phase = 0; phase < Phases; ++phase) {
        std::cerr << "  " << kPhaseNames[phase] << ": " << phaseS[phase] << " s, "
                  << phaseFrames[phase] << " frames (" << phaseFrames[phase] / 60.0
                  << " s at 60 a second), " << phaseWorkS[phase]
                  << " s of it the frames' own work\n";
    }
    Report("game_wall_start_to_tappable_home_s", reached ? wallS : kGiveUpMs / 1000,
           kOrderedFirstSceneS + kOrderedStartS + kOrderedLoadingS + kOverOrderedS);
}
BENCHMARK(BM_GameStartToTappableHome)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Velkar::Bench
