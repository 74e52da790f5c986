#include "engine/render/renderer_2d.h"

#include "engine/render/quad_coverage.h"

#include "engine/render/gl/buffer.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/shader.h"
#include "engine/render/gl/texture.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace Velkar::Engine {
namespace {

// How each quad's fragments are coloured.
enum Mode : std::uint8_t {
    modeImage = 0,
    modeGlyph = 1,
    modeRoundedBox = 2,
    modeShadow = 3,
    modeRadialImage = 4,
};
constexpr std::uint8_t flagGreyed = 1;

// Room around a rounded box for its anti-aliased edge.
constexpr float edgeMargin = 2;

// What this thread's renderers have painted, for QuadCoverageSoFar.
thread_local QuadCoverage painted;

constexpr std::string_view vertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aRim;
layout(location = 6) in vec4 aMode;
uniform vec2 uLogicalSize;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
out vec4 vShape;
out vec4 vRim;
flat out ivec2 vMode;
void main() {
    vUv = aUv;
    vColour = aColour;
    vLocal = aLocal;
    vShape = aShape;
    vRim = aRim;
    vMode = ivec2(aMode.xy + 0.5);
    gl_Position = vec4(aPosition / uLogicalSize * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr std::string_view fragmentSource = R"(
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
in vec4 vShape;
in vec4 vRim;
flat in ivec2 vMode;
uniform sampler2D uImage;
uniform sampler2D uGlyphs;
out vec4 fragColour;

// Signed distance to a box of half size `halfSize` with corners rounded by `radius`.
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    radius = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec4 c;
    if (vMode.x == 0) {
        c = texture(uImage, vUv) * vColour;
    } else if (vMode.x == 1) {
        c = texture(uGlyphs, vUv) * vColour;
    } else if (vMode.x == 2) {
        float d = RoundedBox(vLocal, vShape.xy, vShape.z);
        float aa = max(fwidth(d), 1e-4);
        c = vColour;
        if (vShape.w > 0.0) {
            float rim = clamp(0.5 + (d + vShape.w) / aa, 0.0, 1.0);
            c = mix(c, vRim, rim * vRim.a);
            c.a = max(c.a, vColour.a);
        }
        c.a *= clamp(0.5 - d / aa, 0.0, 1.0);
    } else if (vMode.x == 3) {
        float blur = max(vShape.w, 1.0);
        float d = RoundedBox(vLocal, vShape.xy, vShape.z);
        c = vColour;
        c.a *= 1.0 - smoothstep(-blur, blur, d);
    } else {
        const float turn = 6.28318530718;
        float angle = mod((atan(vLocal.x, vLocal.y) - vShape.y) * vShape.z, turn);
        if (angle > vShape.x * turn) discard;
        c = texture(uImage, vUv) * vColour;
    }
    if ((vMode.y & 1) != 0) {
        float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = vec3(grey * 0.8);
    }
    // Fully clear fragments are dropped, so that only a mask shape's visible parts mark the
    // stencil.
    if (c.a < 0.004) discard;
    fragColour = c;
})";

glm::u8vec4 ToBytes(glm::vec4 colour) {
    const glm::vec4 clamped = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(clamped);
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Top:
            return 0;
        case FillOrigin::Right:
            return glm::half_pi<float>();
        case FillOrigin::Bottom:
            return glm::pi<float>();
        case FillOrigin::Left:
            return glm::three_over_two_pi<float>();
    }
    return 0;
}

// The part of a rounded box of `radius` that is opaque where its fill is: inside the corners'
// arcs, and a pixel short of the edge, whose anti-aliasing fades over at most two pixels about
// it (the gradient's width on a corner's diagonal).
Rect InsideRoundedBox(const Rect& box, float radius, float pixel) {
    radius = std::clamp(radius, 0.0f, std::min(box.width, box.height) * 0.5f);
    const Rect inside = box.Inset(radius * (1 - glm::one_over_root_two<float>()) + pixel);
    return inside.Empty() ? Rect{} : inside;
}

// A rectangle of whole pixels, y up: left and bottom inside, right and top outside.
struct PixelBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool Empty() const { return right <= left || top <= bottom; }
    long long Area() const {
        return Empty() ? 0 : static_cast<long long>(right - left) * (top - bottom);
    }
    PixelBox Intersect(const PixelBox& other) const {
        return {std::max(left, other.left), std::max(bottom, other.bottom),
                std::min(right, other.right), std::min(top, other.top)};
    }
    bool operator==(const PixelBox&) const = default;
};

// The pixels a rectangle in logical units reaches into, as a scissor of it lets through.
PixelBox Reached(const Rect& rect, glm::vec2 scale) {
    return {static_cast<int>(std::floor(rect.x * scale.x)),
            static_cast<int>(std::floor(rect.y * scale.y)),
            static_cast<int>(std::ceil(rect.Right() * scale.x)),
            static_cast<int>(std::ceil(rect.Top() * scale.y))};
}

