#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render3d/sample_budget.h"

namespace Velkar::Engine {
namespace {

// Seconds of frames at a 60 Hz display, each second's 3D passes taking the same time; the
// samples left at the end.
TEST(SampleBudget, GivesUpMultisamplingOnlyAfterSecondsOfDearPasses) {
    struct Case {
        const char* name;
        std::vector<double> passMsPerSecond;
        int samples;
    };
    constexpr double kFrameMs = 1000.0 / 60;
    const std::vector<Case> cases = {
        {"a GPU's pass returns at once", {1.5, 1.5, 1.5, 1.5, 1.5, 1.5}, 4},
        {"a software renderer's dear passes", {0.5, 60, 60, 60, 60, 60}, 1},
        {"just under half a frame", {8, 8, 8, 8, 8, 8}, 4},
        {"just over half a frame", {8.5, 8.5, 8.5, 8.5, 8.5}, 1},
        {"two slow seconds of loading", {1, 300, 300, 1, 1, 1, 1}, 4},
        {"slow seconds that do not follow each other", {60, 60, 1, 60, 60, 1, 60, 60, 1}, 4},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        SampleBudget budget(kFrameMs, 4);
        double now = 1000;
        for (const double passMs : entry.passMsPerSecond) {
            // As many frames as fit in the second, however long they take.
            const double frameMs = std::max(kFrameMs, passMs);
            for (double at = 0; at + frameMs <= 1000.001; at += frameMs) {
                budget.Record(now + at, passMs);
            }
            now += 1000;
        }
        // The last second is judged once the next begins.
        EXPECT_EQ(budget.Record(now, 0), entry.samples);
        EXPECT_EQ(budget.Samples(), entry.samples);
    }
}

}  // namespace
}  // namespace Velkar::Engine
