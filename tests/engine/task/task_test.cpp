/*
 * Tests coroutine tasks and the main loop that resumes them. A flow runs at once up to its first
 * real wait and then goes on in the loop's task phase, so a test starts flows, steps the loop by
 * known frames and checks the result, error or cancellation. The fixture also compares live
 * objects and tasks before and after, which exposes a flow that never ended. The pacing tests run
 * the real-time loop against the system clock or a simulated display. The last test needs every
 * earlier loop to be gone.
 */
#include "engine/task/task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/object.h"
#include "engine/task/frame_rate.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"

namespace Velkar::Engine {
namespace {

Task<int> AddLater(int a, int b) {
    co_await NextFrame();
    co_return a + b;
}

// Takes the text by value: the coroutine keeps its own copy across the wait, where a reference to
// a temporary would dangle.
Task<int> FailLater(std::string why) {
    co_await NextFrame();
    throw std::runtime_error(why);
}

// Never suspends, so the task is already done when the caller receives it.
Task<int> Immediate(int value) {
    co_return value;
}

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop member is built before SetUp, so whatever it created is part of both start
        // values.
        objectsBefore = Object::LiveCount();
        tasksBefore = LiveTaskCount();
    }
    void TearDown() override {
        // A flow still waiting would keep its task alive and spoil the counts, so waits are
        // cancelled first and the step lets the flows unwind.
        loop.CancelWaits();
        loop.Step();
        EXPECT_EQ(Object::LiveCount(), objectsBefore);
        EXPECT_EQ(LiveTaskCount(), tasksBefore);
    }
    Loop loop;
    std::int64_t objectsBefore = 0;
    std::int64_t tasksBefore = 0;
};

TEST_F(TaskTest, StartsEagerlyAndHandsResultToAwaiterAndThen) {
    auto immediate = Immediate(7);
    EXPECT_TRUE(immediate.IsDone());
    EXPECT_EQ(immediate.Result(), 7);

    auto later = AddLater(2, 3);
    EXPECT_FALSE(later.IsDone());
    // Asking for a result too early throws; it does not block or step the loop.
    EXPECT_THROW(later.Result(), std::logic_error);
    int seen = 0;
    later.Then([&](const Task<int>& t) { seen = t.Result(); });

    // The lambda object is a temporary that dies at the end of this statement, while the coroutine
    // lives on. Data therefore comes in as parameters, which the coroutine copies, and not as
    // captures, which would dangle after the first wait. The other flows written as lambdas here
    // follow the same rule.
    auto outer = [](Task<int> inner) -> Task<int> { co_return 10 * co_await inner; }(later);
    loop.Step();
    EXPECT_EQ(seen, 5);
    ASSERT_TRUE(outer.IsDone());
    // The same task serves a callback and an awaiter: seen gets 5, and the awaiter makes 10 * 5 =
    // 50 of it.
    EXPECT_EQ(outer.Result(), 50);
    // Then on a finished task runs at once.
    int again = 0;
    later.Then([&](const Task<int>& t) { again = t.Result(); });
    EXPECT_EQ(again, 5);
}

TEST_F(TaskTest, ErrorsReachAwaitersAndUnobservedOnesAreLogged) {
    CaptureLog log;
    auto caught = [](Task<int> inner) -> Task<std::string> {
        try {
            // The stored error is thrown again here, into the awaiting flow. That counts as
            // observing it, so this one is not logged.
            co_await inner;
        } catch (const std::runtime_error& error) {
            co_return std::string("caught ") + error.what();
        }
        co_return "nothing";
    }(FailLater("bad data"));

    (void)FailLater("nobody listens");  // dropped: runs on, error is logged
    {
        auto canceledAndDropped = [](CancellationToken token) -> Task<> {
            co_await Delay(1000, token);
        };
        CancellationSource source;
        (void)canceledAndDropped(source.Token());
        // The dropped flow ends by cancellation, which is not an error and leaves no log entry.
        source.Cancel();
    }
    loop.Step();
    loop.Step();
    ASSERT_TRUE(caught.IsDone());
    EXPECT_EQ(caught.Result(), "caught bad data");
    EXPECT_FALSE(log.Contains("bad data"));
    EXPECT_TRUE(log.Contains("unobserved task error: nobody listens", LogLevel::Error));
    EXPECT_FALSE(log.Contains("canceled"));
}

