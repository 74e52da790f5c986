// What the fortune wheel adds to a game: its manager and checks, the wheel screen, the
// milestones, the event quests and the premium pass.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterFortuneWheel(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                          Gallery* gallery);

}  // namespace Velkar
