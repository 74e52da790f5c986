// What the fortune wheel adds to a game: its manager and checks, the wheel screen, the
// milestones, the event quests and the premium pass.
#pragma once

#include "services/reddot/reddot_manager.h"

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterFortuneWheel(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                          Gallery* gallery);
// The wheel's event quests and milestones.
void AddFortuneWheelReddots(ReddotNodes& nodes);

}  // namespace Velkar
