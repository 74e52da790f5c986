/*
 * Makes three screens of the wisdom event known to the layout and scene loaders, and lists them in
 * the gallery when there is one. Two gallery entries load the event data and then open their
 * screen. The third opens the track first and runs the track's own premium handler, so the popup
 * appears by the same path as in play.
 */
#include "events/wisdom/wisdom_register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "events/wisdom/scene_bounties_wisdom.h"
#include "events/wisdom/scene_challenge_of_wisdom.h"
#include "events/wisdom/wisdom_manager.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

// A screen of the veteran's challenge, once its data is loaded as the events list loads it.
Engine::Task<> ShowLoaded(std::string scene) {
    // The data load is awaited before the view opens. With no manager instance the load is skipped
    // and the screen still opens.
    if (auto* wisdom = TheChallengeOfWisdomManager::TryInstance()) co_await wisdom->InitData();
    co_await Gallery::Screens().AsyncView(std::move(scene), true);
}

// The pass offer over the track, as its get-premium button opens it.
Engine::Task<> ShowOffer() {
    co_await ShowLoaded(std::string(SceneBountiesWisdom::kScene));
    auto* track =
        dynamic_cast<SceneBountiesWisdom*>(Gallery::Screens().Find(SceneBountiesWisdom::kScene));
    // The cast gives null both for a screen that is not open and for one of another type, so one
    // check covers both.
    if (!track) throw std::runtime_error("the pass track is not open");
    track->StartRoutine(track->OnClickGetPremiumPass());
    // The routine belongs to the track and is not awaited, so this task ends once the popup can be
    // found.
    co_await Engine::WaitUntil(
        [] { return Gallery::Screens().Find(PopupBountiesWisdomPass::kScene) != nullptr; });
}

}  // namespace

void RegisterWisdom(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.RegisterManagerOnce<TheChallengeOfWisdomManager>("TheChallengeOfWisdomManager");
    registry.RegisterManagerOnce<TheChallengeOfWisdomUtil>("TheChallengeOfWisdomUtil");
    layouts.RegisterController<SceneChallengeOfWisdom>("SceneChallengeOfWisdom");
    layouts.RegisterScene(scenes, std::string(SceneChallengeOfWisdom::kScene),
                          "events/s_godOfWisdom");
    layouts.RegisterController<SceneBountiesWisdom>("SceneBountiesWisdom");
    layouts.RegisterScene(scenes, std::string(SceneBountiesWisdom::kScene),
                          "events/s_bountiesWisdom");
    layouts.RegisterController<PopupBountiesWisdomPass>("PopupBountiesWisdomPass");
    layouts.RegisterScene(scenes, std::string(PopupBountiesWisdomPass::kScene),
                          "events/s_popupBountiesWisdomPass");
    // Without a gallery the managers, controllers and scenes above are still registered.
    if (!gallery) return;
    gallery->Add(std::string(SceneBountiesWisdom::kScene),
                 [] { return ShowLoaded(std::string(SceneBountiesWisdom::kScene)); });
    gallery->Add(std::string(PopupBountiesWisdomPass::kScene), [] { return ShowOffer(); });
    gallery->Add(std::string(SceneChallengeOfWisdom::kScene),
                 [] { return ShowLoaded(std::string(SceneChallengeOfWisdom::kScene)); });
}

}  // namespace Velkar
