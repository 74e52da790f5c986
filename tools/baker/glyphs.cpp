/*
 * Turns UTF-8 strings into canvases of premultiplied pixels: fontconfig locates the fonts,
 * HarfBuzz picks the glyphs and FreeType draws them. The constructor opens three faces and throws
 * if one fails, so the drawing methods can rely on them. Both drawing paths shape the string
 * first, then load glyphs by index from the same face that the HarfBuzz font wraps. Emoji keep the
 * one bitmap size picked at the start, while captions resize their face on each call.
 */
#include "tools/baker/glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <stdexcept>

namespace Velkar::Baker {
namespace {

// Finds a font file through fontconfig; falls back to Debian's usual place.
std::string FindFont(const char* pattern, const char* fallback) {
    // The fallback survives only when fontconfig cannot load, matches nothing or gives no file
    // name. A match is the closest installed font, which may belong to another family.
    std::string path = fallback;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        FcConfigSubstitute(config, query, FcMatchPattern);
        FcDefaultSubstitute(query);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, query, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                // Copied while the match is alive, because the string belongs to that pattern and
                // goes away with it.
                path = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(query);
        FcConfigDestroy(config);
    }
    return path;
}

// Owns a FreeType face and the HarfBuzz font built on it. Pass it by reference, since a copy would
// release the same handles twice. The null checks matter when the constructor throws with some
// faces still unopened.
struct Face {
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    ~Face() {
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
    }
};

// Shapes `utf8` and returns the glyphs with their advances, in font units of the face's size.
std::vector<hb_glyph_info_t> ShapeText(hb_font_t* font, const std::string& utf8,
                                       std::vector<hb_glyph_position_t>* positions) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0,
                       static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // After shaping, `codepoint` holds a glyph index of the font, no longer a Unicode value. Both
    // arrays belong to the buffer, so they are copied before it is destroyed.
    std::vector<hb_glyph_info_t> glyphs(info, info + count);
    if (positions) positions->assign(pos, pos + count);
    hb_buffer_destroy(buffer);
    return glyphs;
}

}  // namespace

struct Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

// Declared library first, so that the faces are closed before it.
struct Glyphs::Fonts {
    Library library;
    Face emoji, regular, bold;
};

Glyphs::Glyphs() : fonts(std::make_unique<Fonts>()) {
    if (FT_Init_FreeType(&fonts->library.handle))
        throw std::runtime_error("FreeType does not start");
    auto open = [this](Face& face, const std::string& path) {
        if (FT_New_Face(fonts->library.handle, path.c_str(), 0, &face.face)) {
            throw std::runtime_error("cannot open the font " + path);
        }
    };
    open(fonts->emoji,
         FindFont("Noto Color Emoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"));
    // Colour emoji come as fixed-size bitmaps: take the largest strike.
    if (fonts->emoji.face->num_fixed_sizes > 0) {
        int best = 0;
        for (int i = 1; i < fonts->emoji.face->num_fixed_sizes; ++i) {
            // Strictly greater, so the first of several equally high strikes wins.
            if (fonts->emoji.face->available_sizes[i].height >
                fonts->emoji.face->available_sizes[best].height) {
                best = i;
            }
        }
        // Must come before the HarfBuzz font is created, which takes its scale from the face's
        // current size.
        FT_Select_Size(fonts->emoji.face, best);
    }
    fonts->emoji.font = hb_ft_font_create_referenced(fonts->emoji.face);
    open(fonts->regular, FindFont("Noto Sans:style=Regular",
                                  "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"));
    open(fonts->bold,
         FindFont("Noto Sans:style=Bold", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"));
    fonts->regular.font = hb_ft_font_create_referenced(fonts->regular.face);
    fonts->bold.font = hb_ft_font_create_referenced(fonts->bold.face);
}

// Defined here because `Fonts` is incomplete in the header and the unique_ptr needs the full type
// to delete it.
Glyphs::~Glyphs() = default;

Canvas Glyphs::Emoji(const std::string& utf8) {
    FT_Face face = fonts->emoji.face;
    const auto glyphs = ShapeText(fonts->emoji.font, utf8, nullptr);
    // Index 0 is the font's "missing glyph" entry. Only the first glyph is drawn, which relies on
    // shaping to merge a joined sequence into one.
    if (glyphs.empty() || glyphs[0].codepoint == 0) {
        throw std::runtime_error("the emoji font has no picture for \"" + utf8 + "\"");
    }
    if (FT_Load_Glyph(face, glyphs[0].codepoint, FT_LOAD_COLOR) ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
        throw std::runtime_error("cannot render the emoji \"" + utf8 + "\"");
    }
    // The bitmap lives in the face's single glyph slot and is overwritten by the next load, so its
    // pixels are copied out below.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        throw std::runtime_error("the emoji \"" + utf8 + "\" has no colour picture");
    }
    Canvas picture(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < picture.Height(); ++y) {
        // Rows are `pitch` bytes apart, which may be more than four times the width.
        const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < picture.Width(); ++x) {
            // The font's pixels are premultiplied BGRA already.
            picture.At(x, y) = {row[4 * x + 2] / 255.0f, row[4 * x + 1] / 255.0f,
                                row[4 * x] / 255.0f, row[4 * x + 3] / 255.0f};
        }
    }
    const auto bounds = picture.OpaqueBounds();
    if (bounds.empty()) throw std::runtime_error("the emoji \"" + utf8 + "\" is empty");
    // The bounds are used as left, top, width and height.
    Canvas cropped(bounds[2], bounds[3]);
    for (int y = 0; y < bounds[3]; ++y) {
        for (int x = 0; x < bounds[2]; ++x)
            cropped.At(x, y) = picture.At(bounds[0] + x, bounds[1] + y);
    }
    return cropped;
}

