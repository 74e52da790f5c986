/*
 * Keeps one table of opened faces and, for each weight, a chain of indices into it; callers get
 * such an index and pass it back to query, shape with or rasterise a face. The constructor and
 * SetLanguage fill the chains through Load, which gets a path from Locate and opens it twice: in
 * FreeType for character lookup and pixels, in HarfBuzz for shaping. The table does not shrink
 * while the library lives, so an index stays valid after a chain changes. Rasterise copies
 * FreeType's bitmaps into images through ScaleColourBitmap or CoverageImage.
 */
#include "engine/text/font_library.h"

#include "engine/render/gl/gl.h"
#include "engine/render/image.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ot.h>
#include <hb.h>

#include <strings.h>
#include <cmath>

namespace Velkar::Engine {
namespace {

// The chain, in the order faces are tried. Latin, Cyrillic, Greek and Vietnamese come first;
// the Han entry is chosen by language.
constexpr std::string_view chainFamilies[] = {
    "Noto Sans",        "Noto Sans Thai",   "Noto Sans Arabic",  "Noto Sans Devanagari",
    "Noto Sans CJK SC", "Noto Color Emoji", "Noto Sans Symbols", "Noto Sans Symbols2",
};
// SetLanguage starts from this name, so going from "ja" to "en" brings the simplified forms back.
constexpr std::string_view hanDefault = "Noto Sans CJK SC";

struct Located {
    std::string file;
    // Which face inside the file. A collection holds several, as the Noto CJK ones do, so the path
    // alone does not identify a face.
    int index = 0;
};

// Asks fontconfig for `family` and accepts only that family, never a look-alike substitute.
std::optional<Located> Locate(const std::string& family, FontWeight weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Gives the nearest installed font, whatever its family, and relies on both substitutions
    // above having completed the pattern.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<Located> found;
    bool sameFamily = false;
    FcChar8* value = nullptr;
    // A font may carry several family names, for instance one per language, so they are all
    // compared, ignoring case. The weight is not compared: a family without a bold cut yields its
    // regular file for Bold too.
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) {
            sameFamily = true;
        }
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The path must be copied here, because `file` points into `match`, which is destroyed
        // next.
        found = Located{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

// Resizes a premultiplied BGRA bitmap into a straight-alpha RGBA image: area averaging when
// shrinking, bilinear when growing (emoji above their strike size).
std::shared_ptr<Image> ScaleColourBitmap(const FT_Bitmap& bitmap, float scale) {
    // Rounds to the nearest pixel but keeps at least one, so that a tiny scale still gives an
    // image. A 136 x 128 bitmap at scale 0.25 becomes 34 x 32.
    const int width = std::max(1, static_cast<int>(std::lround(bitmap.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(bitmap.rows * scale)));
    auto image = std::make_shared<Image>(width, height);
    const int sourceWidth = static_cast<int>(bitmap.width);
    const int sourceHeight = static_cast<int>(bitmap.rows);
    // Reads one channel as a float. Clamping repeats the edge texels, which the bilinear branch
    // needs because it samples just outside the bitmap.
    const auto texel = [&](int x, int y, int c) {
        x = std::clamp(x, 0, sourceWidth - 1);
        y = std::clamp(y, 0, sourceHeight - 1);
        return static_cast<float>(bitmap.buffer[y * bitmap.pitch + x * 4 + c]);
    };
    const float stepX = static_cast<float>(sourceWidth) / width;
    const float stepY = static_cast<float>(sourceHeight) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            if (scale >= 1) {
                // Maps pixel centres to pixel centres. At scale 2 the step is 0.5, so x = 0 lands
                // on -0.25: x0 is -1 and fx 0.75. This needs floor, since a plain cast would round
                // -0.25 to 0.
                const float sx = (x + 0.5f) * stepX - 0.5f;
                const float sy = (y + 0.5f) * stepY - 0.5f;
                const int x0 = static_cast<int>(std::floor(sx));
                const int y0 = static_cast<int>(std::floor(sy));
                const float fx = sx - x0;
                const float fy = sy - y0;
                for (int c = 0; c < 4; ++c) {
                    const float top = texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx;
                    const float bottom =
                        texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx;
                    sum[c] = top * (1 - fy) + bottom * fy;
                }
            } else {
                // The block of source texels under this pixel, end exclusive. With a step of 4, x
                // = 2 averages columns 8 to 11. The max keeps the block at least one texel wide.
                const int x0 = static_cast<int>(x * stepX);
                const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * stepX));
                const int y0 = static_cast<int>(y * stepY);
                const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * stepY));
                int count = 0;
                for (int sy = y0; sy < std::min(y1, sourceHeight); ++sy) {
                    for (int sx = x0; sx < std::min(x1, sourceWidth); ++sx) {
                        for (int c = 0; c < 4; ++c) sum[c] += texel(sx, sy, c);
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (float& channel : sum) channel /= count;
            }
            // Without alpha there is no colour to recover, and the division below would be by
            // zero.
            if (sum[3] <= 0) continue;
            // Undoes the premultiplication after filtering, so transparent texels add no colour of
            // their own to the average. A channel of 64 under alpha 128 gives 64 / 128 * 255 + 0.5
            // = 128.
            const auto straight = [&](float premultiplied) {
                return static_cast<std::uint8_t>(
                    std::clamp(premultiplied / sum[3] * 255.0f + 0.5f, 0.0f, 255.0f));
            };
            // The source order is blue, green, red, alpha, hence the swapped indices.
            image->Set(x, y,
                       {straight(sum[2]), straight(sum[1]), straight(sum[0]),
                        static_cast<std::uint8_t>(std::min(sum[3] + 0.5f, 255.0f))});
        }
    }
    return image;
}

