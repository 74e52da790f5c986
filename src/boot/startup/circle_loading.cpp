#include "boot/startup/circle_loading.h"

#include <cmath>

#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar {

void CircleLoading::OnEnable() {
    // Each showing starts the turn afresh from the image's rest position.
    angle = 0;
    imgCircle->SetLocalEulerDegrees({0, 0, 0});
}

void CircleLoading::Update() {
    const double seconds = Engine::Loop::Current().Time().DeltaMs() / 1000.0;
    // Kept within one turn so that a long wait loses no precision.
    angle = static_cast<float>(std::fmod(angle - kDegreesPerSecond * seconds, 360.0));
    imgCircle->SetLocalEulerDegrees({0, 0, angle});
}

}  // namespace Velkar
