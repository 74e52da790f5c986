// A developer's test component: one finger pans the object it sits on (a camera) up and down.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace Velkar::Engine {

// Each frame a single touch moves, the object moves along y by -(current y - start y) x speed x
// the frame's seconds, so it glides on while the finger stays away from where it went down.
class SwipeCameraController : public Component {
public:
    VELKAR_CLONE(SwipeCameraController)

    float speed = 0.5f;
    glm::vec2 startPos{0, 0};

protected:
    void Update() override;

private:
    std::optional<glm::vec2> last;
};

}  // namespace Velkar::Engine