// Expects one coverage byte per pixel, as FT_RENDER_MODE_NORMAL produces. Returns null for an
// empty bitmap, which is how a space ends up without an image.
std::shared_ptr<Image> CoverageImage(const FT_Bitmap& bitmap) {
    if (bitmap.width == 0 || bitmap.rows == 0) return nullptr;
    auto image = std::make_shared<Image>(bitmap.width, bitmap.rows);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        // Rows are `pitch` bytes apart, which can be more than the width. The pitch is signed, so
        // y is cast to keep the product signed too.
        const unsigned char* row = bitmap.buffer + static_cast<int>(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            image->Set(static_cast<int>(x), static_cast<int>(y), {255, 255, 255, row[x]});
        }
    }
    return image;
}

}  // namespace

// Libraries alive; fontconfig is shut down with the last so that its configuration is freed.
namespace {
int openLibraries = 0;
}  // namespace

// Declared before `faces` in the class, so it is destroyed after them: FT_Done_Face has to run
// while the FreeType library still exists. It also cleans up when the FontLibrary constructor
// throws.
struct FontLibrary::Native {
    FT_Library freetype = nullptr;
    FT_Stroker stroker = nullptr;
    Native() { ++openLibraries; }
    ~Native() {
        // The stroker was created from the FreeType library and has to go first.
        if (stroker) FT_Stroker_Done(stroker);
        if (freetype) FT_Done_FreeType(freetype);
        if (--openLibraries == 0) FcFini();
    }
};

struct FontLibrary::Face {
    std::string family;
    std::string file;
    int index = 0;
    FT_Face ft = nullptr;
    hb_font_t* shaper = nullptr;
    bool colour = false;
    // The shaper is null when Load gives up on a file that FreeType cannot open.
    ~Face() {
        if (shaper) hb_font_destroy(shaper);
        if (ft) FT_Done_Face(ft);
    }
};

