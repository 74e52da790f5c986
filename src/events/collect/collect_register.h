// What the collect-heroes event adds to a game.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterCollectHeroes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                           Gallery* gallery);

}  // namespace Velkar
