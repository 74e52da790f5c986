// What the events feature adds to a game: the quest keepers, the quest screen and the event list.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Per-login managers, controllers and scenes, and the gallery entries when a gallery is given.
void RegisterEvents(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