FontLibrary::FontLibrary() : native(std::make_unique<Native>()) {
    if (FT_Init_FreeType(&native->freetype) != 0) throw RenderError("FreeType does not start");
    FT_Stroker_New(native->freetype, &native->stroker);
    if (!FcInit()) throw RenderError("fontconfig does not start");
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        std::vector<int>& chain = weight == FontWeight::Bold ? boldChain : regularChain;
        for (const std::string_view family : chainFamilies) {
            const int face = Load(std::string(family), weight);
            // Families that are not installed are left out, so a position in a chain does not
            // correspond to one in chainFamilies.
            if (face >= 0) chain.push_back(face);
        }
    }
    // The front entry serves as the last resort in FaceFor and supplies the metrics, so another
    // family may not slip into its place.
    if (regularChain.empty() || faces[regularChain.front()]->family != "Noto Sans") {
        throw RenderError("font 'Noto Sans' is not installed (Debian package fonts-noto-core)");
    }
    hb_font_extents_t extents{};
    hb_font_get_h_extents(faces[regularChain.front()]->shaper, &extents);
    constexpr float em = shaperUnitsPerEm;
    // The shaper's scale is 4096 units an em, so an ascender of 2048 units would be stored as 0.5.
    metrics = {extents.ascender / em, extents.descender / em, extents.line_gap / em};
}

FontLibrary::~FontLibrary() = default;

// Returns the index of the face in `faces`, or -1 when the family is missing or its file does not
// open.
int FontLibrary::Load(const std::string& family, FontWeight weight) {
    const std::optional<Located> located = Locate(family, weight);
    if (!located) return -1;
    // Reuses an open face. This happens when both weights resolve to the same file, and when
    // SetLanguage returns to an earlier language.
    for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i]->file == located->file && faces[i]->index == located->index) {
            return static_cast<int>(i);
        }
    }
    auto face = std::make_unique<Face>();
    face->family = family;
    face->file = located->file;
    face->index = located->index;
    if (FT_New_Face(native->freetype, located->file.c_str(), located->index, &face->ft) != 0) {
        return -1;
    }
    hb_blob_t* blob = hb_blob_create_from_file(located->file.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(located->index));
    face->shaper = hb_font_create(hbFace);
    // The font holds a reference to the face and the face one to the blob, so the local references
    // can be dropped at once.
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    hb_font_set_scale(face->shaper, shaperUnitsPerEm, shaperUnitsPerEm);
    // Both are required because Rasterise picks a bitmap strike for colour faces; a colour font
    // without strikes takes the outline path.
    face->colour = FT_HAS_COLOR(face->ft) && FT_HAS_FIXED_SIZES(face->ft);
    faces.push_back(std::move(face));
    return static_cast<int>(faces.size()) - 1;
}

void FontLibrary::SetLanguage(std::string_view language) {
    std::string han(hanDefault);
    // Prefixes are compared, so "ja-JP" counts as Japanese.
    if (language.starts_with("ja")) {
        han = "Noto Sans CJK JP";
    } else if (language.starts_with("ko")) {
        han = "Noto Sans CJK KR";
    } else if (language.starts_with("zh-Hant") || language.starts_with("zh-TW") ||
               language.starts_with("zh-HK")) {
        han = "Noto Sans CJK TC";
    }
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        std::vector<int>& chain = weight == FontWeight::Bold ? boldChain : regularChain;
        for (int& entry : chain) {
            // The shared prefix also recognises an entry that an earlier call replaced, such as
            // "Noto Sans CJK JP".
            if (!faces[entry]->family.starts_with("Noto Sans CJK")) continue;
            // Load may grow `faces` but leaves the chains alone, so `entry` remains a valid
            // reference. If the wanted variant is missing, the current one stays.
            const int replacement = Load(han, weight);
            if (replacement >= 0) entry = replacement;
        }
    }
}