TEST_F(TaskTest, ADetachedFlowNamesItsFailureButNotItsCancellation) {
    CaptureLog log;
    RunDetached([](std::string why) -> Task<> { co_await FailLater(why); }("no such stage"),
                "the stage refresh");
    CancellationSource source;
    RunDetached(
        [](CancellationToken token) -> Task<> { co_await Delay(1000, token); }(source.Token()),
        "the countdown");
    source.Cancel();
    loop.Step();
    loop.Step();
    EXPECT_TRUE(log.Contains("the stage refresh failed: no such stage", LogLevel::Error));
    EXPECT_FALSE(log.Contains("unobserved")) << "a detached failure is logged once, by name";
    EXPECT_FALSE(log.Contains("the countdown"));
}

TEST_F(TaskTest, FrameWaitsResumeOnTheRightFrame) {
    struct Case {
        const char* name;
        // A function and not a ready task, because tasks start eagerly: the wait must begin after
        // the time scale of its case is set.
        std::function<Task<>()> start;
        float timeScale;
        int framesUntilDone;  // frames of 10 ms; -1 = still waiting after 50
    };
    // With frames of 10 ms, a delay of 35 ms is over in the fourth frame, at 40 ms. At half speed
    // a frame adds only 5 ms of game time, so the seventh reaches exactly 35, and reaching the
    // time is enough.
    const Case cases[] = {
        {"next frame", [] { return [](int) -> Task<> { co_await NextFrame(); }(0); }, 1, 1},
        {"yield", [] { return [](int) -> Task<> { co_await Yield(); }(0); }, 1, 1},
        {"delay 35 ms", [] { return [](int) -> Task<> { co_await Delay(35); }(0); }, 1, 4},
        {"delay at half speed", [] { return [](int) -> Task<> { co_await Delay(35); }(0); }, 0.5f,
         7},
        {"delay frozen at scale 0", [] { return [](int) -> Task<> { co_await Delay(1); }(0); }, 0,
         -1},
        {"real-time delay at scale 0",
         [] { return [](int) -> Task<> { co_await DelayRealtime(35); }(0); }, 0, 4},
        {"delay 0 waits for the task phase",
         [] { return [](int) -> Task<> { co_await Delay(0); }(0); }, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loop.Time().SetTimeScale(c.timeScale);
        auto task = c.start();
        int frames = 0;
        // The limit of 50 frames ends the case whose delay is frozen; it is then reported as -1.
        while (!task.IsDone() && frames < 50) {
            loop.Step(10);
            ++frames;
        }
        EXPECT_EQ(task.IsDone() ? frames : -1, c.framesUntilDone);
        // A frozen delay is still pending here and would otherwise finish during a later case.
        loop.CancelWaits();
        loop.Step(10);
    }
    loop.Time().SetTimeScale(1);
}

TEST_F(TaskTest, WaitUntilChecksEachFrameAndSkipsWhenAlreadyTrue) {
    int counter = 0;
    auto waiter = [](int* counter) -> Task<int> {
        // Capturing is fine here: the predicate is held by the suspended coroutine and copies a
        // pointer to a variable that outlives it.
        co_await WaitUntil([counter] { return *counter >= 3; });
        co_return *counter;
    }(&counter);
    auto already = [](int) -> Task<> { co_await WaitUntil([] { return true; }); }(0);
    EXPECT_TRUE(already.IsDone());
    for (int i = 0; i < 5 && !waiter.IsDone(); ++i) {
        // Raised before the step, so the checks see 1, 2 and 3 and the wait ends in the third
        // frame. The bound of 5 only stops a wait that never ends.
        ++counter;
        loop.Step();
    }
    ASSERT_TRUE(waiter.IsDone());
    EXPECT_EQ(waiter.Result(), 3);

    auto throwing = [](int) -> Task<> {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("broken predicate"); });
    }(0);
    loop.Step();
    // The predicate's exception ends up in the flow that waits on it and does not escape from the
    // loop's step.
    ASSERT_TRUE(throwing.Failed());
    EXPECT_THROW(throwing.Result(), std::runtime_error);
}

