// What the hero trial adds to a game: its two per-login managers, its screens and their gallery
// entries.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterHeroTrial(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery);

}  // namespace Velkar
