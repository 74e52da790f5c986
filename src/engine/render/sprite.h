// An image to draw: a region of a texture, its size in pixels and the insets that 9-slicing keeps.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace Velkar::Engine {

class Texture;

struct Sprite {
    const Texture* texture = nullptr;
    // u0, v0 at the top-left corner of the image; u1, v1 at the bottom-right.
    glm::vec4 uv{0, 0, 1, 1};
    glm::vec2 size{0, 0};
    // 9-slice insets in pixels: left, bottom, right, top.
    glm::vec4 border{0, 0, 0, 0};
    std::string name;

    bool HasBorder() const { return border != glm::vec4(0); }
    // The whole of `texture`. Render-target colour textures run bottom-up: pass flipped = true.
    static Sprite FromTexture(const Texture& texture, bool flipped = false, std::string name = {});
};

}  // namespace Velkar::Engine
