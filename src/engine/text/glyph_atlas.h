// Rasterised glyphs packed into RGBA texture pages, made on first use and kept. One atlas
// serves all text of the game, so labels on one page draw in one batch.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Velkar::Engine {

class FontLibrary;
class RectPacker;
class Texture;

class GlyphAtlas {
public:
    struct Entry {
        const Texture* page = nullptr;  // null for a glyph with no pixels
        glm::vec4 uv{0, 0, 0, 0};
        // In pixels: offset of the top-left corner from the pen (y up), and the size.
        glm::vec2 bearing{0, 0};
        glm::vec2 size{0, 0};
        bool colour = false;
    };

    explicit GlyphAtlas(const FontLibrary& fonts, int pageSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // `outlinePixels` > 0 asks for the stroked outline of the glyph.
    const Entry& Get(int face, std::uint32_t glyph, int pixelSize, float outlinePixels = 0);
    std::size_t PageCount() const { return pages.size(); }
    const Texture& Page(std::size_t index) const;
    std::size_t GlyphCount() const { return entries.size(); }

private:
    struct PageSlot;

    const FontLibrary& fonts;
    int pageSize;
    std::vector<std::unique_ptr<PageSlot>> pages;
    std::unordered_map<std::uint64_t, Entry> entries;
};

}  // namespace Velkar::Engine