// The pixels that lie wholly inside a rectangle in logical units.
PixelBox WhollyInside(const Rect& rect, glm::vec2 scale) {
    return {static_cast<int>(std::ceil(rect.x * scale.x)),
            static_cast<int>(std::ceil(rect.y * scale.y)),
            static_cast<int>(std::floor(rect.Right() * scale.x)),
            static_cast<int>(std::floor(rect.Top() * scale.y))};
}

// A part of a quad drawn on its own under a scissor: the quad keeps its corners, so every pixel
// it still paints comes out as it would have, and the pixels a later opaque fill paints over
// are left out.
struct QuadPart {
    int quad = 0;
    PixelBox scissor;
};

// This thread's parts of the frame being ended, in order of their quads.
thread_local std::vector<QuadPart> cutParts;

}  // namespace

enum class Renderer2D::StencilMode : std::uint8_t { Off, Test, Write, Erase };

struct Renderer2D::Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 colour;
    glm::vec2 local;
    glm::vec4 shape;
    glm::u8vec4 rim;
    glm::u8vec4 mode;
};

struct Renderer2D::Segment {
    const Texture* image = nullptr;
    const Texture* glyphs = nullptr;
    bool clipped = false;
    Rect clip;
    StencilMode stencil = StencilMode::Off;
    int stencilRef = 0;
    BlendMode blend = BlendMode::Alpha;
    int firstQuad = 0;
    int quadCount = 0;
};

Renderer2D::Renderer2D()
    : shader(std::make_unique<Shader>("2d", vertexSource, fragmentSource)),
      vertexArray(std::make_unique<VertexArray>()),
      vertexBuffer(std::make_unique<Buffer>(BufferKind::Vertex, BufferUsage::Stream)),
      indexBuffer(std::make_unique<Buffer>(BufferKind::Index, BufferUsage::Static)),
      white(std::make_unique<Texture>(Image(1, 1, {255, 255, 255, 255}))) {
    vertexArray->Bind();
    vertexBuffer->Bind();
    constexpr size_t stride = sizeof(Vertex);
    vertexArray->Attribute(0, 2, AttributeType::Float, stride, offsetof(Vertex, position));
    vertexArray->Attribute(1, 2, AttributeType::Float, stride, offsetof(Vertex, uv));
    vertexArray->Attribute(2, 4, AttributeType::UnsignedByteNormalized, stride,
                           offsetof(Vertex, colour));
    vertexArray->Attribute(3, 2, AttributeType::Float, stride, offsetof(Vertex, local));
    vertexArray->Attribute(4, 4, AttributeType::Float, stride, offsetof(Vertex, shape));
    vertexArray->Attribute(5, 4, AttributeType::UnsignedByteNormalized, stride,
                           offsetof(Vertex, rim));
    vertexArray->Attribute(6, 4, AttributeType::UnsignedByte, stride, offsetof(Vertex, mode));
    indexBuffer->Bind();
    VertexArray::Unbind();
    shader->Use();
    shader->Set("uImage", 0);
    shader->Set("uGlyphs", 1);
    vertices.reserve(4096);
    segments.reserve(64);
    CheckGl("starting the 2D renderer");
}

Renderer2D::~Renderer2D() = default;

void Renderer2D::Begin(glm::vec2 logical, glm::ivec2 pixels) {
    logicalSize = glm::max(logical, glm::vec2(1));
    pixelSize = glm::max(pixels, glm::ivec2(1));
    pixelScale = static_cast<float>(pixelSize.y) / logicalSize.y;
    vertices.clear();
    segments.clear();
    clips.clear();
    maskDepth = 0;
    writingMask = false;
    blend = BlendMode::Alpha;
    ResetTransform();
    counting = {};
    inFrame = true;
    NewSegment();
}

void Renderer2D::NewSegment() {
    if (!segments.empty() && segments.back().quadCount == 0) segments.pop_back();
    Segment segment;
    segment.firstQuad = static_cast<int>(vertices.size() / 4);
    segment.blend = blend;
    segment.clipped = !clips.empty();
    if (segment.clipped) segment.clip = clips.back();
    if (writingMask) {
        segment.stencil = StencilMode::Write;
        segment.stencilRef = maskDepth;
    } else if (maskDepth > 0) {
        segment.stencil = StencilMode::Test;
        segment.stencilRef = maskDepth;
    }
    segments.push_back(segment);
}

void Renderer2D::UseTextures(const Texture* image, const Texture* glyphs) {
    if (!inFrame) return;
    Segment* current = &segments.back();
    const bool imageClash = image && current->image && current->image != image;
    const bool glyphClash = glyphs && current->glyphs && current->glyphs != glyphs;
    if (imageClash || glyphClash) {
        NewSegment();
        current = &segments.back();
    }
    if (image) current->image = image;
    if (glyphs) current->glyphs = glyphs;
}

