// The badge nodes of the open hero's gear slots, which the equipment feature adds to the badge
// registry.
#pragma once

#include "services/reddot/reddot_manager.h"

namespace Velkar {

// The four gear slots, the signature weapon and the artifact of the hero the badges judge
// (`SetReddotOpenHero`).
void AddGearReddots(ReddotNodes& nodes);

}  // namespace Velkar
