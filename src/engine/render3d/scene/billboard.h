#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

// A picture in the world that always faces the camera: a sprite of an atlas or any texture,
// sized in world units around its node. Glows add their light instead of covering.
class Billboard : public Component {
public:
    VELKAR_CLONE(Billboard)

    Sprite sprite;
    glm::vec2 size{1.0f, 1.0f};
    // The point of the picture that sits on the node, as fractions from its bottom-left.
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 color{1.0f};
    // Multiplies the colour's alpha; effects fade through it.
    float fade = 1.0f;
    bool additive = false;
    // Turns only about the vertical axis, so it stands like a tree instead of leaning back.
    bool upright = false;
    // Drawn over everything instead of hiding behind what stands in front.
    bool onTop = false;
};

}  // namespace Velkar::Engine