void Renderer2D::Quad(const Rect& rect, glm::vec4 uv, glm::vec4 colour, glm::vec4 colourEnd,
                      bool horizontalGradient, std::uint8_t mode, std::uint8_t flags,
                      glm::vec4 shape, glm::vec4 rim) {
    const glm::u8vec4 start = ToBytes(colour);
    const glm::u8vec4 end = ToBytes(colourEnd);
    // Vertical gradients run top (colour) to bottom (colourEnd); horizontal ones left to right.
    Quad(rect, uv,
         horizontalGradient ? std::array{start, end, end, start}
                            : std::array{end, end, start, start},
         mode, flags, shape, rim);
}

void Renderer2D::Quad(const Rect& rect, glm::vec4 uv, const std::array<glm::u8vec4, 4>& colours,
                      std::uint8_t mode, std::uint8_t flags, glm::vec4 shape, glm::vec4 rim) {
    // Drawing outside Begin/End has nowhere to go.
    if (!inFrame) return;
    const glm::vec2 corners[4] = {
        {rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Top()}, {rect.x, rect.Top()}};
    const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    glm::vec2 positions[4];
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (int i = 0; i < 4; ++i) {
        positions[i] =
            identityTransform ? corners[i] : glm::vec2(transform * glm::vec3(corners[i], 1));
        low = glm::min(low, positions[i]);
        high = glm::max(high, positions[i]);
    }
    // What would reach no pixel is not sent: a quad wholly outside the frame or the clip, or
    // one wholly clear (the shader drops clear fragments, a mask's shape's too).
    Rect shown = Rect{low.x, low.y, high.x - low.x, high.y - low.y}.Intersect(
        {0, 0, logicalSize.x, logicalSize.y});
    if (!clips.empty()) shown = shown.Intersect(clips.back());
    if (shown.Empty()) return;
    const bool clear =
        std::all_of(colours.begin(), colours.end(), [](glm::u8vec4 c) { return c.a == 0; }) &&
        (mode != modeRoundedBox || ToBytes(rim).a == 0);
    if (clear) return;
    const glm::vec2 centre = rect.Centre();
    const glm::u8vec4 rimBytes = ToBytes(rim);
    const glm::u8vec4 modeBytes(mode, flags, 0, 0);
    for (int i = 0; i < 4; ++i) {
        vertices.push_back(
            {positions[i], uvs[i], colours[i], corners[i] - centre, shape, rimBytes, modeBytes});
    }
    segments.back().quadCount += 1;
    counting.quads += 1;
    if (writingMask) {
        const Segment& current = segments.back();
        auto& maskVertices = maskShapes[maskDepth - 1];
        auto& parts = maskSegments[maskDepth - 1];
        if (parts.empty() || parts.back().image != current.image ||
            parts.back().glyphs != current.glyphs) {
            Segment part;
            part.image = current.image;
            part.glyphs = current.glyphs;
            parts.push_back(part);
        }
        parts.back().quadCount += 1;
        maskVertices.insert(maskVertices.end(), vertices.end() - 4, vertices.end());
    }
}

void Renderer2D::DrawImage(const Sprite& sprite, const Rect& rect, const ImageStyle& style) {
    if (!sprite.texture || rect.Empty() || style.colour.a <= 0) return;
    UseTextures(sprite.texture, nullptr);
    const std::uint8_t flags = style.greyed ? flagGreyed : 0;
    const glm::vec4 uv = sprite.uv;
    const glm::vec4 colour = style.colour;

    if (style.type == ImageType::Sliced && sprite.HasBorder()) {
        glm::vec4 border = sprite.border * style.borderScale;  // left, bottom, right, top
        const float across = border.x + border.z;
        const float down = border.y + border.w;
        if (across > rect.width) {
            border.x *= rect.width / across;
            border.z *= rect.width / across;
        }
        if (down > rect.height) {
            border.y *= rect.height / down;
            border.w *= rect.height / down;
        }
        const glm::vec2 uvPerPixel = glm::vec2(uv.z - uv.x, uv.w - uv.y) / sprite.size;
        const float xs[4] = {rect.x, rect.x + border.x, rect.Right() - border.z, rect.Right()};
        const float us[4] = {uv.x, uv.x + sprite.border.x * uvPerPixel.x,
                             uv.z - sprite.border.z * uvPerPixel.x, uv.z};
        const float ys[4] = {rect.y, rect.y + border.y, rect.Top() - border.w, rect.Top()};
        const float vs[4] = {uv.w, uv.w - sprite.border.y * uvPerPixel.y,
                             uv.y + sprite.border.w * uvPerPixel.y, uv.y};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column],
                                ys[row + 1] - ys[row]};
                if (cell.Empty()) continue;
                Quad(cell, {us[column], vs[row + 1], us[column + 1], vs[row]}, colour, colour,
                     false, modeImage, flags);
            }
        }
        return;
    }

    if (style.type == ImageType::Filled && style.fillAmount < 1) {
        const float amount = std::max(style.fillAmount, 0.0f);
        if (amount <= 0) return;
        Rect part = rect;
        glm::vec4 partUv = uv;
        switch (style.fillMethod) {
            case FillMethod::Horizontal:
                part.width = rect.width * amount;
                if (style.fillOrigin == FillOrigin::Right) {
                    part.x = rect.Right() - part.width;
                    partUv.x = uv.z - (uv.z - uv.x) * amount;
                } else {
                    partUv.z = uv.x + (uv.z - uv.x) * amount;
                }
                break;
            case FillMethod::Vertical:
                part.height = rect.height * amount;
                if (style.fillOrigin == FillOrigin::Top) {
                    part.y = rect.Top() - part.height;
                    partUv.w = uv.y + (uv.w - uv.y) * amount;
                } else {
                    partUv.y = uv.w + (uv.y - uv.w) * amount;
                }
                break;
            case FillMethod::Radial360:
                Quad(rect, uv, colour, colour, false, modeRadialImage, flags,
                     {amount, StartAngle(style.fillOrigin), style.clockwise ? 1.0f : -1.0f, 0});
                return;
        }
        Quad(part, partUv, colour, colour, false, modeImage, flags);
        return;
    }
    Quad(rect, uv, colour, colour, false, modeImage, flags);
}

