/*
 * Pans its node along y while a press lasts, comparing each frame's touch with the place where the
 * press began.
 */
#include "engine/ui/input/swipe_camera_controller.h"

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"

namespace Velkar::Engine {

void SwipeCameraController::Update() {
    const UiSystem* ui = UiSystem::TryCurrent();
    const Loop* loop = Loop::TryCurrent();
    const std::optional<glm::vec2> touch = ui ? ui->PressPoint() : std::nullopt;
    if (!touch) {
        last.reset();
        return;
    }
    if (!last) {
        startPos = *touch;
        last = touch;
        LogDebug(LogChannel::General, "get button down");
        return;
    }
    // Without a loop `last` stays unchanged, so the movement still counts once there is one.
    if (*touch == *last || !loop) return;
    last = touch;
    LogDebug(LogChannel::General, "move move move");
    const float seconds = static_cast<float>(loop->Time().DeltaMs() / 1000.0);
    glm::vec3 position = GetNode()->LocalPosition();
    // At speed 0.5, a finger 100 units above the start lowers y by 1 in a 0.02 s frame.
    position.y -= (touch->y - startPos.y) * speed * seconds;
    GetNode()->SetLocalPosition(position);
}

}  // namespace Velkar::Engine
