#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render3d/camera_math.h"
#include "engine/render3d/renderer3d.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class RenderTarget;

// A perspective camera at its node, looking down the node's -z. Cameras draw in order of
// `depth`; one that clears only depth draws over those before it (an overlay camera). With a
// target texture it draws into that instead of the screen: a model shown inside the UI.
class Camera3D : public Component {
public:
    VELKAR_CLONE(Camera3D)

    float fieldOfView = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 300.0f;
    int depth = 0;
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Bit n set: draws nodes on layer n.
    uint32_t cullingMask = ~0u;
    // The part of the screen it draws into, as fractions from the bottom-left corner.
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Light and fog of its own instead of the scene's: a model shown in the UI keeps its look
    // whatever the battlefield's weather.
    std::optional<Environment3D> environment;

    // The lens at the node's current world pose (scale ignored).
    CameraLens Lens() const;
    // The camera's rectangle in a screen of `screenSize` (UI units or pixels).
    Viewport ViewportIn(const glm::vec2& screenSize) const;
    // World to screen and back, in the units of `screenSize`, y up; for bars over heads.
    ScreenPoint WorldToScreen(const glm::vec3& world, const glm::vec2& screenSize) const;
    Ray ScreenToRay(const glm::vec2& screen, const glm::vec2& screenSize) const;

    // Draws into a texture of its own of this size (pixels) instead of the screen.
    void SetTargetTexture(int width, int height);
    void ClearTargetTexture() { target.reset(); }
    // Null without one. Rows run bottom-up in its colour texture.
    RenderTarget* TargetTexture() const { return target.get(); }

    // A copy draws into a texture of its own.
    void OnCloned(const CloneMap& map) override;

private:
    std::shared_ptr<RenderTarget> target;
};

// The light, fog and sky of the scene it is in; the render pass takes the first running one.
class SceneEnvironment : public Component {
public:
    VELKAR_CLONE(SceneEnvironment)

    Environment3D environment;
};

}  // namespace Velkar::Engine
