#include "engine/task/loop.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/log/log.h"
#include "engine/task/frame_rate.h"
#include "engine/task/wait_state.h"
#include "engine/time/clock.h"

namespace Velkar::Engine {
namespace {
Loop* current = nullptr;
// Resuming cancelled flows can start new waits; a loop being torn down cancels those too, up to
// this many rounds.
constexpr int kShutdownRounds = 64;
// The loop's own pace, as a share of the display's frame. It is a little quicker than the display,
// so that where the swap waits for the display the display alone sets the pace: a display a
// fraction of a hertz quicker than the whole number it reports, or a wait that wakes a little
// late, would otherwise start each frame a little later than the last until one misses its
// refresh. Where nothing waits for the display, the frames come at most 1.5 % too often.
constexpr double kPaceShare = 0.985;

int targetFrameRate = kPlatformFrameRate;

class SteadyTime final : public RealTime {
public:
    using Steady = std::chrono::steady_clock;
    double NowMs() override {
        return std::chrono::duration<double, std::milli>(Steady::now().time_since_epoch()).count();
    }
    void WaitUntilMs(double ms) override {
        const std::chrono::duration<double, std::milli> since(ms);
        std::this_thread::sleep_until(
            Steady::time_point(std::chrono::duration_cast<Steady::duration>(since)));
    }
};

template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& failure) {
        LogError(LogChannel::Engine, "{} failed: {}", what, failure.what());
    } catch (...) {
        LogError(LogChannel::Engine, "{} failed with an unknown error", what);
    }
}
}  // namespace

void Detail::ScheduleResume(std::shared_ptr<WaitState> wait) {
    if (current) {
        current->ScheduleResume(std::move(wait));
    } else {
        wait->handle.resume();
    }
}

Loop::Loop(std::shared_ptr<Clock> clock) : clock(std::move(clock)), previous(current) {
    if (!this->clock) throw std::invalid_argument("loop needs a clock");
    current = this;
}

Loop::Loop() : Loop(Clock::Virtual()) {}

Loop::~Loop() {
    for (int round = 0; round < kShutdownRounds && (!waits.empty() || !ready.empty()); ++round) {
        CancelWaits();
        ResumeReady();
    }
    if (!waits.empty()) {
        LogError(LogChannel::Tasks, "{} waits still pending when the loop ended", waits.size());
    }
    current = previous;
}

Loop& Loop::Current() {
    if (!current) throw std::logic_error("no main loop is running");
    return *current;
}

Loop* Loop::TryCurrent() {
    return current;
}

void Loop::Post(std::function<void()> fn) {
    const std::scoped_lock lock(postedMutex);
    posted.push_back(std::move(fn));
}

Loop::HookId Loop::AddHook(LoopPhase phase, std::function<void()> fn) {
    const HookId id = nextHookId++;
    hooks.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void Loop::RemoveHook(HookId id) {
    std::erase_if(hooks, [id](const Hook& hook) { return hook.id == id; });
}

void Loop::SetFixedStepMs(double ms) {
    if (!(ms > 0)) throw std::invalid_argument("fixed step must be positive");
    fixedStepMs = ms;
}

void Loop::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    pauseChanged.Emit(value);
}

void Loop::SetFocused(bool value) {
    if (focused == value) return;
    focused = value;
    focusChanged.Emit(value);
}

void Loop::Quit() {
    if (quitRequested) return;
    quitRequested = true;
    quitting.Emit();
}

void Loop::Step(double ms) {
    clock->Advance(ms);
    RunPosted();
    RunHooks(LoopPhase::Input);
    fixedAccumulatorMs += clock->DeltaMs();
    while (fixedAccumulatorMs >= fixedStepMs) {
        fixedAccumulatorMs -= fixedStepMs;
        RunHooks(LoopPhase::FixedUpdate);
    }
    RunHooks(LoopPhase::Update);
    ResumeWaits();
    RunHooks(LoopPhase::LateUpdate);
    RunHooks(LoopPhase::Draw);
}

void Loop::RunFor(double ms, double frameMs) {
    if (!(frameMs > 0)) throw std::invalid_argument("frame length must be positive");
    const double end = clock->RealTimeMs() + ms;
    while (clock->RealTimeMs() < end) Step(frameMs);
}

bool Loop::RunUntil(const std::function<bool()>& done, double maxMs, double frameMs) {
    if (!(frameMs > 0)) throw std::invalid_argument("frame length must be positive");
    const double end = clock->RealTimeMs() + maxMs;
    while (!done()) {
        if (clock->RealTimeMs() >= end) return false;
        Step(frameMs);
    }
    return true;
}

void SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond >= 1 ? framesPerSecond : kPlatformFrameRate;
}

int TargetFrameRate() {
    return targetFrameRate;
}

void Loop::Run(double frameMs) {
    SteadyTime time;
    Run(frameMs, time);
}

void Loop::Run(double frameMs, RealTime& time) {
    if (!(frameMs > 0)) throw std::invalid_argument("frame length must be positive");
    double last = time.NowMs();
    while (!quitRequested) {
        const double start = time.NowMs();
        Step(std::min(start - last, kMaxRealFrameMs));
        last = start;
        // Read after the frame: the frame may have set the rate. A rate slower than the display
        // is kept to exactly: a frame that starts a little late shows a refresh later, once in a
        // few hundred, where paced quicker than the rate a frame would now and then show after
        // one refresh instead of two.
        const int targetFrameRate = TargetFrameRate();
        const double targetMs = targetFrameRate >= 1 ? 1000.0 / targetFrameRate : 0;
        const double paceMs = targetMs > frameMs ? targetMs : frameMs * kPaceShare;
        // Counted from this frame's start alone, so that nothing carries over to the next: not a
        // wait that woke late, nor a frame the display held.
        if (start + paceMs > time.NowMs()) time.WaitUntilMs(start + paceMs);
    }
}

void Loop::CancelWaits() {
    auto pending = std::move(waits);
    waits.clear();
    for (auto& wait : pending) wait.state->Cancel();
}

void Loop::AddWait(WaitKind kind, double amount, std::function<bool()> until,
                   std::shared_ptr<Detail::WaitState> wait) {
    double due = 0;
    switch (kind) {
        case WaitKind::NextFrame:
            due = static_cast<double>(clock->FrameCount());
            break;
        case WaitKind::GameDelay:
            due = clock->GameTimeMs() + amount;
            break;
        case WaitKind::RealDelay:
            due = clock->RealTimeMs() + amount;
            break;
        case WaitKind::Yield:
        case WaitKind::Until:
            break;
    }
    waits.push_back({kind, due, std::move(until), std::move(wait)});
}

void Loop::ScheduleResume(std::shared_ptr<Detail::WaitState> wait) {
    ready.push_back(std::move(wait));
}

void Loop::RunHooks(LoopPhase phase) {
    // A hook may add or remove hooks; new ones run from the next frame.
    std::vector<std::pair<HookId, std::shared_ptr<std::function<void()>>>> due;
    for (const auto& hook : hooks) {
        if (hook.phase == phase) due.emplace_back(hook.id, hook.fn);
    }
    for (const auto& [id, fn] : due) {
        const bool removed =
            std::ranges::none_of(hooks, [id](const Hook& hook) { return hook.id == id; });
        if (!removed) Guarded("frame hook", *fn);
    }
}

void Loop::RunPosted() {
    std::vector<std::function<void()>> batch;
    {
        const std::scoped_lock lock(postedMutex);
        batch.swap(posted);
    }
    for (auto& fn : batch) Guarded("posted work", fn);
}

bool Loop::IsDue(const Wait& wait) const {
    switch (wait.kind) {
        case WaitKind::Yield:
            return true;
        case WaitKind::NextFrame:
            return static_cast<double>(clock->FrameCount()) > wait.due;
        case WaitKind::GameDelay:
            return clock->GameTimeMs() >= wait.due;
        case WaitKind::RealDelay:
            return clock->RealTimeMs() >= wait.due;
        case WaitKind::Until:
            return wait.until();
    }
    return false;
}

void Loop::ResumeReady() {
    auto batch = std::move(ready);
    ready.clear();
    for (auto& wait : batch) wait->handle.resume();
}

void Loop::ResumeWaits() {
    ResumeReady();
    // Waits started while resuming wait for the next frame.
    auto batch = std::move(waits);
    waits.clear();
    std::vector<Wait> kept;
    for (auto& wait : batch) {
        if (wait.state->fired) continue;
        bool due = false;
        try {
            due = IsDue(wait);
        } catch (...) {
            wait.state->error = std::current_exception();
            due = true;
        }
        if (due) {
            wait.state->Resume();
        } else {
            kept.push_back(std::move(wait));
        }
    }
    kept.insert(kept.end(), std::make_move_iterator(waits.begin()),
                std::make_move_iterator(waits.end()));
    waits = std::move(kept);
}

}  // namespace Velkar::Engine
