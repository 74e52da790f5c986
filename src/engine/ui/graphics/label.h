// Text in the UI: rich text, wrapped or shrunk to fit its rectangle, styled from the theme.
#pragma once

#include <optional>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/core/graphic.h"

namespace Velkar::Engine {

// The text is laid out again only when the text, the style or the rectangle's size changed.
// A label that shows a text key is translated again when the language changes.
class Label : public Graphic {
public:
    VELKAR_CLONE(Label)
    Label() = default;

    const std::string& Text() const { return text; }
    // Shows `value` as it is (already translated or formatted).
    void SetText(std::string value);
    // Shows the translation of `key`.
    void SetTextKey(std::string key);
    const std::string& TextKey() const { return textKey; }
    void RefreshTranslation();

    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& value);
    const std::string& StyleName() const { return styleName; }
    // A text style of the theme by name; throws naming it when the theme has none.
    void SetStyle(const std::string& themeStyle);
    void SetFontSize(float size);
    void SetTextColour(glm::vec4 value);
    void SetAlign(HorizontalAlign align, VerticalAlign verticalAlign);
    // Paints the text's fill with four corner colours in place of the style's colour; text in
    // a colour tag keeps its own colour.
    void SetColourGradient(const TextGradient& value) { gradient = value; }
    void ClearColourGradient() { gradient.reset(); }
    const std::optional<TextGradient>& ColourGradient() const { return gradient; }

    // The layout of the text in the current rectangle (empty without fonts).
    const TextLayout& Layout() const;
    // The text does not fit even at its smallest allowed size.
    bool Overflows() const;

    void Draw(const UiDrawContext& context, const Rect& rect) override;
    bool HasNaturalSize() const override { return true; }
    glm::vec2 NaturalSize(float width) const override;
    // Text may wrap narrower, but is never squeezed below its height (at its smallest size,
    // when it shrinks to fit).
    glm::vec2 MinimumSize(float width) const override;

private:
    void Changed();

    std::string text;
    std::string textKey;
    TextStyle style;
    std::string styleName;
    std::optional<TextGradient> gradient;
    mutable TextLayout layout;
    mutable glm::vec2 layoutBox{-1, -1};
    mutable bool layoutValid = false;
    mutable const FontLibrary* layoutFonts = nullptr;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Label;
}  // namespace Velkar
