#pragma once

#include <string>

#include "tools/baker/canvas.h"

namespace Velkar::Baker {

class Glyphs;

// A light and a dark tone: the top and bottom of a gradient.
struct Tones {
    Colour light;
    Colour dark;
};

// The gold of rims and ornaments, shared by every plate.
Tones GoldRim();

// An emoji on a plate ("circle", "square", "hexagon" or "none") with gradient, rim and shadow.
// `glyphX` places the emoji's centre across the width (0.5 is the middle): a wide banner keeps
// its left side free for the title written over it.
Canvas PaintIcon(Glyphs& glyphs, int width, int height, const std::string& plate, Tones ground,
                 Tones rim, const std::string& glyph, float glyphScale, float glyphX = 0.5f);
// A rarity border with a transparent centre; `tier` adds glow and ornaments from 3 up.
Canvas PaintFrame(int width, int height, Tones tones, int tier);
// The ground that sits under an item or a hero of a rarity.
Canvas PaintBackground(int width, int height, Tones tones);
// A hero's picture: the face high on a race-coloured card with a glow behind it.
Canvas PaintCard(Glyphs& glyphs, int width, int height, Tones ground, const std::string& glyph);

}  // namespace Velkar::Baker
