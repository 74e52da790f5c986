/*
 * Registers the lucky bee's managers, scene controller and scene layout, and adds a gallery entry
 * when there is a gallery. Choosing that entry loads the configuration, then the player's record,
 * and only then shows the scene.
 */
#include "events/luckybee/lucky_bee_register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "events/luckybee/lucky_bee_gacha_scene.h"
#include "events/luckybee/lucky_bee_manager.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

// The gacha of the signed-in veteran, after the fetch the events list makes.
Engine::Task<> ShowGacha() {
    // Neither load's result is checked: the scene opens even when a request was refused or no
    // manager exists.
    if (LuckyBeeManager* bee = LuckyBeeManager::TryInstance()) {
        co_await bee->InitConfigData();
        co_await LuckyBeeUtil::Instance().getLuckyBeeData();
    }
    co_await Gallery::Screens().AsyncView(std::string(LuckyBeeGachaScene::kScene), true);
}

}  // namespace

void RegisterLuckyBee(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                      Gallery* gallery) {
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    managers.RegisterManagerOnce<LuckyBeeManager>("LuckyBeeManager");
    managers.RegisterManagerOnce<LuckyBeeUtil>("LuckyBeeUtil");
    layouts.RegisterController<LuckyBeeGachaScene>("LuckyBeeGachaScene");
    layouts.RegisterScene(scenes, std::string(LuckyBeeGachaScene::kScene),
                          "events/s_luckyBeeGacha");
    // The gallery is optional; the registrations above are made either way.
    if (!gallery) return;
    gallery->Add(std::string(LuckyBeeGachaScene::kScene), [] { return ShowGacha(); });
}

}  // namespace Velkar
