// The badge nodes of the shop, which the shop feature adds to the badge registry.
#pragma once

#include "services/reddot/reddot_manager.h"

namespace Velkar {

// The shop's ships and their pages, the daily deals, the piggy bank and the VIP points. The VIP
// quests and the battle-pass pages read the events and the maze, which add those leaves.
void AddShopReddots(ReddotNodes& nodes);

}  // namespace Velkar
