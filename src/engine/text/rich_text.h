// Inline markup in translated texts: <color=#hex|name>, <b>, <size=N|N%>, <align=...>. A tag that
// is not one of these, or is malformed, stays in the text as typed; a tag never closed runs to
// the end; a stray closing tag is dropped.
#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velkar::Engine {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextSpan {
    std::string text;
    std::optional<glm::vec4> colour;
    bool bold = false;
    // Absolute size in logical units, or a factor of the style's size.
    std::optional<float> size;
    std::optional<float> sizeFactor;
    std::optional<HorizontalAlign> align;

    bool operator==(const TextSpan&) const = default;
};

// Splits `text` into spans of one look each, in order. Empty spans are left out.
std::vector<TextSpan> ParseRichText(std::string_view text);
// The whole text as one span, tags and all.
std::vector<TextSpan> PlainText(std::string_view text);

// "#rgb", "#rrggbb", "#rrggbbaa" or a known colour name ("red", "gold", or one registered).
std::optional<glm::vec4> ParseColour(std::string_view value);
// Adds or replaces a colour name for <color=name>, e.g. the theme's rarity colours.
void RegisterColourName(std::string_view name, glm::vec4 colour);

}  // namespace Velkar::Engine
