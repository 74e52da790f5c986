// What the equipment feature adds to a game: its per-login managers, screens and gallery entries.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Managers, controllers and scenes, and the gallery entries when a gallery is given.
void RegisterEquipment(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery);

}  // namespace Velkar