void Renderer2D::DrawRect(const Rect& rect, glm::vec4 colour) {
    DrawGradient(rect, colour, colour);
}

void Renderer2D::DrawGradient(const Rect& rect, glm::vec4 from, glm::vec4 to,
                              GradientDirection direction) {
    if (rect.Empty() || (from.a <= 0 && to.a <= 0)) return;
    const glm::vec2 half = rect.Size() * 0.5f;
    Quad(rect, {}, from, to, direction == GradientDirection::Horizontal, modeRoundedBox, 0,
         {half.x + edgeMargin, half.y + edgeMargin, 0, 0});
}

void Renderer2D::DrawPanel(const Rect& rect, const PanelStyle& style) {
    if (rect.Empty()) return;
    const std::uint8_t flags = style.greyed ? flagGreyed : 0;
    const glm::vec2 half = rect.Size() * 0.5f;
    if (style.shadow.a > 0) {
        const float blur = std::max(style.shadowBlur, 1.0f);
        const Rect area = Rect{rect.x + style.shadowOffset.x, rect.y + style.shadowOffset.y,
                               rect.width, rect.height}
                              .Inset(-(blur + edgeMargin));
        Quad(area, {}, style.shadow, style.shadow, false, modeShadow, flags,
             {half.x, half.y, style.radius, blur});
    }
    Quad(rect.Inset(-edgeMargin), {}, style.top, style.bottom,
         style.direction == GradientDirection::Horizontal, modeRoundedBox, flags,
         {half.x, half.y, style.radius, style.rimWidth}, style.rim);
}

void Renderer2D::DrawGlyph(const Texture& page, const Rect& rect, glm::vec4 uv, glm::vec4 colour,
                           bool colourGlyph, bool greyed) {
    if (rect.Empty() || colour.a <= 0) return;
    UseTextures(nullptr, &page);
    const glm::vec4 tint = colourGlyph ? glm::vec4(1, 1, 1, colour.a) : colour;
    Quad(rect, uv, tint, tint, false, modeGlyph, greyed ? flagGreyed : 0);
}

void Renderer2D::DrawGlyph(const Texture& page, const Rect& rect, glm::vec4 uv,
                           const std::array<glm::vec4, 4>& corners, bool greyed) {
    if (rect.Empty()) return;
    if (std::all_of(corners.begin(), corners.end(), [](glm::vec4 c) { return c.a <= 0; })) return;
    UseTextures(nullptr, &page);
    const auto& [topLeft, topRight, bottomLeft, bottomRight] = corners;
    Quad(rect, uv, {ToBytes(bottomLeft), ToBytes(bottomRight), ToBytes(topRight), ToBytes(topLeft)},
         modeGlyph, greyed ? flagGreyed : 0, {}, {});
}

void Renderer2D::SetBlend(BlendMode mode) {
    if (!inFrame || mode == blend) return;
    blend = mode;
    NewSegment();
}

void Renderer2D::SetTransform(const glm::mat3& matrix) {
    transform = matrix;
    identityTransform = matrix == glm::mat3(1);
}

void Renderer2D::ResetTransform() {
    SetTransform(glm::mat3(1));
}

void Renderer2D::PushClip(const Rect& rect) {
    if (!inFrame) return;
    clips.push_back(clips.empty() ? rect : clips.back().Intersect(rect));
    NewSegment();
}

