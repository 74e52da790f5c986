// The one main-thread loop: frames, phase hooks, posted work and the resumption of waits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/object/signal.h"

namespace Velkar::Engine {

class Clock;
namespace Detail {
class WaitState;
}

// The real time a running loop reads and waits on: the system's steady clock, or a stand-in that
// tests move by hand.
class RealTime {
public:
    virtual ~RealTime() = default;
    virtual double NowMs() = 0;
    // Returns at `ms` or, as any wait may, a little later.
    virtual void WaitUntilMs(double ms) = 0;
};

// The phases of a frame, in order. Waits resume between Update and LateUpdate.
enum class LoopPhase : std::uint8_t { Input, FixedUpdate, Update, LateUpdate, Draw };

// Runs frames on the main thread. Tests and tools step it on a virtual clock and never sleep;
// the game runs it in real time. The newest loop is Current() until it is destroyed; destroying a
// loop cancels every wait still pending on it.
class Loop {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;
    static constexpr double kDefaultFixedStepMs = 20.0;
    // A real frame that took longer than this (a stall, a debugger) counts as this long.
    static constexpr double kMaxRealFrameMs = 250.0;

    explicit Loop(std::shared_ptr<Clock> clock);
    Loop();  // on a virtual clock
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    static Loop& Current();  // throws when there is no loop
    static Loop* TryCurrent();

    Clock& Time() const { return *clock; }
    const std::shared_ptr<Clock>& SharedClock() const { return clock; }

    // Runs `fn` on the loop's thread at the start of the next frame. Safe from any thread.
    void Post(std::function<void()> fn);

    using HookId = std::uint64_t;
    HookId AddHook(LoopPhase phase, std::function<void()> fn);
    void RemoveHook(HookId id);

    double FixedStepMs() const { return fixedStepMs; }
    void SetFixedStepMs(double ms);

    // Application state, forwarded by the platform layer to whoever listens.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }
    void SetFocused(bool focused);
    bool IsFocused() const { return focused; }
    Signal<bool>& PauseChanged() { return pauseChanged; }
    Signal<bool>& FocusChanged() { return focusChanged; }
    Signal<>& Quitting() { return quitting; }
    // Tells listeners the game is quitting; Run() returns after the current frame.
    void Quit();
    bool IsQuitRequested() const { return quitRequested; }

    // One frame of `ms` (virtual or measured). Always advances the clock by exactly `ms`.
    void Step(double ms = kFrameMs);
    // Steps frames of `frameMs` until at least `ms` has passed.
    void RunFor(double ms, double frameMs = kFrameMs);
    // Steps until `done` holds or `maxMs` passed; returns whether it holds.
    bool RunUntil(const std::function<bool()>& done, double maxMs, double frameMs = kFrameMs);
    // Real-time frames of a display that shows one every `frameMs`, until Quit(). A frame that
    // ends early (a swap that returns at once) waits out the rest of the display's frame; one
    // that the display held (a swap that waits for it) gets no wait on top.
    void Run(double frameMs = kFrameMs);
    void Run(double frameMs, RealTime& time);

    std::size_t FrameWaitCount() const { return waits.size(); }
    // Cancels every pending frame, delay and wait-until (a restart).
    void CancelWaits();

    // Used by the awaiters in engine/task/wait.h.
    enum class WaitKind : std::uint8_t { Yield, NextFrame, GameDelay, RealDelay, Until };
    void AddWait(WaitKind kind, double amount, std::function<bool()> until,
                 std::shared_ptr<Detail::WaitState> wait);
    void ScheduleResume(std::shared_ptr<Detail::WaitState> wait);

private:
    struct Wait {
        WaitKind kind;
        double due;
        std::function<bool()> until;
        std::shared_ptr<Detail::WaitState> state;
    };
    struct Hook {
        HookId id;
        LoopPhase phase;
        std::shared_ptr<std::function<void()>> fn;
    };

    void RunHooks(LoopPhase phase);
    void RunPosted();
    void ResumeWaits();
    void ResumeReady();
    bool IsDue(const Wait& wait) const;

    std::shared_ptr<Clock> clock;
    Loop* previous = nullptr;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;

    std::vector<Hook> hooks;
    HookId nextHookId = 1;

    std::vector<Wait> waits;
    std::vector<std::shared_ptr<Detail::WaitState>> ready;

    double fixedStepMs = kDefaultFixedStepMs;
    double fixedAccumulatorMs = 0;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    Signal<bool> pauseChanged;
    Signal<bool> focusChanged;
    Signal<> quitting;
};

}  // namespace Velkar::Engine
