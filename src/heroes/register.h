// What the heroes feature adds to a game: the power calculator behind every hero figure, and the
// hero screens with their scenes.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar::Platform {
class AnalyticsService;
}

namespace Velkar {

class Gallery;

// Controllers and scenes, and the gallery entries when a gallery is given; the hero events go
// to `analytics` when one is given.
void RegisterHeroes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery,
                    Platform::AnalyticsService* analytics);

}  // namespace Velkar
