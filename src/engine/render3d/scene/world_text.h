#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/text/text_layout.h"

namespace Velkar::Engine {

class FontLibrary;
class GlyphAtlas;
class RenderTarget;
class Renderer2D;

// What painting text into a texture needs; the game has one of each.
struct TextPainter {
    const FontLibrary* fonts = nullptr;
    GlyphAtlas* glyphs = nullptr;
    Renderer2D* renderer = nullptr;
};

// Text standing in the world and facing the camera: a name over a figure, a sign. It is set into
// a texture of its own when it changes and shown like a billboard, `height` world units tall.
class WorldText : public Component {
public:
    VELKAR_CLONE(WorldText)

    void SetText(std::string value);
    const std::string& Text() const { return text; }
    // Change the style through here so the texture is set again.
    void SetStyle(const TextStyle& value);
    const TextStyle& Style() const { return style; }

    float height = 0.3f;
    glm::vec2 pivot{0.5f, 0.0f};
    bool upright = false;
    bool onTop = false;
    // Texture pixels per unit of text size: enough to stay sharp close to the camera.
    float resolution = 2.0f;

    // Sets the text into its texture if it changed. Returns false when there is nothing to show.
    bool Paint(const TextPainter& painter);
    const Sprite& Picture() const { return sprite; }
    // World size of the picture.
    glm::vec2 Size() const;

    // A copy sets its own texture.
    void OnCloned(const CloneMap& map) override;

private:
    std::string text;
    TextStyle style;
    bool dirty = true;
    glm::vec2 box{0.0f};
    std::shared_ptr<RenderTarget> target;
    Sprite sprite;
};

}  // namespace Velkar::Engine
