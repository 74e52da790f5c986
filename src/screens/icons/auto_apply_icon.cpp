#include "screens/icons/auto_apply_icon.h"

#include "engine/scene/node.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/assets/internal_resource_manager.h"

namespace Velkar {

void AutoApplyIconFromAssetBundle::OnCloned(const Engine::CloneMap& map) {
    map.Remap(mainImage);
}

void AutoApplyIconFromAssetBundle::OnAwake() {
    if (!mainImage) mainImage = GetNode()->Get<Engine::UiImage>();
}

void AutoApplyIconFromAssetBundle::Apply() {
    const std::uint64_t load = ++loads;
    if (needAsync) {
        // Not a routine of the component: the sprite lands even if the picture was hidden
        // meanwhile.
        ApplyAsync(itemId, load);
    } else {
        Show(InternalResourceManager::LoadSprite(itemId));
    }
}

Engine::Task<> AutoApplyIconFromAssetBundle::ApplyAsync(std::string id, std::uint64_t load) {
    const Engine::Sprite* sprite = co_await InternalResourceManager::LoadSpriteAsync(id);
    // A newer request (another id, or shown again) has the last word.
    if (load != loads) co_return;
    Show(sprite);
}

void AutoApplyIconFromAssetBundle::Show(const Engine::Sprite* sprite) {
    if (!mainImage || mainImage->IsDestroyed()) return;
    if (sprite) {
        mainImage->SetSprite(*sprite);
    } else {
        mainImage->SetSprite(std::string());
    }
}

}  // namespace Velkar
