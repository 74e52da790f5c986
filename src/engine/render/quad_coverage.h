// How much of the screen the 2D layer paints: the quads' area that reaches the frame, counted
// in screens. A fill-bound renderer (a phone's GPU, the software renderer) pays for every pixel
// of every quad, so this is what overdraw costs; the benchmarks watch it.
#pragma once

namespace Velkar::Engine {

struct QuadCoverage {
    // The painted area of the quads sent, each cut to the frame and its clip, over the frame's
    // area. Quads that only shape a mask paint nothing and are left out.
    double screens = 0;
    long long quads = 0;
    // The parts drawn on their own, a draw each, of the quads cut around what a later opaque
    // fill paints over.
    long long parts = 0;
};

// What every 2D renderer of this thread has painted since the thread began; the difference of
// two readings is what the frames between them painted.
QuadCoverage QuadCoverageSoFar();

}  // namespace Velkar::Engine
