// What the mystical treasure adds to a game.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterMysticalTreasure(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                              Gallery* gallery);

}  // namespace Velkar
