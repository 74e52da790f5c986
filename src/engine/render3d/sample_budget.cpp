/*
 * Averages pass times over stretches of at least a second, and falls to one sample for good after
 * enough dear ones in a row.
 */
#include "engine/render3d/sample_budget.h"

namespace Velkar::Engine {

SampleBudget::SampleBudget(double frameMs, int samples) : frameMs(frameMs), samples(samples) {}

int SampleBudget::Record(double nowMs, double passMs) {
    if (samples <= 1) return samples;
    if (secondStartMs < 0) secondStartMs = nowMs;
    if (nowMs - secondStartMs >= 1000) {
        // With a 16 ms frame, an average of 9 ms is dear and 8 ms is not.
        const bool dear = passes > 0 && passSumMs / passes > frameMs * 0.5;
        dearSeconds = dear ? dearSeconds + 1 : 0;
        if (dearSeconds >= kDearSeconds) samples = 1;
        secondStartMs = nowMs;
        passSumMs = 0;
        passes = 0;
    }
    passSumMs += passMs;
    ++passes;
    return samples;
}

}  // namespace Velkar::Engine
