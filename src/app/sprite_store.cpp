#include "app/sprite_store.h"

#include "engine/render/atlas.h"

namespace Velkar {

SpriteStore::SpriteStore() = default;
SpriteStore::~SpriteStore() = default;

const Engine::Sprite* SpriteStore::Make(const std::string& name, const Engine::Image& image,
                                        std::function<Engine::Image()> again) {
    Entry& entry = entries[name];
    if (!entry.sprite) entry.sprite = std::make_unique<Engine::Sprite>();
    entry.sprite->name = name;
    entry.sprite->size = glm::vec2(image.Size());
    entry.sprite->texture = nullptr;
    entry.again = nullptr;
    entry.image.reset();
    if (atlas) {
        Pack(name, entry, image);
    } else if (again) {
        // A file's bytes are a small part of its pixels.
        entry.again = std::move(again);
    } else {
        entry.image = std::make_unique<Engine::Image>(image);
    }
    return entry.sprite.get();
}

const Engine::Sprite* SpriteStore::Find(const std::string& name) const {
    const auto found = entries.find(name);
    return found == entries.end() ? nullptr : found->second.sprite.get();
}

void SpriteStore::AttachGpu() {
    if (atlas) return;
    atlas = std::make_unique<Engine::Atlas>("sprites");
    for (auto& [name, entry] : entries) Upload(name, entry);
}

void SpriteStore::DetachGpu() {
    if (!atlas) return;
    // The pictures come back from the atlas pages only by reading the GPU; keep nothing and
    // let a later attachment find no texture rather than a freed one.
    for (auto& [name, entry] : entries) entry.sprite->texture = nullptr;
    atlas.reset();
}

void SpriteStore::Upload(const std::string& name, Entry& entry) {
    if (entry.image) {
        Pack(name, entry, *entry.image);
    } else if (entry.again) {
        Pack(name, entry, entry.again());
    }
    entry.again = nullptr;
    entry.image.reset();
}

void SpriteStore::Pack(const std::string& name, Entry& entry, const Engine::Image& image) {
    const Engine::Sprite& packed = atlas->Add(name, image);
    const std::string keepName = entry.sprite->name;
    *entry.sprite = packed;
    entry.sprite->name = keepName;
}

}  // namespace Velkar
