// The badge nodes of the home screen's right column, which the social feature adds to the badge
// registry.
#pragma once

#include "services/reddot/reddot_manager.h"

namespace Velkar {

// The right column: the inventory, the mail and the friends.
void AddRightColumnReddots(ReddotNodes& nodes);

}  // namespace Velkar
