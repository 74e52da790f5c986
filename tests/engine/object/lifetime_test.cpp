// The lifetime rules: flows keep their object alive, destruction cancels what waits on it, and a
// restart leaves no tasks or objects behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/object.h"
#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "engine/task/wait.h"

namespace Velkar::Engine {
namespace {

class Screen : public Object {
public:
    explicit Screen(std::vector<std::string>* trace) : trace(trace) {}
    ~Screen() override { trace->push_back("freed"); }

    // Waits for an answer, then shows it; destroyed in between, it must stop at the wait.
    Task<> Flow(Task<int> answer) {
        trace->push_back("asked");
        const int value = co_await answer;
        shown = value;
        trace->push_back("shown " + std::to_string(value));
    }

    // Closes itself and goes on, as a popup does before it shows a reward.
    Task<> CloseAndReward() {
        co_await Delay(100);
        Destroy();
        trace->push_back("closed");
        co_await Delay(100);  // begun after its own destruction: not bound to it
        trace->push_back("reward for " + name);
    }

    Task<> Blink() {
        for (;;) {
            co_await Delay(50);
            ++blinks;
        }
    }

    void Tap(int amount) { taps += amount; }

    std::vector<std::string>* trace;
    std::string name = "popup";
    int shown = 0;
    int blinks = 0;
    int taps = 0;

protected:
    void OnObjectDestroyed() override { trace->push_back("destroyed"); }
};

class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        objectsBefore = Object::LiveCount();
        tasksBefore = LiveTaskCount();
    }
    void ExpectNothingLeft() {
        EXPECT_EQ(Object::LiveCount(), objectsBefore);
        EXPECT_EQ(LiveTaskCount(), tasksBefore);
    }
    Loop loop;
    std::vector<std::string> trace;
    std::int64_t objectsBefore = 0;
    std::int64_t tasksBefore = 0;
};

TEST_F(LifetimeTest, MemberFlowKeepsItsObjectAliveUntilItEnds) {
    TaskSource<int> answer;
    auto screen = Make<Screen>(&trace);
    std::weak_ptr<Screen> weak = screen;
    auto flow = screen->Flow(answer.GetTask());
    screen.reset();
    EXPECT_FALSE(weak.expired());
    answer.SetResult(5);
    EXPECT_TRUE(flow.IsDone());
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(trace, (std::vector<std::string>{"asked", "shown 5", "freed"}));
    ExpectNothingLeft();
}

TEST_F(LifetimeTest, DestroyedInTheMiddleOfItsFlowTheWaitEndsCanceled) {
    TaskSource<int> answer;
    auto screen = Make<Screen>(&trace);
    auto flow = screen->Flow(answer.GetTask());
    auto blink = screen->Blink();
    loop.RunFor(120, 10);
    EXPECT_EQ(screen->blinks, 2);
    screen->Destroy();
    EXPECT_TRUE(screen->IsDestroyed());
    EXPECT_FALSE(flow.IsDone());  // the cancellation resumes on the loop, not inside Destroy
    loop.Step();
    EXPECT_TRUE(flow.IsCanceled());
    EXPECT_TRUE(blink.IsCanceled());
    // The answer arrives late and finds nobody waiting.
    answer.SetResult(9);
    EXPECT_EQ(screen->shown, 0);
    EXPECT_EQ(screen->blinks, 2);
    screen.reset();
    EXPECT_EQ(trace, (std::vector<std::string>{"asked", "destroyed", "freed"}));
    ExpectNothingLeft();
}

TEST_F(LifetimeTest, PopupThatDestroysItselfGoesOn) {
    auto popup = Make<Screen>(&trace);
    auto flow = popup->CloseAndReward();
    popup.reset();  // the screen stack let go of it
    loop.RunFor(250, 10);
    ASSERT_TRUE(flow.IsDone());
    flow.Result();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"destroyed", "closed", "reward for popup", "freed"}));
    ExpectNothingLeft();
}

TEST_F(LifetimeTest, RestartCancelsEveryWaitAndCountsFallBack) {
    CaptureLog log;
    std::vector<std::shared_ptr<Screen>> screens;
    std::vector<Task<>> flows;
    TaskSource<int> neverAnswered;
    for (int i = 0; i < 5; ++i) {
        screens.push_back(Make<Screen>(&trace));
        flows.push_back(screens.back()->Blink());
        flows.push_back(screens.back()->Flow(neverAnswered.GetTask()));
    }
    // A flow that belongs to no object, waiting on the clock.
    flows.push_back([](int) -> Task<> { co_await Delay(1e9); }(0));
    loop.RunFor(100, 10);
    EXPECT_GT(LiveTaskCount(), tasksBefore);

    for (auto& screen : screens) screen->Destroy();
    loop.CancelWaits();
    screens.clear();
    loop.Step();
    for (const auto& flow : flows) EXPECT_TRUE(flow.IsCanceled());
    flows.clear();
    ExpectNothingLeft();
    EXPECT_FALSE(log.Contains("error", LogLevel::Error));
}

TEST_F(LifetimeTest, DestroyRunsHooksOnceAndCallbacksGoInert) {
    auto screen = Make<Screen>(&trace);
    int hooks = 0;
    screen->AddDestroyHook([&] { ++hooks; });
    const auto removed = screen->AddDestroyHook([&] { hooks += 100; });
    screen->RemoveDestroyHook(removed);
    auto tap = screen->Call(&Screen::Tap);
    tap(2);
    screen->Destroy();
    screen->Destroy();
    tap(3);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(screen->taps, 2);
    screen.reset();
    tap(4);  // freed: still harmless
    ExpectNothingLeft();
}

}  // namespace
}  // namespace Velkar::Engine
