#include "campaign/register.h"

#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

constexpr double kSampleIdleSeconds = 2 * 3600 + 14 * 60 + 5;
constexpr int kSampleNextStage = 3012;

Engine::Task<> ShowOverlayMenu(Engine::SceneLoader* scenes) {
    SceneManager& manager = Gallery::Screens();
    manager.CloseAllCurrentScene();
    manager.InitOverlayMainMenu();
    co_await Engine::WaitUntil([] { return OverlayMenu::TryInstance() != nullptr; });
    OverlayMenu::Instance().ShowPlayer(SamplePlayer());
}

// The home tab under the overlay menu, as the player sees it after a while away.
Engine::Task<> ShowHome(Engine::SceneLoader* scenes) {
    co_await ShowOverlayMenu(scenes);
    // The overlay opens the home tab by itself.
    co_await Engine::WaitUntil([] { return IdleScene::Instance() != nullptr; });
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
    IdleScene::Instance()->ResetIdleLoot(kSampleIdleSeconds);
    IdleScene::Instance()->UpdateFollowCurrentStage(kSampleNextStage);
}

}  // namespace

PlayerSummary SamplePlayer() {
    return {.name = "Aldric Stormvale",
            .level = 37,
            .experience = 6240,
            .experienceToNext = 9800,
            .combatPower = 1284560,
            .gold = 2450000,
            .gems = 12850};
}

void RegisterCampaign(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                      Gallery* gallery) {
    layouts.RegisterController<OverlayMenu>("OverlayMenu");
    layouts.RegisterController<IdleScene>("IdleScene");
    layouts.RegisterScene(scenes, std::string(OverlayMenu::kScene), "campaign/overlay_menu");
    layouts.RegisterScene(scenes, std::string(IdleScene::kScene), "campaign/idle_menu");
    if (!gallery) return;
    Engine::SceneLoader* loader = &scenes;
    gallery->Add(std::string(OverlayMenu::kScene), [loader] { return ShowOverlayMenu(loader); });
    gallery->Add(std::string(IdleScene::kScene), [loader] { return ShowHome(loader); });
}

}  // namespace Velkar