TEST_F(TaskTest, CancellationByTokenTaskAndWithCancellation) {
    CancellationSource source;
    auto byToken = [](CancellationToken token) -> Task<> {
        co_await Delay(10'000, token);
    }(source.Token());
    auto slow = [](int) -> Task<int> {
        co_await Delay(10'000);
        co_return 1;
    }(0);
    auto giveUp = [](Task<int> inner, CancellationToken token) -> Task<> {
        // The token ends only this wait. The inner task was never given it, so it keeps running.
        co_await WithCancellation(inner, token);
    }(slow, source.Token());
    auto routine = [](int) -> Task<> {
        for (;;) co_await NextFrame();
    }(0);

    loop.Step();
    source.Cancel();
    routine.Cancel();
    // The cancelled flows are checked after a further step, which gives them a frame to unwind.
    loop.Step();
    EXPECT_TRUE(byToken.IsCanceled());
    EXPECT_TRUE(giveUp.IsCanceled());
    EXPECT_TRUE(routine.IsCanceled());
    // What was given up on runs on.
    EXPECT_FALSE(slow.IsDone());
    // Long enough for the whole delay, however much of it the two steps above already used up.
    loop.RunFor(10'000);
    EXPECT_EQ(slow.Result(), 1);

    // An already-cancelled token fails the next wait without suspending.
    auto late = [](CancellationToken token) -> Task<> {
        co_await NextFrame(token);
    }(source.Token());
    EXPECT_TRUE(late.IsCanceled());
}

TEST_F(TaskTest, WhenAllWaitsForAllAndRethrowsTheFirstFailureInOrder) {
    auto delayed = [](int ms, int value) -> Task<int> {
        co_await Delay(ms);
        co_return value;
    };
    // Results keep the order of the list, not of completion: 3 is ready at once, 2 after 10 ms and
    // 1 after 30, yet the result is 1, 2, 3.
    auto all = WhenAll(std::vector<Task<int>>{delayed(30, 1), delayed(10, 2), Immediate(3)});
    // Tasks of different types give a tuple, with the value of the first task at index 0.
    auto mixed = WhenAll(delayed(20, 4), [](int) -> Task<> { co_await NextFrame(); }(0));
    // With nothing to wait for, it is done without a frame.
    auto none = WhenAll(std::vector<Task<>>{});
    EXPECT_TRUE(none.IsDone());
    // Two frames of 10 ms: enough for the delay of 20, one frame short for the delay of 30.
    loop.RunFor(20, 10);
    EXPECT_FALSE(all.IsDone());
    ASSERT_TRUE(mixed.IsDone());
    EXPECT_EQ(std::get<0>(mixed.Result()), 4);
    loop.RunFor(10, 10);
    ASSERT_TRUE(all.IsDone());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    auto slowOk = delayed(50, 9);
    // Both failures happen in the first frame, but the result is held back until the slow task
    // ends. The error is then chosen by position in the list, hence "first".
    auto failing = WhenAll(std::vector<Task<int>>{FailLater("first"), slowOk, FailLater("second")});
    loop.Step(10);
    EXPECT_FALSE(failing.IsDone());  // the slow one still runs
    loop.RunFor(50, 10);
    ASSERT_TRUE(failing.Failed());
    try {
        failing.Result();
        FAIL() << "expected the first failure";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "first");
    }
}

TEST_F(TaskTest, TaskSourceBridgesCallbacksAndCancelsWhenDropped) {
    auto source = std::make_unique<TaskSource<std::string>>();
    auto awaited = [](Task<std::string> answer) -> Task<std::string> {
        co_return "got " + co_await answer;
    }(source->GetTask());
    // Setting the result resumes the awaiting flow inside this call, which is why its result can
    // be read below without a step.
    EXPECT_TRUE(source->SetResult("pong"));
    // Only the first result counts; a later one is refused with false and changes nothing.
    EXPECT_FALSE(source->SetResult("twice"));
    EXPECT_EQ(awaited.Result(), "got pong");

    auto dropped = std::make_unique<TaskSource<>>();
    auto waiting = [](Task<> never) -> Task<> { co_await never; }(dropped->GetTask());
    // Destroying a source that was never answered cancels its task, so a waiting flow ends and
    // does not hang.
    dropped.reset();
    EXPECT_TRUE(waiting.IsCanceled());
}

TEST_F(TaskTest, PostedWorkFromOtherThreadsRunsOnTheLoop) {
    TaskSource<int> answer;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] {
        // Post only queues the callback. After the join the answer is still open, which shows that
        // it did not run on the worker; the step then runs it on this thread.
        loop.Post([&] {
            ranOn = std::this_thread::get_id();
            answer.SetResult(42);
        });
    });
    worker.join();
    EXPECT_FALSE(answer.IsDone());
    loop.Step();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(answer.GetTask().Result(), 42);
}

