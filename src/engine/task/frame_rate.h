// The frame rate the game asks of the platform, as a phone's runtime takes it: frames a second,
// or the platform's own. The real-time loop paces to it where it is slower than the display.
#pragma once

namespace Velkar::Engine {

inline constexpr int kPlatformFrameRate = -1;

// Below 1 is no rate: the platform's own holds.
void SetTargetFrameRate(int framesPerSecond);
int TargetFrameRate();

}  // namespace Velkar::Engine
