#pragma once

namespace Velkar::Engine {

// Chooses the samples a pixel of the 3D pass takes from what the pass costs in real time. A GPU
// draws after the pass has returned, so the pass takes a millisecond or two and keeps its
// samples. A renderer that draws within the pass (software, no GPU) pays for multisampling in
// every frame; when the pass alone takes more than half of the display's frame second after
// second, edges go single-sampled for the rest of the session, so that the frames keep up with
// the display instead of smooth edges moving at half its rate. A slow second or two, such as a
// screen loading, changes nothing.
class SampleBudget {
public:
    // The display's frame, and the samples the pass starts with.
    SampleBudget(double frameMs, int samples);

    // The 3D pass of a frame starting at `nowMs` took `passMs` of wall time. Returns the samples
    // for the next frame.
    int Record(double nowMs, double passMs);
    int Samples() const { return samples; }

    // Seconds in a row whose passes took more than half a frame on average before multisampling
    // is given up.
    static constexpr int kDearSeconds = 3;

private:
    double frameMs;
    int samples;
    double secondStartMs = -1;
    double passSumMs = 0;
    int passes = 0;
    int dearSeconds = 0;
};

}  // namespace Velkar::Engine
