#include "app/sprite_store.h"

#include "engine/render/atlas.h"

namespace Velkar {

SpriteStore::SpriteStore() = default;
SpriteStore::~SpriteStore() = default;

const Engine::Sprite* SpriteStore::Make(const std::string& name, const Engine::Image& image) {
    Entry& entry = entries[name];
    if (!entry.sprite) entry.sprite = std::make_unique<Engine::Sprite>();
    entry.sprite->name = name;
    entry.sprite->size = glm::vec2(image.Size());
    entry.sprite->texture = nullptr;
    entry.image = std::make_unique<Engine::Image>(image);
    if (atlas) Upload(name, entry);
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
    if (!entry.image) return;
    const Engine::Sprite& packed = atlas->Add(name, *entry.image);
    const std::string keepName = entry.sprite->name;
    *entry.sprite = packed;
    entry.sprite->name = keepName;
    entry.image.reset();
}

}  // namespace Velkar