// Chain order decides between faces that share a character: digits exist in the emoji font as
// well, but Noto Sans is asked first.
int FontLibrary::FaceFor(char32_t codepoint, FontWeight weight) const {
    const std::vector<int>& chain = weight == FontWeight::Bold ? boldChain : regularChain;
    for (const int face : chain) {
        if (HasGlyph(face, codepoint)) return face;
    }
    return chain.front();
}

bool FontLibrary::HasGlyph(int face, char32_t codepoint) const {
    // FreeType returns glyph 0, the missing-glyph shape, for a character the face lacks.
    return FT_Get_Char_Index(faces[face]->ft, codepoint) != 0;
}

bool FontLibrary::IsColour(int face) const {
    return faces[face]->colour;
}

const std::string& FontLibrary::Family(int face) const {
    return faces[face]->family;
}

hb_font_t* FontLibrary::Shaper(int face) const {
    return faces[face]->shaper;
}

// Although const, this sets the size and glyph slot of the shared FT_Face and the radius of the
// shared stroker, so calls must not overlap. On failure the image stays null, just as for a glyph
// without pixels.
RasterGlyph FontLibrary::Rasterise(int faceIndex, std::uint32_t glyph, int pixelSize,
                                   float outlinePixels) const {
    const Face& face = *faces[faceIndex];
    RasterGlyph raster;
    raster.colour = face.colour;
    FT_Face ft = face.ft;
    if (face.colour) {
        // Colour emoji come as bitmaps at fixed strikes: take the largest, scale it down.
        if (outlinePixels > 0) return raster;
        int best = 0;
        for (int i = 1; i < ft->num_fixed_sizes; ++i) {
            if (ft->available_sizes[i].y_ppem > ft->available_sizes[best].y_ppem) best = i;
        }
        if (FT_Select_Size(ft, best) != 0 || FT_Load_Glyph(ft, glyph, FT_LOAD_COLOR) != 0) {
            return raster;
        }
        const FT_GlyphSlot slot = ft->glyph;
        // ScaleColourBitmap reads four bytes a texel, so other pixel modes must not reach it.
        if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || slot->bitmap.width == 0) {
            return raster;
        }
        // A strike of 128 pixels an em drawn at 32 gives 0.25; the bearing shrinks by the same
        // factor to stay in step with the image.
        const float scale = static_cast<float>(pixelSize) / (ft->size->metrics.y_ppem);
        raster.image = ScaleColourBitmap(slot->bitmap, scale);
        raster.bearing = {slot->bitmap_left * scale, slot->bitmap_top * scale};
        return raster;
    }

    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(std::max(1, pixelSize)));
    // Embedded bitmaps are refused because the stroker needs an outline. Light hinting moves
    // points vertically, not sideways, which suits the unhinted advances from shaping.
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return raster;
    if (outlinePixels <= 0) {
        if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return raster;
        raster.image = CoverageImage(ft->glyph->bitmap);
        raster.bearing = {ft->glyph->bitmap_left, ft->glyph->bitmap_top};
        return raster;
    }
    FT_Glyph stroked = nullptr;
    // Takes a copy out of the slot, which this function then owns and must release.
    if (FT_Get_Glyph(ft->glyph, &stroked) != 0) return raster;
    // The radius is in 1/64 pixel: 1.5 pixels become 96.
    FT_Stroker_Set(native->stroker, static_cast<FT_Fixed>(outlinePixels * 64),
                   FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Asks for the outside border, so the result is the glyph grown by the radius and filled, to
    // be drawn beneath the normal one. Each successful call replaces `stroked` and frees its
    // predecessor, which leaves exactly one glyph for FT_Done_Glyph.
    if (FT_Glyph_StrokeBorder(&stroked, native->stroker, false, true) == 0 &&
        FT_Glyph_To_Bitmap(&stroked, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(stroked);
        raster.image = CoverageImage(bitmap->bitmap);
        raster.bearing = {bitmap->left, bitmap->top};
    }
    FT_Done_Glyph(stroked);
    return raster;
}

}  // namespace Velkar::Engine
