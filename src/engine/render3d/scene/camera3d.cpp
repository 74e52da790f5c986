/*
 * Builds a lens from the camera's fields and its node's pose, anew for each conversion between
 * world and screen, and looks after the texture the camera may own.
 */
#include "engine/render3d/scene/camera3d.h"

#include <glm/geometric.hpp>

#include "engine/render/gl/render_target.h"
#include "engine/scene/node.h"

namespace Velkar::Engine {

CameraLens Camera3D::Lens() const {
    CameraLens lens;
    lens.fieldOfView = fieldOfView;
    lens.nearPlane = nearPlane;
    lens.farPlane = farPlane;
    if (const Node* node = GetNode()) {
        glm::mat4 pose = node->WorldMatrix();
        // A scaled parent must not squash the view.
        for (int axis = 0; axis < 3; ++axis) {
            // A scale of 2 is divided out again; an axis of almost no length is left alone, as
            // dividing would blow it up.
            const float length = glm::length(glm::vec3(pose[axis]));
            if (length > 1e-9f) pose[axis] /= length;
        }
        lens.pose = pose;
    }
    return lens;
}

Viewport Camera3D::ViewportIn(const glm::vec2& screenSize) const {
    // The rectangle holds fractions: an x of 0.5 on a screen 1280 wide gives 640.
    return {glm::vec2(viewportRect.x, viewportRect.y) * screenSize,
            glm::vec2(viewportRect.z, viewportRect.w) * screenSize};
}

ScreenPoint Camera3D::WorldToScreen(const glm::vec3& world, const glm::vec2& screenSize) const {
    return Lens().WorldToScreen(world, ViewportIn(screenSize));
}

Ray Camera3D::ScreenToRay(const glm::vec2& screen, const glm::vec2& screenSize) const {
    return Lens().ScreenToRay(screen, ViewportIn(screenSize));
}

void Camera3D::SetTargetTexture(int width, int height) {
    if (target && target->Size() == glm::ivec2(width, height)) return;
    if (target) {
        target->Resize(width, height);
    } else {
        target = std::make_shared<RenderTarget>(width, height);
    }
}

// Gives the clone a texture of its own; without the reset, SetTargetTexture would find the size
// unchanged and keep the shared one.
void Camera3D::OnCloned(const CloneMap& map) {
    if (!target) return;
    const glm::ivec2 size = target->Size();
    target.reset();
    SetTargetTexture(size.x, size.y);
}

}  // namespace Velkar::Engine
