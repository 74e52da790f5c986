// Fills a picture with a bundle sprite named in its layout, at once or without blocking.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace Velkar::Engine {
struct Sprite;
class UiImage;
}  // namespace Velkar::Engine

namespace Velkar {

// Each time it is shown it loads `itemId` and puts the sprite on `mainImage` (the picture on its
// own node unless set). A late sprite lands only if no newer load was asked for since, and never
// on a destroyed picture.
class AutoApplyIconFromAssetBundle : public Engine::Component {
public:
    VELKAR_CLONE(AutoApplyIconFromAssetBundle)
    std::string itemId;
    std::shared_ptr<Engine::UiImage> mainImage;
    bool needAsync = false;

    // Loads `itemId` again (after a change of id).
    void Apply();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnAwake() override;
    void OnEnable() override { Apply(); }

private:
    Engine::Task<> ApplyAsync(std::string id, std::uint64_t load);
    void Show(const Engine::Sprite* sprite);
    std::uint64_t loads = 0;
};

}  // namespace Velkar
