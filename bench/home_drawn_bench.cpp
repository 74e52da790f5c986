// The home screen drawn in real time, as the game's window draws it, on the system's renderer:
// where there is no GPU (CI, a laptop without drivers, every headless check) that is the
// software renderer, whose threads draw each frame. The loop's pacing holds the frames to the
// display's rate; what is left is what the frames themselves cost.
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "app/game_view.h"
#include "bench/figures.h"
#include "bench/process_use.h"
#include "engine/render/gl/window.h"
#include "engine/render/quad_coverage.h"
#include "engine/render3d/sample_budget.h"
#include "engine/task/loop.h"
#include "screens/manager/scene_manager.h"
#include "tools/drive/driver.h"

namespace Velkar::Bench {
namespace {

constexpr double kMeasuredS = 10;
// Longer than the window takes to give up multisampling it cannot afford.
constexpr double kSettleS = Engine::SampleBudget::kDearSeconds + 3;
// The CPU seconds a frame at home may cost, the whole process's (the renderer's threads with it)
// and the main thread's. The CPU a second of wall time is what the frames drawn cost, and the
// frames are held to the display's rate apart, so its limits are the frames drawn times these:
// the figure does not hang on how many frames a busy or a quiet machine lets the renderer draw.
// Measured under the software renderer (Xvfb, no GPU, a 540x960 window, 15 cores shared with
// builds, a load of 13 to 29), once the window had given up multisampling: 22 to 39 frames a
// second, a frame costing 44 to 61 ms of CPU, 7.7 to 10.9 of them on the main thread, the dearest
// when the machine was quieter. The limits leave about 30 % over the dearest. More than half of
// a frame is the interface; the rest is mostly the idle battle's ten figures and its scenery.
constexpr double kCpuSPerFrame = 0.08;
constexpr double kMainCpuSPerFrame = 0.014;

// The main thread's CPU a frame at home, on this kind of machine, for what the game itself does:
// the updates, the layout, the interface's drawing and presenting. A phone's core, about three
// times slower, then keeps well inside a 60 Hz frame. Release build, a load of 33: 1.29 ms.
constexpr double kGameMsPerFrame = 3;
// The same with the 3D pass. Under the software renderer the pass runs its vertex work on the
// main thread: 7.0 to 8.3 ms a frame here before the ground and the trees were kept (release
// build, loads from 7 to 34), 5.8 to 6.9 since (the sky and what stands still, about 16 thousand
// of the 51 thousand triangles, copied back with its depth, the picture then copied to the
// window), nearly all of it the renderer's work on the ten figures' 35 thousand triangles, which
// a phone's GPU does instead. Where the main thread's time goes, by function (perf, release
// build): the 3D pass's draws 43 %, copying back what stood still 6 %, gathering the scene 5 %,
// the interface 20 %, presenting 10 %, the updates 10 %. The 3 ms above the game keeps; the
// whole frame in 3 ms here would take fewer vertices on the figures, which changes every picture
// with one in it, so this limit is what the software renderer costs now (8.2 to 9.0 ms at loads
// from 7 to 34, the dearest on a quiet machine at 60 frames a second) with room to spare.
constexpr double kMainMsPerFrame = 11;

// The screens of quads the interface paints a frame at home. The renderer sends nothing a later
// opaque fill hides wholly and cuts out of a quad what a later one paints over in good part
// (each part drawn with the quad's own corners under a scissor, so no pixel changes), within a
// few draws a frame. 2.02 screens were measured before the cuts: the shade over the lower
// quarter 0.27, the header and the tab bar with their shadows 0.55, the round buttons with their
// shadows, icons and labels most of the rest. The cuts take 1.64 with 32 parts for 0.2 ms of the
// main thread; every overlap cut takes 1.49 with 176 parts for 1.3 ms, which the frame's budget
// above cannot spare, and the shade and the words under 1.5 take a look with fewer layers. The
// limit keeps what the look costs now, with room for the idle battle's words and effects.
constexpr double kScreensPerFrame = 1.8;

// The main thread's CPU milliseconds by share of the frame, summed over the frames measured.
struct FrameShares {
    double updateMs = 0, lateMs = 0, sceneMs = 0, interfaceMs = 0, presentMs = 0;
    int frames = 0;
    FrameShares PerFrame() const {
        if (frames == 0) return {};
        const double n = frames;
        return {updateMs / n, lateMs / n, sceneMs / n, interfaceMs / n, presentMs / n, 1};
    }
};

bool HomeLoaded() {
    SceneManager* screens = SceneManager::TryInstance();
    return screens && screens->Find("s_idle_menu") && !screens->ActiveShield();
}

void BM_HomeDrawnInRealTime(benchmark::State& state) {
    double framesPerS = 0, cpuPerS = 0, mainCpuPerS = 0, displayHz = 60;
    double residentMb = 0, threads = 0, screensPerFrame = 0;
    int samples = 0;
    FrameShares averaged;
    for (auto _ : state) {
        Drive::Driver driver({.save = "veteran"});
        driver.Start();
        driver.RunUntil(HomeLoaded, 120'000);
        // The log-in popups have gone and the idle battle runs behind home.
        driver.RunFor(5'000);
        // A window of the phone's size that draws and shows every frame, as the game's does.
        Engine::WindowOptions windowOptions;
        windowOptions.width = 540;
        windowOptions.height = 960;
        windowOptions.resizable = false;
        windowOptions.hidden = true;
        const std::unique_ptr<Engine::Window> window = Engine::Window::Open(windowOptions);
        GameView view(driver.GetGame(), *window);
        displayHz = window->RefreshHz();
        view.FitSamplesToFrame(1000.0 / displayHz);
        Engine::Loop& loop = driver.GetGame().Loop();
        // Where the main thread's time goes, frame by frame: the updates (the idle battle, its
        // routines and tweens), the waits resumed and the late updates (the interface's layout),
        // the 3D pass (the figures and the scenery), the interface's drawing, and presenting.
        FrameShares shares;
        double paintedScreens = 0;
        double mark = ThreadCpuS();
        const auto lap = [&mark] {
            const double now = ThreadCpuS();
            const double ms = (now - mark) * 1000;
            mark = now;
            return ms;
        };
        bool measuring = false;
        const auto updated = loop.AddHook(Engine::LoopPhase::Update, [&] {
            const double ms = lap();
            if (measuring) shares.updateMs += ms;
        });
        const auto laidOut = loop.AddHook(Engine::LoopPhase::LateUpdate, [&] {
            const double ms = lap();
            if (measuring) shares.lateMs += ms;
        });
        const auto draw = loop.AddHook(Engine::LoopPhase::Draw, [&] {
            const double before = lap();
            const double paintedBefore = Engine::QuadCoverageSoFar().screens;
            view.Draw();
            const double painted = Engine::QuadCoverageSoFar().screens - paintedBefore;
            lap();
            window->Present();
            const double present = lap();
            if (!measuring) return;
            shares.lateMs += before;
            shares.sceneMs += view.LastDrawCosts().sceneMs;
            shares.interfaceMs += view.LastDrawCosts().interfaceMs;
            shares.presentMs += present;
            paintedScreens += painted;
            ++shares.frames;
        });
        // The game's own real-time loop, paced as in its window: a few seconds in which the window
        // settles what it can afford (the samples of its 3D pass), then ten measured.
        using Clock = std::chrono::steady_clock;
        const auto settleStart = Clock::now();
        std::optional<Clock::time_point> wallStart;
        double cpuStart = 0, mainStart = 0;
        int frames = 0;
        const auto hook = loop.AddHook(Engine::LoopPhase::Draw, [&] {
            const auto now = Clock::now();
            if (!wallStart) {
                if (std::chrono::duration<double>(now - settleStart).count() < kSettleS) return;
                wallStart = now;
                cpuStart = ProcessCpuS();
                mainStart = ThreadCpuS();
                measuring = true;
                return;
            }
            ++frames;
            if (std::chrono::duration<double>(now - *wallStart).count() >= kMeasuredS) loop.Quit();
        });
        loop.Run(1000.0 / displayHz);
        loop.RemoveHook(hook);
        loop.RemoveHook(draw);
        loop.RemoveHook(laidOut);
        loop.RemoveHook(updated);
        averaged = shares.PerFrame();
        screensPerFrame = shares.frames > 0 ? paintedScreens / shares.frames : 0;
        const double wallS = std::chrono::duration<double>(Clock::now() - *wallStart).count();
        framesPerS = frames / wallS;
        cpuPerS = (ProcessCpuS() - cpuStart) / wallS;
        mainCpuPerS = (ThreadCpuS() - mainStart) / wallS;
        residentMb = StatusValue("VmRSS:").value_or(0) / 1024;
        threads = StatusValue("Threads:").value_or(0);
        samples = view.Samples();
    }
    // The CPU a frame drawn depends little on how busy the machine is, the CPU a second on how
    // many frames it let the renderer draw.
    const double cpuMsPerFrame = framesPerS > 0 ? cpuPerS / framesPerS * 1000 : 0;
    const double mainMsPerFrame = framesPerS > 0 ? mainCpuPerS / framesPerS * 1000 : 0;
    std::cerr << "home drawn for " << kMeasuredS << " s at a " << displayHz
              << " Hz display: " << framesPerS << " frames a second, " << cpuPerS
              << " s of CPU a second, " << mainCpuPerS << " of them on the main thread; "
              << cpuMsPerFrame << " ms of CPU a frame, " << mainMsPerFrame
              << " of them on the main thread; " << residentMb << " MB resident, " << threads
              << " threads; the 3D pass at " << samples << " samples a pixel\n";
    std::cerr << "the main thread's " << mainMsPerFrame << " ms a frame: " << averaged.updateMs
              << " updates (the idle battle, routines, tweens), " << averaged.lateMs
              << " resumed waits and late updates (the interface's layout), " << averaged.sceneMs
              << " the 3D pass (figures and scenery), " << averaged.interfaceMs
              << " the interface, " << averaged.presentMs << " presenting\n";
    std::cerr << "the interface paints " << screensPerFrame << " screens of quads a frame\n";
    Report("home_drawn_frames_per_second", framesPerS, displayHz * 1.02);
    Report("home_main_thread_ms_per_drawn_frame", mainMsPerFrame, kMainMsPerFrame);
    Report("home_game_ms_per_drawn_frame",
           averaged.updateMs + averaged.lateMs + averaged.interfaceMs + averaged.presentMs,
           kGameMsPerFrame);
    Report("home_interface_screens_painted_per_frame", screensPerFrame, kScreensPerFrame);
    Report("home_drawn_cpu_s_per_wall_s", cpuPerS, framesPerS * kCpuSPerFrame);
    Report("home_drawn_main_thread_cpu_s_per_wall_s", mainCpuPerS, framesPerS * kMainCpuSPerFrame);
}
BENCHMARK(BM_HomeDrawnInRealTime)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Velkar::Bench
