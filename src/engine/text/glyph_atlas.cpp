/*
 * Looks up a glyph by a packed 64-bit key and, on a miss, rasterises it through the font library,
 * packs it into the first page with room and uploads its pixels. Each page pairs a texture with
 * the packer that tracks its space. Results stay for the atlas's lifetime, those without pixels
 * included, so later requests with the same key skip the rasteriser.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/render/gl/texture.h"
#include "engine/render/image.h"
#include "engine/render/rect_packer.h"
#include "engine/text/font_library.h"

#include <cmath>

namespace Velkar::Engine {
namespace {

// Clear pixels around each glyph so that filtering never reaches a neighbour.
constexpr int gap = 2;

// From the top bit down: 8 bits of face, 24 of glyph, 20 of pixel size, 12 of outline in eighths
// of a pixel. An outline of 1.5 is stored as 12, and 1.52 rounds to the same key.
std::uint64_t Key(int face, std::uint32_t glyph, int pixelSize, float outlinePixels) {
    const auto outline = static_cast<std::uint64_t>(std::lround(outlinePixels * 8)) & 0xfff;
    return (static_cast<std::uint64_t>(face & 0xff) << 56) |
           (static_cast<std::uint64_t>(glyph & 0xffffff) << 32) |
           (static_cast<std::uint64_t>(pixelSize & 0xfffff) << 12) | outline;
}

}  // namespace

// Held by pointer so that the texture address stored in entries survives growth of the page list.
struct GlyphAtlas::PageSlot {
    explicit PageSlot(int size) : texture(size, size), packer(size, size) {
        texture.Update(Image(size, size), 0, 0);
    }
    Texture texture;
    RectPacker packer;
};

GlyphAtlas::GlyphAtlas(const FontLibrary& fonts, int pageSize) : fonts(fonts), pageSize(pageSize) {
    entries.reserve(1024);
}

// Defined here because destroying the page pointers needs the complete PageSlot.
GlyphAtlas::~GlyphAtlas() = default;

const Texture& GlyphAtlas::Page(std::size_t index) const {
    return pages.at(index)->texture;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(int face, std::uint32_t glyph, int pixelSize,
                                         float outlinePixels) {
    const std::uint64_t key = Key(face, glyph, pixelSize, outlinePixels);
    if (const auto found = entries.find(key); found != entries.end()) return found->second;

    Entry entry;
    const RasterGlyph raster = fonts.Rasterise(face, glyph, pixelSize, outlinePixels);
    entry.colour = raster.colour;
    if (raster.image && raster.image->Width() + 2 * gap <= pageSize &&
        raster.image->Height() + 2 * gap <= pageSize) {
        const Image& image = *raster.image;
        PageSlot* slot = nullptr;
        std::optional<glm::ivec2> corner;
        for (auto& page : pages) {
            corner = page->packer.Place(image.Width() + 2 * gap, image.Height() + 2 * gap);
            if (corner) {
                slot = page.get();
                break;
            }
        }
        if (!slot) {
            pages.push_back(std::make_unique<PageSlot>(pageSize));
            slot = pages.back().get();
            corner = slot->packer.Place(image.Width() + 2 * gap, image.Height() + 2 * gap);
        }
        // Skips the gap: a 10 by 12 glyph reserves 14 by 16, and from corner (0, 0) its pixels
        // start at (2, 2).
        const glm::ivec2 at = *corner + gap;
        slot->texture.Update(image, at.x, at.y);
        const glm::vec2 page(pageSize);
        entry.page = &slot->texture;
        entry.uv = {at.x / page.x, at.y / page.y, (at.x + image.Width()) / page.x,
                    (at.y + image.Height()) / page.y};
        entry.bearing = raster.bearing;
        entry.size = glm::vec2(image.Width(), image.Height());
    }
    // References to elements of an unordered_map survive rehashing, and no entry is erased here,
    // so the result stays valid as more glyphs arrive.
    return entries.emplace(key, entry).first->second;
}

}  // namespace Velkar::Engine
