/*
 * Turns a root node about its vertical axis from pointer drags and lets it spin on after the
 * release. A drag step turns horizontal pixels into a speed and moves the angle by it. Ending the
 * drag hands that last speed to Spin, which Update calls with the frame time until it has decayed
 * to zero. Every angle change goes through ChangeRoot3DAngle.
 */
#include "widgets/controls/drag_accelerator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar {

namespace {
constexpr float kRestSpeed = 1e-3f;
}

void DragAccelerator::ChangeRoot3DAngle(float angle) {
    // The callback runs before the angle is stored, so CurrentAngle() still gives the previous
    // angle inside it.
    if (onDragValue) onDragValue(angle);
    if (rootRotateTransform) rootRotateTransform->SetLocalEulerDegrees({0, angle, 0});
    currentRotateAngle = angle;
}

void DragAccelerator::ForceAngle(float angle) {
    isFreeRotating = false;
    currentRotateSpeed = 0;
    ChangeRoot3DAngle(angle);
}

void DragAccelerator::OnBeginDrag3DView(glm::vec2 position) {
    isFreeRotating = false;
    previousDragPos = position;
}

void DragAccelerator::OnDrag3DView(glm::vec2 position) {
    const float speed = (position.x - previousDragPos.x) * dragUnit * static_cast<float>(flip);
    // With dragUnit 0.2 and flip 1, 10 pixels to the right give speed 2 and lower the angle by 2;
    // 200 pixels would give 40 and are held at 30.
    currentRotateSpeed = std::clamp(speed, -maxRotateSpeed, maxRotateSpeed);
    ChangeRoot3DAngle(currentRotateAngle - currentRotateSpeed);
    previousDragPos = position;
}

void DragAccelerator::OnEndDrag3DView() {
    previousDragPos = {0, 0};
    isFreeRotating = true;
}

void DragAccelerator::Spin(float deltaSeconds) {
    if (!isFreeRotating) return;
    ChangeRoot3DAngle(currentRotateAngle - currentRotateSpeed);
    const float step = speedAccelerate * deltaSeconds;
    // Each branch stops at zero, so a large frame step cannot turn the spin round.
    if (currentRotateSpeed > 0)
        currentRotateSpeed = std::max(0.0f, currentRotateSpeed - step);
    else
        currentRotateSpeed = std::min(0.0f, currentRotateSpeed + step);
    if (std::abs(currentRotateSpeed) < kRestSpeed) {
        isFreeRotating = false;
        currentRotateSpeed = 0;
    }
}

void DragAccelerator::Update() {
    Spin(static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0));
}

}  // namespace Velkar