TEST(LoopTest, PhasesRunInOrderWithFixedSteps) {
    Loop loop;
    std::string trace;
    // The hooks are added out of phase order, so the trace proves that the phase decides and not
    // the order of registration.
    loop.AddHook(LoopPhase::Draw, [&] { trace += "D"; });
    loop.AddHook(LoopPhase::LateUpdate, [&] { trace += "L"; });
    loop.AddHook(LoopPhase::Update, [&] { trace += "U"; });
    loop.AddHook(LoopPhase::FixedUpdate, [&] { trace += "F"; });
    loop.AddHook(LoopPhase::Input, [&] { trace += "I"; });
    auto task = [](std::string* trace) -> Task<> {
        co_await NextFrame();
        *trace += "T";
    }(&trace);
    loop.Post([&] { trace += "P"; });
    loop.Step(45);  // two fixed steps of 20 ms, 5 ms carried over
    // Posted work comes first, then input, the fixed steps, update, resumed flows, late update and
    // draw.
    EXPECT_EQ(trace, "PIFFUTLD");
    trace.clear();
    loop.Step(15);  // 20 ms accumulated: one fixed step
    EXPECT_EQ(trace, "IFULD");
    trace.clear();
    loop.Time().SetTimeScale(0);
    loop.Step(100);
    // Fixed steps are paid for in game time, so at scale 0 none runs even after 100 ms, while the
    // other phases go on.
    EXPECT_EQ(trace, "IULD");
    EXPECT_EQ(loop.Time().FrameCount(), 3u);
    // Real time adds up all three steps, 45 + 15 + 100 = 160; game time leaves out the frozen one,
    // 45 + 15 = 60.
    EXPECT_DOUBLE_EQ(loop.Time().RealTimeMs(), 160);
    EXPECT_DOUBLE_EQ(loop.Time().GameTimeMs(), 60);
}

TEST(LoopTest, RunUntilStopsAtTheConditionOrTheLimit) {
    Loop loop;
    EXPECT_TRUE(loop.RunUntil([&] { return loop.Time().RealTimeMs() >= 100; }, 1000, 10));
    EXPECT_DOUBLE_EQ(loop.Time().RealTimeMs(), 100);
    // The limit counts from this call, so the clock goes from 100 to 150 and not to 50.
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 50, 10));
    EXPECT_DOUBLE_EQ(loop.Time().RealTimeMs(), 150);
}

