// What the PvP and challenge modes add to a game: their per-login managers, screens, scenes and
// gallery entries. Each mode keeps its own part in its folder; this is the one list of them.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Controllers and scenes, and the gallery entries when a gallery is given.
void RegisterModes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
