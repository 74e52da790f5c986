#include "events/wisdom/wisdom_register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "events/wisdom/scene_challenge_of_wisdom.h"
#include "events/wisdom/wisdom_manager.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

// A screen of the veteran's challenge, once its data is loaded as the events list loads it.
Engine::Task<> ShowLoaded(std::string scene) {
    if (auto* wisdom = TheChallengeOfWisdomManager::TryInstance()) co_await wisdom->InitData();
    co_await Gallery::Screens().AsyncView(std::move(scene), true);
}

}  // namespace

void RegisterWisdom(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    if (!registry.IsRegistered<TheChallengeOfWisdomManager>())
        registry.RegisterManager<TheChallengeOfWisdomManager>("TheChallengeOfWisdomManager");
    layouts.RegisterController<SceneChallengeOfWisdom>("SceneChallengeOfWisdom");
    layouts.RegisterScene(scenes, std::string(SceneChallengeOfWisdom::kScene),
                          "events/s_godOfWisdom");
    if (!gallery) return;
    gallery->Add(std::string(SceneChallengeOfWisdom::kScene),
                 [] { return ShowLoaded(std::string(SceneChallengeOfWisdom::kScene)); });
}

}  // namespace Velkar
