// What the world map, the bounty board and the towers add to a game: their screens, per-login
// services, badge rule and gallery entries.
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

void RegisterWorldMap(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery,
                      Platform::AnalyticsService* analytics);

}  // namespace Velkar
