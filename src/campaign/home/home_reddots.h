// The badge nodes of the home screen, which the campaign adds to the badge registry.
#pragma once

#include "services/reddot/reddot_manager.h"

namespace Velkar {

// The root, the home screen, the base tab with its buildings and the hero roster.
void AddHomeReddots(ReddotNodes& nodes);

}  // namespace Velkar
