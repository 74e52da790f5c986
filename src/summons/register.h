// What the summons feature adds to a game: the summon screen, the reveal and their scenes.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Controllers and scenes, and the gallery entries when a gallery is given.
void RegisterSummons(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