void Renderer2D::PopClip() {
    if (!inFrame || clips.empty()) return;
    clips.pop_back();
    NewSegment();
}

void Renderer2D::PushMask() {
    if (!inFrame) return;
    maskDepth += 1;
    if (static_cast<int>(maskShapes.size()) < maskDepth) {
        maskShapes.resize(maskDepth);
        maskSegments.resize(maskDepth);
    }
    maskShapes[maskDepth - 1].clear();
    maskSegments[maskDepth - 1].clear();
    writingMask = true;
    NewSegment();
}

void Renderer2D::EndMaskShape() {
    if (!inFrame || !writingMask) return;
    writingMask = false;
    NewSegment();
}

void Renderer2D::PopMask() {
    if (!inFrame || maskDepth == 0) return;
    writingMask = false;
    // Replay the shape with a decrementing stencil so the level below is exactly restored.
    const std::vector<Vertex>& shape = maskShapes[maskDepth - 1];
    int next = 0;
    for (const Segment& part : maskSegments[maskDepth - 1]) {
        NewSegment();
        Segment& segment = segments.back();
        segment.image = part.image;
        segment.glyphs = part.glyphs;
        segment.stencil = StencilMode::Erase;
        segment.stencilRef = maskDepth;
        vertices.insert(vertices.end(), shape.begin() + next * 4,
                        shape.begin() + (next + part.quadCount) * 4);
        segment.quadCount = part.quadCount;
        next += part.quadCount;
    }
    maskDepth -= 1;
    NewSegment();
}

void Renderer2D::ApplyClip(const Rect* clip) const {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelBox box = Reached(*clip, glm::vec2(pixelSize) / logicalSize);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.left, box.bottom, std::max(0, box.right - box.left),
              std::max(0, box.top - box.bottom));
}

QuadCoverage QuadCoverageSoFar() {
    return painted;
}