TEST(LoopTest, QuitPauseAndFocusNotifyListeners) {
    Loop loop;
    std::vector<std::string> seen;
    auto a = loop.PauseChanged().Connect([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    auto b = loop.FocusChanged().Connect([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    auto c = loop.Quitting().Connect([&] { seen.push_back("quit"); });
    loop.SetPaused(true);
    // Repeating the current state notifies nobody, so the list holds a single "pause".
    loop.SetPaused(true);
    loop.SetFocused(false);
    loop.SetPaused(false);
    EXPECT_TRUE(seen == (std::vector<std::string>{"pause", "blur", "resume"}));
    // The real-time loop returns after the frame that asked to quit.
    loop.AddHook(LoopPhase::Update, [&] {
        if (loop.Time().FrameCount() == 3) loop.Quit();
    });
    loop.Run(1);
    // Quitting was announced during the run; a second request adds no second "quit".
    loop.Quit();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(loop.IsQuitRequested());
    EXPECT_EQ(loop.Time().FrameCount(), 3u);
}

TEST(LoopTest, TheRealTimeLoopPacesItsFramesAndWaitsNoMoreAfterASlowOne) {
    using Steady = std::chrono::steady_clock;
    // Returns the real milliseconds that a run of `frames` frames takes, each with `workMs` of
    // sleep in its draw phase. Ten frames have nine gaps between them, so the lower bound below
    // asks for nine frame lengths.
    const auto lasting = [](double frameMs, double workMs, int frames) {
        Loop loop(Clock::Real());
        loop.AddHook(LoopPhase::Draw, [&] {
            if (workMs > 0)
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(workMs));
            // Run returns after the frame that quits, so exactly `frames` frames are drawn.
            if (loop.Time().FrameCount() == static_cast<std::uint64_t>(frames)) loop.Quit();
        });
        const auto start = Steady::now();
        loop.Run(frameMs);
        return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
    };
    // Frames that cost nothing (a swap that returns at once) still last a frame each.
    EXPECT_GE(lasting(20, 0, 10), 9 * 20);
    // Frames that take longer than the frame (a swap that waits for the display) get no wait
    // added: ten frames of 30 ms take about 300 ms, not the 500 a wait after each would make.
    EXPECT_LT(lasting(20, 30, 10), 10 * 30 + 10 * 20 - 1);
}

// A display on simulated time for the real-time loop. Each frame does its work, then swaps: the
// swap waits for the display's next refresh and returns just after it, some swaps a little later
// than others, or it returns at once. A wait
// wakes `lateMs` after the time it was asked for, as waits do.
struct SimulatedDisplay final : RealTime {
    // The true length of a refresh, which may differ from the rate the loop is told.
    double refreshMs = 1000.0 / 60;
    // When false, a frame ends as soon as its work is done and `shown` stays empty.
    bool swapWaits = true;
    double lateMs = 0.05;
    double nowMs = 0;
    // Counts each call of WaitUntilMs, even for a time already past, so 0 proves that the loop did
    // not ask for a wait.
    int waits = 0;
    // The refreshes that showed a new frame, in order.
    std::vector<long> shown;

    double NowMs() override { return nowMs; }
    void WaitUntilMs(double ms) override {
        ++waits;
        // Time never runs backwards: a target that has passed still costs `lateMs`.
        nowMs = std::max(nowMs, ms) + lateMs;
    }
    void Frame(double workMs) {
        nowMs += workMs;
        if (!swapWaits) return;
        // The first refresh at or after the end of the work. At 60 Hz a refresh lasts 16.67 ms:
        // work ending at 8 ms gives ceil(0.48) = 1, and the next frame, starting at 16.69, ends at
        // 24.69 and gives 2.
        const long refresh = static_cast<long>(std::ceil(nowMs / refreshMs));
        shown.push_back(refresh);
        // Odd swaps return 0.02 ms after the refresh and even ones 0.06, so frames do not begin at
        // perfectly even times.
        nowMs = double(refresh) * refreshMs + (shown.size() % 2 ? 0.02 : 0.06);
    }
    // Runs a loop paced for a display of `statedHz` for ten seconds of simulated time; returns
    // the frames it drew.
    std::uint64_t RunTenSeconds(double statedHz, double workMs,
                                int targetFrameRate = kPlatformFrameRate) {
        Loop loop;
        // The target rate is set outside the loop object and outlasts it, so it is put back after
        // the run to keep it from pacing later tests.
        SetTargetFrameRate(targetFrameRate);
        loop.AddHook(LoopPhase::Draw, [&] {
            Frame(workMs);
            // Checked after the frame, so a run can end a little beyond ten seconds. Callers
            // working out a rate divide by `nowMs` for that reason.
            if (nowMs >= 10'000) loop.Quit();
        });
        // The loop reads time and waits through this object, so ten simulated seconds need no real
        // waiting.
        loop.Run(1000 / statedHz, *this);
        SetTargetFrameRate(kPlatformFrameRate);
        return loop.Time().FrameCount();
    }
};

TEST(LoopTest, WhereTheSwapWaitsForTheDisplayEveryRefreshShowsAFrameAndTheLoopAddsNoWait) {
    struct Case {
        const char* display;
        // `trueHz` drives the simulated refresh and `statedHz` is what the loop is told; the two
        // differ in some cases.
        double trueHz, statedHz, workMs;
    };
    for (const Case& c : {
             Case{"exactly the 60 Hz it reports", 60, 60, 8},
             // The display's mode gives whole hertz.
             Case{"60.4 Hz reported as 60", 60.4, 60, 8},
             Case{"59.94 Hz reported as 60", 59.94, 60, 8},
             Case{"144 Hz, frames of most of a refresh", 144, 144, 5.5},
         }) {
        SCOPED_TRACE(c.display);
        SimulatedDisplay display;
        display.refreshMs = 1000 / c.trueHz;
        const std::uint64_t frames = display.RunTenSeconds(c.statedHz, c.workMs);
        // One entry for each frame drawn. The check below uses the span: refreshes 5 to 9 cover 9
        // - 5 + 1 = 5, which matches five frames only if none was skipped.
        ASSERT_EQ(display.shown.size(), frames);
        // One frame a refresh, none skipped: a frame started late misses its refresh and the
        // one before it shows twice.
        EXPECT_EQ(display.shown.back() - display.shown.front() + 1, long(frames));
        EXPECT_EQ(display.waits, 0);
    }
}

TEST(LoopTest, WhereTheSwapReturnsAtOnceTheLoopKeepsToTheDisplaysRate) {
    struct Case {
        const char* frames;
        double statedHz, workMs, lowestFps, highestFps;
        bool waited;
    };
    // The upper bounds are 2 % above the rate: 60 * 1.02 = 61.2 and 144 * 1.02 = 146.88. Frames of
    // 25 ms reach ten seconds after 400 frames, exactly 40 a second, so there both bounds are
    // equal.
    for (const Case& c : {
             // Not below the display's rate, where a frame would show twice now and then, and
             // at most 2 % over it.
             Case{"cheap, at 60 Hz", 60, 3, 60, 61.2, true},
             Case{"cheap, at 144 Hz", 144, 1, 144, 146.88, true},
             Case{"nearly a whole frame", 60, 16.2, 60, 61.2, true},
             // Frames dearer than the display's come one after the other.
             Case{"of 25 ms", 60, 25, 40, 40, false},
         }) {
        SCOPED_TRACE(c.frames);
        SimulatedDisplay display;
        display.swapWaits = false;
        const double fps =
            double(display.RunTenSeconds(c.statedHz, c.workMs)) * 1000 / display.nowMs;
        // The tiny slack covers rounding in the division, which matters where the lower and upper
        // bounds are the same number.
        EXPECT_GE(fps, c.lowestFps - 1e-9);
        EXPECT_LE(fps, c.highestFps + 1e-9);
        EXPECT_EQ(display.waits > 0, c.waited);
    }
}

TEST(LoopTest, TheRealTimeLoopPacesToTheTargetFrameRateWhereItIsSlowerThanTheDisplay) {
    struct Case {
        const char* target;
        int targetFrameRate;
        bool swapWaits;
        double lowestFps, highestFps;
    };
    // At 60 Hz a frame at 30 a second spans two refreshes, 33.33 ms, while one at 45 lasts 22.22
    // ms and fits no whole number of them; 45 is therefore tried only where the swap returns at
    // once.
    for (const Case& c : {
             // A wait wakes a little late: a hair under the rate, never over it.
             Case{"30 on a display whose swap returns at once", 30, false, 29.9, 30},
             // The swap waits for the refresh after the paced wait: every other refresh.
             Case{"30 on a display whose swap waits", 30, true, 29.9, 30},
             Case{"45 on a display whose swap returns at once", 45, false, 44.8, 45},
             // The display is slower than the target: its rate holds.
             Case{"120 on a 60 Hz display", 120, false, 60, 61.2},
             Case{"the platform's own", kPlatformFrameRate, false, 60, 61.2},
             // Below 1 is no rate: the platform's own holds.
             Case{"0", 0, false, 60, 61.2},
         }) {
        SCOPED_TRACE(c.target);
        SimulatedDisplay display;
        display.swapWaits = c.swapWaits;
        const double fps =
            double(display.RunTenSeconds(60, 3, c.targetFrameRate)) * 1000 / display.nowMs;
        EXPECT_GE(fps, c.lowestFps - 1e-9);
        EXPECT_LE(fps, c.highestFps + 1e-9);
    }
    SetTargetFrameRate(0);
    // A rate below 1 is not kept as given: reading it back yields the platform constant.
    EXPECT_EQ(TargetFrameRate(), kPlatformFrameRate);
}

TEST(LoopTest, DestroyingTheLoopCancelsWhatStillWaits) {
    const auto tasksBefore = LiveTaskCount();
    // Declared outside the block, so the task can still be examined once the loop is destroyed.
    Task<> task;
    {
        Loop loop;
        task = [](int) -> Task<> {
            bool canceled = false;
            try {
                // Far longer than the single step below, so this wait can end only through
                // cancellation.
                co_await Delay(1e9);
            } catch (const TaskCanceled&) {
                canceled = true;
            }
            // co_await is not allowed inside a catch handler, so the flag carries the cancellation
            // out of it. This second wait begins while the loop is being destroyed and has to be
            // ended as well, or the task would stay alive.
            if (canceled) co_await NextFrame();  // a clean-up wait is cancelled as well
        }(0);
        loop.Step();
    }
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(LiveTaskCount(), tasksBefore);
    EXPECT_EQ(Loop::TryCurrent(), nullptr);
}

}  // namespace
}  // namespace Velkar::Engine

namespace Velkar::Engine {
namespace {

TEST(LoopTest, WaitingWithoutALoopFailsTheFlow) {
    // A loop left behind by another test would accept the delay, and the flow would wait instead
    // of failing.
    ASSERT_EQ(Loop::TryCurrent(), nullptr);
    auto flow = [](int) -> Task<> { co_await Delay(10); }(0);
    // The error is stored in the task as soon as the flow reaches its wait; the call that starts
    // the flow does not throw.
    ASSERT_TRUE(flow.Failed());
    try {
        flow.Result();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "no main loop is running");
    }
}

}  // namespace
}  // namespace Velkar::Engine
