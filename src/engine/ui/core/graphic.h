// Something a UI node draws into its rectangle: the base of images, panels and labels.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/rect.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class FontLibrary;
class GlyphAtlas;
class Renderer2D;
class UiSystem;

// What a graphic needs while it draws: the renderer, the glyphs, and the transparency and
// greying its ancestors pass down.
struct UiDrawContext {
    Renderer2D& renderer;
    GlyphAtlas* glyphs = nullptr;
    UiSystem* ui = nullptr;
    float alpha = 1;
    bool greyed = false;
    // The rotation of the nodes above (spinners, tilted badges), about their pivots.
    glm::mat3 transform{1};
    bool transformed = false;
};

// One graphic a node. It draws in its node's rectangle in draw order (parents before children,
// siblings in order) and, as a raycast target, is what the pointer hits.
class Graphic : public Component {
public:
    // Tint and transparency.
    glm::vec4 colour{1, 1, 1, 1};
    // Takes the pointer; an invisible graphic that does is a click shield.
    bool raycastTarget = true;
    bool greyed = false;

    // Draws into `rect` (canvas units, before the node's scale, which the renderer applies).
    virtual void Draw(const UiDrawContext& context, const Rect& rect) = 0;

    // Layouts ask a graphic with a natural size (a text, a picture) how large it wants to be;
    // `width` is the width it will get, for wrapped text (0 = unbounded).
    virtual bool HasNaturalSize() const { return false; }
    virtual glm::vec2 NaturalSize(float width) const { return {0, 0}; }
    // The least it can take; a layout short of room squeezes it no further.
    virtual glm::vec2 MinimumSize(float width) const { return {0, 0}; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Graphic;
}  // namespace Velkar
