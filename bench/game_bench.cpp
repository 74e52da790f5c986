// The whole client against the in-process sandbox, with no window: the first frame, the CPU it
// takes to reach home, the home screen's frames, how many frames each screen takes to open the
// first time, and the memory after a simulated hour at home.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "bench/figures.h"
#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "tools/drive/driver.h"

namespace Velkar::Bench {
namespace {

constexpr std::string_view kHome = "s_idle_menu";

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool AtHome() {
    SceneManager* screens = SceneManager::TryInstance();
    return screens && screens->Find(kHome) && !screens->ActiveShield();
}

// Frames from a gallery opener's start until its screen is on top and takes input; -1 when it
// fails or never gets there. What the opener does after that (playing a reveal, choosing a tab)
// is not the opening.
int FramesToOpen(Drive::Driver& driver, const std::string& scene, const Gallery::Opener& open) {
    std::optional<Engine::Task<>> task;
    try {
        task = open();
    } catch (const std::exception&) {
        return -1;
    }
    const auto shown = [&scene] {
        SceneManager* screens = SceneManager::TryInstance();
        const Controller* top = screens ? screens->Top() : nullptr;
        return top && top->SceneName() == scene && top->IsAsyncComplete && !screens->ActiveShield();
    };
    int frames = 0;
    while (!shown() && frames < 600) {
        if (task->IsDone() && task->Failed()) return -1;
        driver.Frame();
        ++frames;
    }
    return shown() ? frames : -1;
}

void BM_GameStartHomeAndScreens(benchmark::State& state) {
    double firstFrameS = 0, cpuToHomeS = 0, homeP99 = 0, slowestFirst = 0;
    double residentAfter = 0, hourGrowth = 0;
    std::string slowestFirstName;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        Drive::Driver driver({.save = "veteran"});
        driver.Start();
        firstFrameS =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        driver.RunUntil(AtHome, 120'000);
        cpuToHomeS = CpuSeconds() - cpuStart;

        std::vector<double> frames;
        for (int i = 0; i < 1200; ++i) {
            const auto start = std::chrono::steady_clock::now();
            driver.Frame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::sort(frames.begin(), frames.end());
        homeP99 = frames[frames.size() * 99 / 100];

        // Each screen reached from home, opened once; every screen starts from home in a client
        // of its own, whose gallery holds its openers (they expect a client of their own).
        std::vector<std::string> scenes;
        for (const Gallery::Entry& entry : driver.GetGame().Gallery().Entries()) {
            if (entry.from == Gallery::From::Home) scenes.push_back(entry.scene);
        }
        for (const std::string& scene : scenes) {
            const Gallery::Entry* entry = driver.GetGame().Gallery().Find(scene);
            const int first = entry ? FramesToOpen(driver, scene, entry->open) : -1;
            if (first > slowestFirst) slowestFirst = first, slowestFirstName = scene;
            driver.Restart();
            driver.RunUntil(AtHome, 120'000);
        }

        driver.RunFor(60'000);
        const double residentStart = ResidentMb();
        driver.RunFor(3'600'000);
        residentAfter = ResidentMb();
        hourGrowth = (residentAfter - residentStart) / residentStart * 100;
    }
    Report("game_first_frame_s", firstFrameS, 0.3);
    Report("game_cpu_start_to_home_s", cpuToHomeS, 1);
    Report("home_frame_p99_ms", homeP99, kFrameMs / 8);
    Report("screen_first_open_frames:" + slowestFirstName, slowestFirst, 2);
    Report("resident_mb_after_screens_and_an_hour", residentAfter, 150);
    Report("resident_growth_percent_over_an_hour_at_home", hourGrowth, 1);
}
BENCHMARK(BM_GameStartHomeAndScreens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Velkar::Bench
