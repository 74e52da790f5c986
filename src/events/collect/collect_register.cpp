/*
 * Registers the row and screen controllers and the scene with its layout, then adds a gallery
 * entry that opens the scene by the same name.
 */
#include "events/collect/collect_register.h"

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "events/collect/collect_heroes_scene.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

// The veteran's milestones, the first ones reached.
Engine::Task<> ShowCollectHeroes() {
    co_await Gallery::Screens().AsyncView(std::string(CollectHeroesMainScene::kScene), false);
}

}  // namespace

void RegisterCollectHeroes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                           Gallery* gallery) {
    layouts.RegisterController<CollectHeroesMilestoneItem>("CollectHeroesMilestoneItem");
    layouts.RegisterController<CollectHeroesMainScene>("CollectHeroesMainScene");
    layouts.RegisterScene(scenes, std::string(CollectHeroesMainScene::kScene),
                          "events/s_collectHeroesMain");
    // A null gallery is accepted: the event is registered all the same, and only the gallery entry
    // is left out.
    if (!gallery) return;
    gallery->Add(std::string(CollectHeroesMainScene::kScene), [] { return ShowCollectHeroes(); });
}

}  // namespace Velkar
