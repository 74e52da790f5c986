/*
 * Assembles the battlefield under a scene root and ties its life to the global services it feeds.
 * Build makes the catalogue, pools, scenery, camera, view and text layer, and StartBattle later
 * puts a battle core on top of that view. One live world is remembered in a file-level pointer,
 * which Ensure uses to avoid building a second. When the world's node goes, the core is taken down
 * first and the shared services are emptied after it.
 */
#include "battle_view/view/battle_world.h"

#include "battle/core/core_manager.h"
#include "battle_view/camera/main_camera.h"
#include "battle_view/effects/effect_catalogue.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/status_manager.h"
#include "battle_view/register_screens.h"
#include "battle_view/scenery/environment_manager.h"
#include "battle_view/scenery/scenery_library.h"
#include "battle_view/texts/in_game_menu.h"
#include "battle_view/view/view_manager.h"
#include "core/containers/pool_manager.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "services/battle_model/battle_data.h"
#include "widgets/model3d/model_library.h"

namespace Velkar {

namespace {
// Does not own the world. Build sets it and OnObjectDestroyed clears it.
BattleWorld* liveWorld = nullptr;
}

BattleWorld* BattleWorld::TryInstance() {
    return liveWorld;
}

std::shared_ptr<BattleWorld> BattleWorld::Build(Engine::Node& sceneRoot) {
    auto root = sceneRoot.CreateChild("Battle");
    auto world = root->Add<BattleWorld>();
    liveWorld = world.get();
    world->catalogue = std::make_shared<EffectCatalogue>();
    // Held weakly, so that the model library's callback does not keep the catalogue alive. After
    // the catalogue is gone a look gets empty view configurations.
    std::weak_ptr<EffectCatalogue> catalogue = world->catalogue;
    ModelLibrary::Instance().viewConfigSource = [catalogue](const HeroLook& look) {
        const auto live = catalogue.lock();
        return live ? live->ConfigsFor(look) : ModelViewConfigs{};
    };
    auto poolRoot = root->CreateChild("Pool");
    PoolManager::Instance().SetRoot(poolRoot);
    root->CreateChild("Effects")->Add<EffectManager>();
    StatusManager::Load().CachedData();

    auto scenery = root->CreateChild("Scenery")->Add<EnvironmentManager>();
    scenery->SetScenes(std::make_shared<SceneryLibrary>());
    auto cameraNode = MainCamera::Create();
    root->AddChild(cameraNode);
    std::weak_ptr<EnvironmentManager> weakScenery = scenery;
    // The camera's depth report drives the spawning of scenery. The weak pointer and the
    // IsDestroyed test cover a camera that reports after the scenery has gone.
    cameraNode->Get<MainCamera>()->onTargetDepth = [weakScenery](float depth) {
        if (const auto live = weakScenery.lock(); live && !live->IsDestroyed()) {
            live->CheckSpawnNewObject(depth);
        }
    };
    world->view = root->CreateChild("Views")->Add<ViewManager>();
    world->texts = InGameMenu::Create();
    // The texts hang under the scene root and not under the battle node, which is why
    // OnObjectDestroyed has to destroy them itself.
    sceneRoot.AddChild(world->texts);
    return world;
}

BattleWorld& BattleWorld::Ensure() {
    if (liveWorld) return *liveWorld;
    auto& scenes = Engine::SceneLoader::Current();
    // A scene of this name without a live world is a leftover, and is unloaded before a new one is
    // made.
    if (const auto old = scenes.Find(kScene)) scenes.Unload(old);
    const auto scene = scenes.CreateScene(kScene);
    return *Build(*scene->Root());
}

Engine::Task<> BattleWorld::Open() {
    BattleWorld* world = &Ensure();
    try {
        co_await world->StartBattle();
    } catch (const Engine::TaskCanceled&) {
        // Cancellation must reach the caller. The handler below would otherwise log it as a failed
        // start, if it derives from std::exception.
        throw;
    } catch (const std::exception& error) {
        // The home works without its battle; the player still sees everything else.
        Engine::LogWarning(Engine::LogChannel::Battle, "the idle battle did not start: {}",
                           error.what());
    }
}

void BattleWorld::Close() {
    if (auto* scenes = Engine::SceneLoader::TryCurrent()) scenes->Unload(kScene);
}

Engine::Task<> BattleWorld::StartBattle() {
    // The core is assigned before its Init is awaited, so a second call returns at once even while
    // the first is still starting.
    if (core) co_return;
    // The battle plays the signed-in player's formation.
    BattleData::SetSaveSource([] { return GameData::TrySave(); });
    BattleData::SetConfig(GameData::SharedConfig());
    core = Make<CoreManager>(view);
    BindBattleScreenHooks(*core);
    view->SetCore(core.get());
    co_await core->Init();
}

// Takes things down in order of use: the core is destroyed while its view still stands, then the
// view is told that it has no core. The shared pools and libraries come last.
void BattleWorld::OnObjectDestroyed() {
    // The comparison keeps the pointer of a newer world, should one have been built before this
    // one went.
    if (liveWorld == this) liveWorld = nullptr;
    if (core) core->Destroy();
    core.reset();
    if (view) view->SetCore(nullptr);
    if (texts) texts->Destroy();
    // The copies stood under the battlefield and went with it.
    PoolManager::Instance().ClearAllCached();
    PoolManager::Instance().SetRoot(nullptr);
    StatusManager::SetInstance(nullptr);
    ModelLibrary::Shutdown();
    Component::OnObjectDestroyed();
}

}  // namespace Velkar
