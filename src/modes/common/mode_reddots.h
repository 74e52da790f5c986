// The badge nodes of the modes, which the modes feature adds to the badge registry.
#pragma once

#include "services/reddot/reddot_manager.h"

namespace Velkar {

// The mode tab, the guild's gates, the maze, the dungeon and the events of the modes (training
// camp, hero trial, deep bottom explorer, tokens hunter).
void AddModeReddots(ReddotNodes& nodes);

}  // namespace Velkar
