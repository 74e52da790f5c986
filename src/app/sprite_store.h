// Pictures made into sprites, on the GPU while a window draws and kept aside while none does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace Velkar::Engine {
class Atlas;
}

namespace Velkar {

// The sprite maker of the resource manager. A sprite's address stays the same for the run; its
// texture is set while a GL context is attached (a window or the driver's offscreen surface)
// and null otherwise, which the renderer skips. Tests and tools without a window therefore make
// sprites with their sizes and never touch the GPU.
class SpriteStore {
public:
    SpriteStore();
    ~SpriteStore();
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;

    // Without a GPU the store keeps `again`, which decodes the picture anew for a later GPU,
    // rather than its pixels; a picture without one is kept as it is.
    const Engine::Sprite* Make(const std::string& name, const Engine::Image& image,
                               std::function<Engine::Image()> again = {});
    const Engine::Sprite* Find(const std::string& name) const;
    std::size_t Size() const { return entries.size(); }

    // With a current GL context: packs every picture into atlas pages.
    void AttachGpu();
    // Before the context goes: the pages are freed and the sprites lose their textures.
    void DetachGpu();
    bool OnGpu() const { return atlas != nullptr; }

private:
    struct Entry {
        std::unique_ptr<Engine::Sprite> sprite;
        // Kept until the picture is on the GPU: the way to decode it again, or its pixels.
        std::function<Engine::Image()> again;
        std::unique_ptr<Engine::Image> image;
    };
    void Upload(const std::string& name, Entry& entry);
    void Pack(const std::string& name, Entry& entry, const Engine::Image& image);

    std::map<std::string, Entry, std::less<>> entries;
    std::unique_ptr<Engine::Atlas> atlas;
};

}  // namespace Velkar
