/*
 * Packs images into texture pages and hands out sprites that point at a page with normalized
 * coordinates. Add surrounds the image with copies of its edge pixels, asks each page's packer in
 * turn for room, and opens a new page when none has any. It then uploads the padded pixels and
 * records a sprite that covers just the image inside the border. Sprites borrow their texture, so
 * they must not be used after the atlas is gone.
 */
#include "engine/render/atlas.h"

#include "engine/render/gl/gl.h"
#include "engine/render/gl/texture.h"
#include "engine/render/image.h"
#include "engine/render/rect_packer.h"

namespace Velkar::Engine {
namespace {

// Transparent gap between neighbours, with the image's edge pixels repeated into it so that
// linear filtering at a sprite's edge never picks up its neighbour.
constexpr int padding = 2;

// Clamping repeats the nearest edge pixel: a width of 4 becomes 8, with source columns 0 0 0 1 2 3
// 3 3. The image must not be empty, or the clamp range would be inverted; Add rejects that case
// first.
Image Extruded(const Image& image) {
    Image out(image.Width() + 2 * padding, image.Height() + 2 * padding);
    for (int y = 0; y < out.Height(); ++y) {
        const int sy = std::clamp(y - padding, 0, image.Height() - 1);
        for (int x = 0; x < out.Width(); ++x) {
            const int sx = std::clamp(x - padding, 0, image.Width() - 1);
            out.Set(x, y, image.At(sx, sy));
        }
    }
    return out;
}

}  // namespace

// Held by unique_ptr so that the texture keeps its address when the page list grows; sprites store
// that address.
struct Atlas::PageSlot {
    PageSlot(int width, int height)
        : texture(width, height, {.filter = TextureFilter::Linear}), packer(width, height) {}
    Texture texture;
    RectPacker packer;
};

Sprite Sprite::FromTexture(const Texture& texture, bool flipped, std::string name) {
    Sprite sprite;
    sprite.texture = &texture;
    // Flipped swaps the top and bottom v coordinates and leaves u alone.
    sprite.uv = flipped ? glm::vec4(0, 1, 1, 0) : glm::vec4(0, 0, 1, 1);
    sprite.size = glm::vec2(texture.Size());
    sprite.name = std::move(name);
    return sprite;
}

Atlas::Atlas(std::string name, int pageSize) : name(std::move(name)), pageSize(pageSize) {}

Atlas::~Atlas() = default;

const Sprite& Atlas::Add(const std::string& spriteName, const Image& image, glm::vec4 border) {
    if (image.Empty()) {
        throw RenderError(fmt::format("image '{}' for atlas '{}' is empty", spriteName, name));
    }
    const Image padded = Extruded(image);
    PageSlot* page = nullptr;
    std::optional<glm::ivec2> corner;
    for (auto& candidate : pages) {
        corner = candidate->packer.Place(padded.Width(), padded.Height());
        if (corner) {
            page = candidate.get();
            break;
        }
    }
    if (!page) {
        const int width = std::max(pageSize, padded.Width());
        const int height = std::max(pageSize, padded.Height());
        pages.push_back(std::make_unique<PageSlot>(width, height));
        page = pages.back().get();
        // A fresh page starts transparent rather than with whatever the driver left.
        page->texture.Update(Image(width, height), 0, 0);
        // The new page is at least as large as the padded image, and corner is dereferenced below
        // on that basis.
        corner = page->packer.Place(padded.Width(), padded.Height());
    }
    page->texture.Update(padded, corner->x, corner->y);

    const glm::vec2 pageSizePx(page->texture.Size());
    // Skips the border: a 64x32 image placed at (0, 0) on a 2048 page spans 2/2048 to 66/2048
    // across and 2/2048 to 34/2048 down.
    const glm::vec2 topLeft = glm::vec2(*corner + padding) / pageSizePx;
    const glm::vec2 bottomRight =
        glm::vec2(*corner + padding + glm::ivec2(image.Width(), image.Height())) / pageSizePx;
    // A known name is overwritten in place, so references returned earlier stay valid and show the
    // new image.
    Sprite& sprite = sprites[spriteName];
    sprite.texture = &page->texture;
    sprite.uv = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    sprite.size = glm::vec2(image.Width(), image.Height());
    sprite.border = border;
    sprite.name = spriteName;
    return sprite;
}

const Sprite* Atlas::Find(const std::string& spriteName) const {
    const auto found = sprites.find(spriteName);
    return found == sprites.end() ? nullptr : &found->second;
}

const Sprite& Atlas::Get(const std::string& spriteName) const {
    if (const Sprite* sprite = Find(spriteName)) return *sprite;
    throw RenderError(fmt::format("no image '{}' in atlas '{}'", spriteName, name));
}

const Texture& Atlas::Page(std::size_t index) const {
    return pages.at(index)->texture;
}

}  // namespace Velkar::Engine
