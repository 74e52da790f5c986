#pragma once

#include <memory>
#include <string>

#include "tools/baker/canvas.h"

namespace Velkar::Baker {

// Renders colour emoji and plain caption text with the system's Noto fonts.
class Glyphs {
public:
    Glyphs();
    ~Glyphs();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    // The emoji (one grapheme, sequences joined by ZWJ included) at the font's own bitmap size,
    // cropped to its visible pixels. Throws when the font has no picture for it.
    Canvas Emoji(const std::string& utf8);
    // One line of text in the given pixel size and colour.
    Canvas Text(const std::string& utf8, int pixels, Colour colour, bool bold = false);

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts;
};

}  // namespace Velkar::Baker
