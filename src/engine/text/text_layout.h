// Lays text out in a box: rich-text spans, font fallback per character, shaping, wrapping by
// width, alignment, line spacing and shrink-to-fit, in logical units. Needs no GL, so tests and
// the gallery's overflow check measure text exactly as it will be drawn.
#pragma once

#include "engine/text/rich_text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Velkar::Engine {

class FontLibrary;
class GlyphAtlas;
class Renderer2D;

struct TextStyle {
    float size = 36;
    glm::vec4 colour{1, 1, 1, 1};
    bool bold = false;
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = true;
    // Multiplies the font's natural line height.
    float lineSpacing = 1;
    // Extra room between characters, in hundredths of the font size.
    float characterSpacing = 0;
    // Shrink to fit: the largest whole size in [minSize, size] at which the text fits the box.
    bool bestFit = false;
    float minSize = 28;
    bool richText = true;
    float outlineWidth = 0;
    glm::vec4 outlineColour{0, 0, 0, 1};
    glm::vec2 shadowOffset{0, 0};
    glm::vec4 shadowColour{0, 0, 0, 0};
};

struct PlacedGlyph {
    int face = 0;
    std::uint32_t glyph = 0;
    float size = 0;
    // Pen position on the baseline, from the box's bottom-left corner.
    glm::vec2 pen{0, 0};
    glm::vec4 colour{1, 1, 1, 1};
    // Coloured by a colour tag: a colour gradient leaves it as it is.
    bool tagged = false;
};

// Four colours over each line of a text, top left, top right, bottom left, bottom right, that
// take the place of the style's colour (glyphs of a colour tag keep theirs).
struct TextGradient {
    glm::vec4 topLeft{1, 1, 1, 1};
    glm::vec4 topRight{1, 1, 1, 1};
    glm::vec4 bottomLeft{1, 1, 1, 1};
    glm::vec4 bottomRight{1, 1, 1, 1};
    bool operator==(const TextGradient&) const = default;
    // The colour at (u, v) of a line's box: u from left 0 to right 1, v from top 0 to bottom 1.
    glm::vec4 At(float u, float v) const;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 box{0, 0};
    // Width of the widest line and height of all lines.
    glm::vec2 size{0, 0};
    // The size used: the style's, or the one shrink-to-fit chose.
    float fontSize = 0;
    int lineCount = 0;
    // The text is larger than its box even at the smallest allowed size.
    bool overflows = false;
    float outlineWidth = 0;
    glm::vec4 outlineColour{0, 0, 0, 0};
    glm::vec2 shadowOffset{0, 0};
    glm::vec4 shadowColour{0, 0, 0, 0};
};

// `box` is the label's size; a height of 0 or less means unbounded.
TextLayout LayoutText(const FontLibrary& fonts, std::string_view text, const TextStyle& style,
                      glm::vec2 box);
// Size of the text set without a box, or wrapped at `maxWidth` when that is above 0.
glm::vec2 MeasureText(const FontLibrary& fonts, std::string_view text, const TextStyle& style,
                      float maxWidth = 0);

// Draws a layout with its box's bottom-left corner at `origin`: shadow, outline, then fill.
// Glyphs are rasterised at their size times the renderer's pixel scale and snapped to pixels.
// With a gradient, the fill of each line runs through its four colours from the line's top
// left to its bottom right, over the glyphs' own extent.
void DrawText(Renderer2D& renderer, GlyphAtlas& atlas, const TextLayout& layout, glm::vec2 origin,
              float alpha = 1, bool greyed = false, const TextGradient* gradient = nullptr);

}  // namespace Velkar::Engine