namespace {

// A later opaque quad hides what lies wholly under it. The largest of them are kept to test the
// quads below against: enough for the screens and panels that cover others, few enough that the
// test costs little beside what it saves a fill-bound GPU.
constexpr std::size_t kMostCovers = 16;
constexpr double kLeastCoverShare = 1.0 / 64;

// The box a quad's corners span, in logical units.
template <class Vertex>
Rect QuadBounds(const Vertex* corners) {
    glm::vec2 low = corners[0].position;
    glm::vec2 high = low;
    for (int i = 1; i < 4; ++i) {
        low = glm::min(low, corners[i].position);
        high = glm::max(high, corners[i].position);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Holds(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.Right() >= inner.Right() &&
           outer.Top() >= inner.Top();
}

// Where a quad paints every pixel opaquely, whatever lies below: a fill (a rect, a gradient, a
// panel) opaque at every corner and square to the frame, short of its rounded corners and its
// anti-aliased edge. Empty for glyphs, images, shadows and all that lets something through.
template <class Vertex>
Rect OpaqueInterior(const Vertex* corners, const Rect& bounds, glm::vec2 unitsPerPixel) {
    if (corners[0].mode.x != modeRoundedBox) return {};
    for (int i = 0; i < 4; ++i) {
        if (corners[i].colour.a != 255) return {};
    }
    // Corners run bottom left, bottom right, top right, top left.
    const glm::vec2 low = corners[0].position;
    const glm::vec2 high = corners[2].position;
    const bool square = corners[1].position.y == low.y && corners[1].position.x == high.x &&
                        corners[3].position.x == low.x && corners[3].position.y == high.y;
    if (!square || high.x <= low.x || high.y <= low.y) return {};
    // The box's shape is in the quad's own units, which a scale may stretch on the way.
    const glm::vec2 localLow = corners[0].local;
    const glm::vec2 localHigh = corners[2].local;
    if (localHigh.x <= localLow.x || localHigh.y <= localLow.y) return {};
    const glm::vec2 scale = (high - low) / (localHigh - localLow);
    const glm::vec4 shape = corners[0].shape;
    const glm::vec2 half(shape.x, shape.y);
    const glm::vec2 pixel = unitsPerPixel / scale;
    const Rect inside = InsideRoundedBox({-half.x, -half.y, 2 * half.x, 2 * half.y}, shape.z,
                                         std::max(pixel.x, pixel.y));
    if (inside.Empty()) return {};
    const glm::vec2 from = low + (inside.Min() - localLow) * scale;
    const glm::vec2 to = low + (inside.Max() - localLow) * scale;
    return Rect{from.x, from.y, to.x - from.x, to.y - from.y}.Intersect(bounds);
}

// Where a later opaque fill paints over at least this share of the frame's pixels of a quad,
// those pixels may be cut out of it: the rest is drawn in parts, a scissor each.
constexpr double kLeastCutShare = 1.0 / 1000;
// A part costs a draw, about 7 microseconds of the main thread under the software renderer. The
// cuts that save the most pixels a part are made, up to this many parts a frame: at home the
// header's and the tab bar's shadows, the big panels' and the round buttons' save a fifth of
// the frame's painting for 0.2 ms; cutting every overlap would save a little more for 1.3 ms.
constexpr std::size_t kMostCutParts = 32;
// The fills just after a quad, whatever their size: a panel's own shadow lies under it.
constexpr std::size_t kNearCovers = 4;
// How many times a part is cut again by another fill.
constexpr int kMostCutDepth = 3;

struct Cover {
    Rect area;
    PixelBox pixels;
};

// Splits `box` into the parts that no fill of `covers` paints over, leaving a fill's pixels out
// only where they are at least `leastCut`.
void CutAround(const PixelBox& box, std::span<const Cover* const> covers, long long leastCut,
               int depth, int quad, std::vector<QuadPart>& out) {
    const Cover* best = nullptr;
    long long bestArea = leastCut - 1;
    for (const Cover* cover : covers) {
        const long long area = box.Intersect(cover->pixels).Area();
        if (area > bestArea) {
            best = cover;
            bestArea = area;
        }
    }
    if (!best || depth == 0) {
        out.push_back({quad, box});
        return;
    }
    const PixelBox hole = box.Intersect(best->pixels);
    // Below and above the hole across the whole box, and beside it.
    const PixelBox around[4] = {{box.left, box.bottom, box.right, hole.bottom},
                                {box.left, hole.top, box.right, box.top},
                                {box.left, hole.bottom, hole.left, hole.top},
                                {hole.right, hole.bottom, box.right, hole.top}};
    for (const PixelBox& part : around) {
        if (!part.Empty()) CutAround(part, covers, leastCut, depth - 1, quad, out);
    }
}

// Leaves out what a later opaque quad hides: a fill-bound GPU pays for every pixel of it, and
// none would show. A quad hidden wholly is not sent; one hidden in good part is drawn in parts
// around what hides it (in `cuts`, by quad). Returns how many quads it left out.
template <class Vertices, class Segments>
int DropHidden(Vertices& vertices, Segments& segments, glm::vec2 logicalSize, glm::ivec2 pixelSize,
               std::vector<QuadPart>& cuts) {
    using Stencil = decltype(segments.front().stencil);
    cuts.clear();
    const Rect frame{0, 0, logicalSize.x, logicalSize.y};
    const glm::vec2 unitsPerPixel = logicalSize / glm::vec2(pixelSize);
    const glm::vec2 scale = glm::vec2(pixelSize) / logicalSize;
    const float pixel = std::max(unitsPerPixel.x, unitsPerPixel.y);
    const PixelBox framePixels{0, 0, pixelSize.x, pixelSize.y};
    std::array<Cover, kMostCovers> covers;
    std::size_t coverCount = 0;
    std::array<Cover, kNearCovers> near;
    std::size_t nearCount = 0;
    std::size_t nearNext = 0;
    const double leastCover = kLeastCoverShare * frame.width * frame.height;
    const auto leastCut =
        static_cast<long long>(std::ceil(kLeastCutShare * static_cast<double>(framePixels.Area())));
    std::array<const Cover*, kMostCovers + kNearCovers> candidates;
    // Each quad's parts, and what cutting it would save.
    struct CutOffered {
        std::size_t first;
        std::size_t parts;
        long long saved;
    };
    thread_local std::vector<QuadPart> offered;
    thread_local std::vector<CutOffered> cutsOffered;
    offered.clear();
    cutsOffered.clear();
    int dropped = 0;
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
        // A mask's shape and its erasing mark the stencil, which what follows relies on.
        if (segment->stencil == Stencil::Write || segment->stencil == Stencil::Erase) continue;
        // A scissor may take in a part of a pixel more than its clip, or one less.
        const Rect widerClip = segment->clip.Inset(-pixel);
        const Rect narrowerClip = segment->clip.Inset(pixel);
        const PixelBox scissor =
            segment->clipped ? Reached(segment->clip, scale).Intersect(framePixels) : framePixels;
        const bool canCover =
            segment->stencil == Stencil::Off && segment->blend == BlendMode::Alpha;
        for (int quad = segment->firstQuad + segment->quadCount - 1; quad >= segment->firstQuad;
             --quad) {
            auto* corners = &vertices[static_cast<std::size_t>(quad) * 4];
            const Rect bounds = QuadBounds(corners);
            Rect reach = bounds.Intersect(frame);
            if (segment->clipped) reach = reach.Intersect(widerClip);
            const auto holds = [&](const Cover& cover) { return Holds(cover.area, reach); };
            const bool hidden = !reach.Empty() &&
                                (std::any_of(covers.begin(), covers.begin() + coverCount, holds) ||
                                 std::any_of(near.begin(), near.begin() + nearCount, holds));
            if (hidden) {
                corners[0].mode.z = 1;
                ++dropped;
                continue;
            }
            if (!reach.Empty()) {
                const PixelBox box = Reached(bounds, scale).Intersect(scissor);
                std::size_t count = 0;
                for (std::size_t i = 0; i < coverCount; ++i) candidates[count++] = &covers[i];
                for (std::size_t i = 0; i < nearCount; ++i) candidates[count++] = &near[i];
                const std::size_t first = offered.size();
                CutAround(box, std::span(candidates.data(), count), leastCut, kMostCutDepth, quad,
                          offered);
                long long remaining = 0;
                for (std::size_t i = first; i < offered.size(); ++i) {
                    remaining += offered[i].scissor.Area();
                }
                if (offered.size() == first + 1 && offered.back().scissor == box) {
                    offered.pop_back();
                } else {
                    cutsOffered.push_back({first, offered.size() - first, box.Area() - remaining});
                }
            }
            if (!canCover) continue;
            Rect area = OpaqueInterior(corners, bounds, unitsPerPixel).Intersect(frame);
            if (segment->clipped) area = area.Intersect(narrowerClip);
            const Cover cover{area, WhollyInside(area, scale)};
            if (cover.pixels.Area() >= leastCut) {
                near[nearNext] = cover;
                nearNext = (nearNext + 1) % kNearCovers;
                nearCount = std::max(nearCount, nearNext == 0 ? kNearCovers : nearNext);
            }
            const double size = static_cast<double>(area.width) * area.height;
            if (size < leastCover) continue;
            if (coverCount < kMostCovers) {
                covers[coverCount++] = cover;
                continue;
            }
            const auto smallest =
                std::min_element(covers.begin(), covers.end(), [](const Cover& a, const Cover& b) {
                    return a.area.width * a.area.height < b.area.width * b.area.height;
                });
            if (smallest->area.width * smallest->area.height < size) *smallest = cover;
        }
    }
    // The cuts that save the most pixels a part, within the frame's parts; then by quad, as the
    // walk went from the last to the first.
    std::ranges::sort(cutsOffered, [](const CutOffered& a, const CutOffered& b) {
        const long long aValue = a.saved * static_cast<long long>(b.parts);
        const long long bValue = b.saved * static_cast<long long>(a.parts);
        return aValue != bValue ? aValue > bValue : a.first < b.first;
    });
    std::size_t partsTaken = 0;
    std::size_t taken = 0;
    while (taken < cutsOffered.size() && partsTaken + cutsOffered[taken].parts <= kMostCutParts) {
        partsTaken += cutsOffered[taken++].parts;
    }
    cutsOffered.resize(taken);
    std::ranges::sort(cutsOffered, {},
                      [&](const CutOffered& cut) { return offered[cut.first].quad; });
    for (const CutOffered& cut : cutsOffered) {
        cuts.insert(cuts.end(), offered.begin() + static_cast<std::ptrdiff_t>(cut.first),
                    offered.begin() + static_cast<std::ptrdiff_t>(cut.first + cut.parts));
    }
    if (dropped == 0) return 0;
    // The quads kept close up, each segment keeping its own in order, and their parts follow.
    std::size_t kept = 0;
    auto cut = cuts.begin();
    for (auto& segment : segments) {
        const int first = static_cast<int>(kept / 4);
        int count = 0;
        for (int quad = segment.firstQuad; quad < segment.firstQuad + segment.quadCount; ++quad) {
            const std::size_t at = static_cast<std::size_t>(quad) * 4;
            if (vertices[at].mode.z != 0) continue;
            for (; cut != cuts.end() && cut->quad == quad; ++cut)
                cut->quad = static_cast<int>(kept / 4);
            if (kept != at)
                std::copy(vertices.begin() + at, vertices.begin() + at + 4,
                          vertices.begin() + kept);
            kept += 4;
            ++count;
        }
        segment.firstQuad = first;
        segment.quadCount = count;
    }
    vertices.resize(kept);
    return dropped;
}

// Adds what the frame's quads paint to this thread's count: a quad drawn in parts counts by
// what its parts let through.
template <class Vertices, class Segments>
void CountPainted(const Vertices& vertices, const Segments& segments, glm::vec2 logicalSize,
                  glm::ivec2 pixelSize, const std::vector<QuadPart>& cuts) {
    using Stencil = decltype(segments.front().stencil);
    const Rect frame{0, 0, logicalSize.x, logicalSize.y};
    const double frameArea = static_cast<double>(logicalSize.x) * logicalSize.y;
    const glm::vec2 unitsPerPixel = logicalSize / glm::vec2(pixelSize);
    painted.parts += static_cast<long long>(cuts.size());
    auto cut = cuts.begin();
    for (const auto& segment : segments) {
        // A mask's shape and its erasing mark the stencil and paint nothing.
        if (segment.stencil == Stencil::Write || segment.stencil == Stencil::Erase) continue;
        for (int quad = segment.firstQuad; quad < segment.firstQuad + segment.quadCount; ++quad) {
            Rect shown = QuadBounds(&vertices[static_cast<std::size_t>(quad) * 4]).Intersect(frame);
            if (segment.clipped) shown = shown.Intersect(segment.clip);
            while (cut != cuts.end() && cut->quad < quad) ++cut;
            if (cut == cuts.end() || cut->quad != quad) {
                painted.screens += static_cast<double>(shown.width) * shown.height / frameArea;
            }
            for (; cut != cuts.end() && cut->quad == quad; ++cut) {
                const PixelBox& box = cut->scissor;
                const Rect part = Rect{box.left * unitsPerPixel.x, box.bottom * unitsPerPixel.y,
                                       (box.right - box.left) * unitsPerPixel.x,
                                       (box.top - box.bottom) * unitsPerPixel.y}
                                      .Intersect(shown);
                painted.screens += static_cast<double>(part.width) * part.height / frameArea;
            }
            painted.quads += 1;
        }
    }
}

}  // namespace

void Renderer2D::End() {
    if (!inFrame) return;
    inFrame = false;
    if (!segments.empty() && segments.back().quadCount == 0) segments.pop_back();
    counting.quads -= DropHidden(vertices, segments, logicalSize, pixelSize, cutParts);
    CountPainted(vertices, segments, logicalSize, pixelSize, cutParts);
    const size_t quads = vertices.size() / 4;
    if (quads == 0) {
        stats = counting;
        return;
    }

    vertexArray->Bind();
    vertexBuffer->Upload(vertices.data(), vertices.size() * sizeof(Vertex));
    if (indexBuffer->Capacity() < quads * 6 * sizeof(std::uint32_t)) {
        // Indices only ever describe quads; grow them in steps so this stays rare.
        size_t capacity = std::max<size_t>(4096, quads * 2);
        std::vector<std::uint32_t> indices(capacity * 6);
        for (size_t quad = 0; quad < capacity; ++quad) {
            const auto base = static_cast<std::uint32_t>(quad * 4);
            const std::uint32_t pattern[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
            std::copy(std::begin(pattern), std::end(pattern), indices.begin() + quad * 6);
        }
        indexBuffer->Upload(std::span<const std::uint32_t>(indices));
    }

    shader->Use();
    shader->Set("uLogicalSize", logicalSize);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);

    const Texture* boundImage = nullptr;
    const Texture* boundGlyphs = nullptr;
    auto cut = cutParts.begin();
    for (const Segment& segment : segments) {
        if (segment.quadCount == 0) continue;
        const Texture* image = segment.image ? segment.image : white.get();
        const Texture* glyphs = segment.glyphs ? segment.glyphs : white.get();
        if (image != boundImage) image->Bind(0);
        if (glyphs != boundGlyphs) glyphs->Bind(1);
        boundImage = image;
        boundGlyphs = glyphs;
        if (segment.blend == BlendMode::Additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        switch (segment.stencil) {
            case StencilMode::Off:
                glDisable(GL_STENCIL_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            case StencilMode::Test:
                glEnable(GL_STENCIL_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glStencilFunc(GL_EQUAL, segment.stencilRef, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
            case StencilMode::Write:
            case StencilMode::Erase: {
                const bool write = segment.stencil == StencilMode::Write;
                glEnable(GL_STENCIL_TEST);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glStencilFunc(GL_EQUAL, write ? segment.stencilRef - 1 : segment.stencilRef, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, write ? GL_INCR : GL_DECR);
                break;
            }
        }
        const auto drawQuads = [&](int first, int count) {
            glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(first) * 6 *
                                                         sizeof(std::uint32_t)));
            counting.drawCalls += 1;
        };
        // The quads in a row at once, and each quad cut around what hides it by its parts.
        const int end = segment.firstQuad + segment.quadCount;
        for (int quad = segment.firstQuad; quad < end;) {
            while (cut != cutParts.end() && cut->quad < quad) ++cut;
            const int next = cut != cutParts.end() && cut->quad < end ? cut->quad : end;
            if (next > quad) {
                ApplyClip(segment.clipped ? &segment.clip : nullptr);
                drawQuads(quad, next - quad);
            }
            if (next == end) break;
            glEnable(GL_SCISSOR_TEST);
            for (; cut != cutParts.end() && cut->quad == next; ++cut) {
                const PixelBox& box = cut->scissor;
                glScissor(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
                drawQuads(next, 1);
            }
            quad = next + 1;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    VertexArray::Unbind();
    stats = counting;
}

}  // namespace Velkar::Engine
