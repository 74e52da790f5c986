// Images packed into shared texture pages and found by name, so sprites that share a page draw
// in one batch.
#pragma once

#include "engine/render/sprite.h"

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Velkar::Engine {

class Image;
class RectPacker;
class Texture;

class Atlas {
public:
    explicit Atlas(std::string name, int pageSize = 2048);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Packs `image` (uploading it at once) and returns its sprite; adding a name again replaces
    // the sprite. An image larger than a page gets a page of its own.
    const Sprite& Add(const std::string& name, const Image& image, glm::vec4 border = {});
    const Sprite* Find(const std::string& name) const;
    // Throws RenderError naming the image and the atlas when it is missing.
    const Sprite& Get(const std::string& name) const;
    bool Contains(const std::string& name) const { return sprites.contains(name); }

    const std::string& Name() const { return name; }
    std::size_t PageCount() const { return pages.size(); }
    const Texture& Page(std::size_t index) const;
    std::size_t SpriteCount() const { return sprites.size(); }

private:
    struct PageSlot;

    std::string name;
    int pageSize;
    std::vector<std::unique_ptr<PageSlot>> pages;
    // std::map keeps sprite addresses stable while more are added.
    std::map<std::string, Sprite, std::less<>> sprites;
};

}  // namespace Velkar::Engine
