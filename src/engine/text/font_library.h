// The game's fonts: a fallback chain of Noto faces found through fontconfig that together cover
// every script the game is translated into, plus colour emoji. Shapes nothing itself; layout
// asks it which face carries a character and rasterises glyphs for the glyph atlas.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct hb_font_t;

namespace Velkar::Engine {

class Image;

enum class FontWeight { Regular, Bold };

// Shaped positions come in these units an em, so that layout at any size needs one shaping.
inline constexpr int shaperUnitsPerEm = 4096;

// A glyph as pixels: white coverage in alpha (or colour, for emoji) and where it sits.
struct RasterGlyph {
    std::shared_ptr<Image> image;  // null for a glyph with no pixels (a space)
    // Offset of the image's top-left corner from the pen, in pixels, y up.
    glm::vec2 bearing{0, 0};
    bool colour = false;
};

// Vertical metrics in ems of the primary face.
struct FontMetrics {
    float ascender = 0;
    float descender = 0;  // negative, below the baseline
    float lineGap = 0;
};

class FontLibrary {
public:
    // Finds the Noto families through fontconfig. Throws RenderError when not even the primary
    // Latin face is installed; other scripts simply fall back to it.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Chooses the Han glyph forms for a language code ("ja", "ko", "zh-Hant"; anything else
    // takes simplified Chinese forms).
    void SetLanguage(std::string_view language);

    // The first face of the weight's chain that has `codepoint`; the primary face when none has.
    int FaceFor(char32_t codepoint, FontWeight weight) const;
    bool HasGlyph(int face, char32_t codepoint) const;
    bool IsColour(int face) const;
    const std::string& Family(int face) const;
    // HarfBuzz font for shaping, at shaperUnitsPerEm units an em. Owned by the library.
    hb_font_t* Shaper(int face) const;
    FontMetrics Metrics() const { return metrics; }

    // Rasterises `glyph` at `pixelSize` pixels an em; with `outlinePixels` > 0 the stroked
    // outline instead (for text outlines). Colour glyphs are scaled from their bitmap strike.
    RasterGlyph Rasterise(int face, std::uint32_t glyph, int pixelSize, float outlinePixels) const;

private:
    struct Face;
    struct Native;

    int Load(const std::string& family, FontWeight weight);

    std::unique_ptr<Native> native;
    std::vector<std::unique_ptr<Face>> faces;
    std::vector<int> regularChain;
    std::vector<int> boldChain;
    // Positions in the chains of the Han faces, swapped by SetLanguage.
    std::vector<std::pair<std::string, FontWeight>> hanFamilies;
    FontMetrics metrics;
};

}  // namespace Velkar::Engine
