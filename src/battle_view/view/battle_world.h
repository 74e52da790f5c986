// The battle as it stands in the main game scene: the 3D battlefield (camera rig, scenery, the
// cast, effect pools), the heads-up layer over it, and the battle core that drives them. Built
// once behind the home screen; the idle battle starts with it.
#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class Node;
}

class CoreManager;
class EffectCatalogue;
class ViewManager;

class BattleWorld : public Engine::Component {
public:
    static constexpr const char* kScene = "Battlefield";

    // Loads the battlefield scene beside the main game scene and starts the idle battle on it.
    static Engine::Task<> Open();
    // The battlefield scene with its view but no battle core yet (made when missing).
    static BattleWorld& Ensure();
    // Unloads it (the main game scene is going).
    static void Close();

    // The world of the running main game scene, or null.
    static BattleWorld* TryInstance();

    // Puts the battlefield and the heads-up layer under `sceneRoot` (a node of a loaded scene).
    static std::shared_ptr<BattleWorld> Build(Engine::Node& sceneRoot);

    // Makes the battle core on the view and starts the idle battle.
    Engine::Task<> StartBattle();
    ViewManager& View() const { return *view; }
    CoreManager* Core() const { return core.get(); }
    EffectCatalogue& Catalogue() const { return *catalogue; }

protected:
    void OnObjectDestroyed() override;

private:
    std::shared_ptr<ViewManager> view;
    std::shared_ptr<CoreManager> core;
    std::shared_ptr<EffectCatalogue> catalogue;
    std::shared_ptr<Engine::Node> texts;
};

}  // namespace Velkar
