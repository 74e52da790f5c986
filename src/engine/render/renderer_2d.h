// Draws the 2D layer in batches: images, 9-slices, fills, gradients, rounded panels and glyphs,
// in logical y-up coordinates, in the order they are submitted, clipped by rectangles and masks.
#pragma once

#include "engine/render/rect.h"

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Velkar::Engine {

class Buffer;
class Shader;
class Texture;
class VertexArray;
struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where filling starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 any of the four.
enum class FillOrigin { Bottom, Right, Top, Left };
enum class GradientDirection { Vertical, Horizontal };
// Additive brightens what lies below: glows, sparks and other effects.
enum class BlendMode { Alpha, Additive };

struct ImageStyle {
    glm::vec4 colour{1, 1, 1, 1};
    bool greyed = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool clockwise = true;
    // Logical units per image pixel for 9-slice borders.
    float borderScale = 1;
};

// A rounded rectangle with a gradient fill, an inner rim and a soft drop shadow.
struct PanelStyle {
    // Gradient ends: top and bottom, or left and right when the direction is horizontal.
    glm::vec4 top{1, 1, 1, 1};
    glm::vec4 bottom{1, 1, 1, 1};
    GradientDirection direction = GradientDirection::Vertical;
    float radius = 0;
    float rimWidth = 0;
    glm::vec4 rim{0, 0, 0, 0};
    glm::vec4 shadow{0, 0, 0, 0};
    glm::vec2 shadowOffset{0, -8};
    float shadowBlur = 0;
    bool greyed = false;
};

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

class Renderer2D {
public:
    Renderer2D();
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // Starts a frame that maps (0, 0)..logicalSize onto the bound framebuffer's viewport
    // (0, 0)..pixelSize. Leaves the framebuffer's contents alone; masks need its stencil
    // cleared to 0 (the frame's glClear).
    void Begin(glm::vec2 logicalSize, glm::ivec2 pixelSize);
    // Draws everything submitted since Begin.
    void End();
    // Figures of the last finished frame.
    const RenderStats& Stats() const { return stats; }
    // Pixels per logical unit, for rasterising text crisply.
    float PixelScale() const { return pixelScale; }

    void DrawImage(const Sprite& sprite, const Rect& rect, const ImageStyle& style = {});
    void DrawRect(const Rect& rect, glm::vec4 colour);
    void DrawGradient(const Rect& rect, glm::vec4 from, glm::vec4 to,
                      GradientDirection direction = GradientDirection::Vertical);
    void DrawPanel(const Rect& rect, const PanelStyle& style);
    // One glyph from a glyph page: coverage tinted by `colour`, or a colour glyph (emoji)
    // drawn as it is with `colour`'s alpha.
    void DrawGlyph(const Texture& page, const Rect& rect, glm::vec4 uv, glm::vec4 colour,
                   bool colourGlyph, bool greyed = false);
    // A coverage glyph tinted per corner: top left, top right, bottom left, bottom right.
    void DrawGlyph(const Texture& page, const Rect& rect, glm::vec4 uv,
                   const std::array<glm::vec4, 4>& corners, bool greyed = false);

    // Blending for draws submitted after it, until changed; Begin resets it to Alpha.
    void SetBlend(BlendMode mode);

    // Affine transform applied to every position submitted after it (rotation, scale).
    void SetTransform(const glm::mat3& transform);
    void ResetTransform();

    // Rectangular clipping in logical units, nested by intersection.
    void PushClip(const Rect& rect);
    void PopClip();
    // Stencil masks, nested: draws between PushMask and EndMaskShape form the mask's shape (their
    // opaque parts); later draws show only inside it, until PopMask.
    void PushMask();
    void EndMaskShape();
    void PopMask();

private:
    struct Vertex;
    struct Segment;
    enum class StencilMode : std::uint8_t;

    void Quad(const Rect& rect, glm::vec4 uv, glm::vec4 colour, glm::vec4 colourBottom,
              bool horizontalGradient, std::uint8_t mode, std::uint8_t flags, glm::vec4 shape = {},
              glm::vec4 rim = {});
    // Colours by vertex: bottom left, bottom right, top right, top left.
    void Quad(const Rect& rect, glm::vec4 uv, const std::array<glm::u8vec4, 4>& colours,
              std::uint8_t mode, std::uint8_t flags, glm::vec4 shape, glm::vec4 rim);
    void UseTextures(const Texture* image, const Texture* glyphs);
    void NewSegment();
    void ApplyClip(const Rect* clip) const;

    std::unique_ptr<Shader> shader;
    std::unique_ptr<VertexArray> vertexArray;
    std::unique_ptr<Buffer> vertexBuffer;
    std::unique_ptr<Buffer> indexBuffer;
    std::unique_ptr<Texture> white;

    std::vector<Vertex> vertices;
    std::vector<Segment> segments;
    std::vector<Rect> clips;
    // The vertices of each open mask's shape, replayed to erase it on PopMask.
    std::vector<std::vector<Vertex>> maskShapes;
    std::vector<std::vector<Segment>> maskSegments;
    int maskDepth = 0;
    BlendMode blend = BlendMode::Alpha;
    bool writingMask = false;

    glm::mat3 transform{1};
    bool identityTransform = true;
    glm::vec2 logicalSize{1, 1};
    glm::ivec2 pixelSize{1, 1};
    float pixelScale = 1;
    bool inFrame = false;
    RenderStats stats;
    RenderStats counting;
};

}  // namespace Velkar::Engine
