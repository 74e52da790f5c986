// Work spread over frames by a time budget, on the virtual loop with a fake stopwatch.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/util/frame_processing.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"

namespace Velkar {
namespace {

using FrameProgressingUtilitites::RunProcessingAsync;

// Checks how RunProcessingAsync spreads elements over frames, with no real time involved. The
// stopwatch is a plain number that the element callback advances, and the loop is stepped by hand,
// so the frame in which each element runs is exact. The callbacks log indices and frames, which
// are compared once the run is done.
class FrameProcessingTest : public ::testing::Test {
protected:
    Engine::Loop loop;
    double stopwatchMs = 0;
    std::function<double()> Stopwatch() {
        return [this] { return stopwatchMs; };
    }
    // The frame each element ran in.
    std::vector<std::uint64_t> frames;
};

TEST_F(FrameProcessingTest, SpendsTheBudgetThenWaitsForTheNextFrame) {
    // Elements of 8 ms against a budget: after the element that reaches it, the next frame.
    struct Case {
        double budgetMs;
        std::vector<std::uint64_t> frames;
    };
    // With a budget of 20 the third element brings the total to 24, so three run per frame and the
    // seventh falls in frame 2. A budget of 8 is reached by each element alone, and 100 is never
    // reached by the 56 ms of all seven.
    for (const Case& c : {Case{20, {0, 0, 0, 1, 1, 1, 2}}, Case{8, {0, 1, 2, 3, 4, 5, 6}},
                          Case{100, {0, 0, 0, 0, 0, 0, 0}},
                          // 0: the loop's fixed step of 20 ms.
                          Case{0, {0, 0, 0, 1, 1, 1, 2}}}) {
        frames.clear();
        // The loop carries on from case to case, so frames are counted from here.
        const std::uint64_t start = loop.Time().FrameCount();
        std::vector<int> seen;
        auto run = RunProcessingAsync(
            std::vector<int>{10, 11, 12, 13, 14, 15, 16},
            [&](int i, const int& value) {
                EXPECT_EQ(value, 10 + i);
                seen.push_back(i);
                frames.push_back(loop.Time().FrameCount() - start);
                stopwatchMs += 8;
            },
            c.budgetMs, Stopwatch());
        EXPECT_TRUE(loop.RunUntil([&] { return run.IsDone(); }, 1000));
        run.Result();
        EXPECT_EQ(frames, c.frames) << "budget " << c.budgetMs;
        EXPECT_EQ(seen.size(), 7u);
    }
}

TEST_F(FrameProcessingTest, AwaitsTaskElementsAndStopsAtTheFirstError) {
    std::vector<int> seen;
    auto run = RunProcessingAsync(
        std::vector<int>{1, 2, 3, 4},
        [&](int i, const int&) -> Engine::Task<> {
            seen.push_back(i);
            // The index is passed as a parameter because the coroutine keeps a copy of it. A
            // capture would be gone with this temporary lambda when the task resumes.
            return [](int at) -> Engine::Task<> {
                co_await Engine::NextFrame();
                if (at == 2) throw std::runtime_error("element 2 is damaged");
            }(i);
        },
        1000, Stopwatch());
    loop.Step();
    EXPECT_EQ(seen, (std::vector<int>{0, 1})) << "the next element waits for the one before";
    EXPECT_TRUE(loop.RunUntil([&] { return run.IsDone(); }, 1000));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    // The error from index 2 ends the run before index 3 starts, and surfaces when the result is
    // asked for.
    EXPECT_THROW(run.Result(), std::runtime_error);

    auto empty = RunProcessingAsync(std::vector<int>{}, [&](int, const int&) { FAIL(); });
    // With no elements the run is complete on return, without a step of the loop.
    EXPECT_TRUE(empty.IsDone());
}

}  // namespace
}  // namespace Velkar
