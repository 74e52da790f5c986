// What the battle pass and the pass shops add to the events feature.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterBattlePass(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                        Gallery* gallery);

}  // namespace Velkar