Canvas Glyphs::Text(const std::string& utf8, int pixels, Colour colour, bool bold) {
    Face& face = bold ? fonts->bold : fonts->regular;
    // The face is shared between calls, so its size is set anew each time; a width of 0 means the
    // same as the height. HarfBuzz must then be told, or it would go on giving advances for the
    // previous size.
    FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixels));
    hb_ft_font_changed(face.font);
    std::vector<hb_glyph_position_t> positions;
    const auto glyphs = ShapeText(face.font, utf8, &positions);
    // FreeType and HarfBuzz measure in 1/64 pixel here, so 640 means 10 pixels. The descender is
    // negative below the baseline, hence the sign change.
    const float ascender = static_cast<float>(face.face->size->metrics.ascender) / 64.0f;
    const float descender = static_cast<float>(-face.face->size->metrics.descender) / 64.0f;
    float advance = 0;
    for (const auto& p : positions) advance += static_cast<float>(p.x_advance) / 64.0f;
    // The two extra pixels leave a margin of one on each side, matching the pen's start at 1.
    // Empty text still gives a canvas two pixels wide.
    Canvas canvas(std::max(1, static_cast<int>(std::ceil(advance)) + 2),
                  static_cast<int>(std::ceil(ascender + descender)) + 2);
    float penX = 1;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Zero means success. A glyph that fails to load is left out, but the pen still moves on
        // by its advance.
        if (!FT_Load_Glyph(face.face, glyphs[i].codepoint, FT_LOAD_RENDER)) {
            const FT_GlyphSlot slot = face.face->glyph;
            const int left = static_cast<int>(std::lround(penX)) + slot->bitmap_left;
            // `bitmap_top` counts upwards from the baseline while canvas rows count downwards.
            // With an ascender of 10.2 and a top of 8, the first row is 11 - 8 = 3.
            const int top = static_cast<int>(std::lround(1 + ascender)) - slot->bitmap_top;
            for (unsigned y = 0; y < slot->bitmap.rows; ++y) {
                for (unsigned x = 0; x < slot->bitmap.width; ++x) {
                    const int tx = left + static_cast<int>(x), ty = top + static_cast<int>(y);
                    // Glyphs can reach beyond their advance or the line's height, so stray pixels
                    // are clipped.
                    if (tx < 0 || ty < 0 || tx >= canvas.Width() || ty >= canvas.Height()) continue;
                    const float a = slot->bitmap.buffer[y * slot->bitmap.pitch + x] / 255.0f;
                    Rgba& dst = canvas.At(tx, ty);
                    const Rgba src = colour.Premultiplied(a);
                    // Blends over what is there, so overlapping neighbours both stay visible:
                    // alpha 0.25 over 0.5 gives 0.25 + 0.5 * 0.75 = 0.625.
                    const float keep = 1.0f - src.a;
                    dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep,
                           src.a + dst.a * keep};
                }
            }
        }
        penX += static_cast<float>(positions[i].x_advance) / 64.0f;
    }
    return canvas;
}

}  // namespace Velkar::Baker
