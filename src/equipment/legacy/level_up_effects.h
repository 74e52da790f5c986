// The level-up light of the older gear screens, in front of the piece and behind it.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

namespace Engine {
class Node;
}  // namespace Engine

// Both effects show for a moment, then go.
Engine::Task<> PlayLevelUpEffects(std::shared_ptr<Engine::Node> front,
                                  std::shared_ptr<Engine::Node> back);

}  // namespace Velkar
