// The buy button of a limited offer's screen (the flash sale, a trigger offer): the bundle is
// bought while the offer runs and has purchases left, and the screen closes after a purchase;
// otherwise the player reads that the offer has ended and the screen closes after it.
#pragma once

#include <string>

#include "engine/task/task.h"

namespace Velkar {

// `bought` is how often the player bought the bundle `iapId`; its row says how often one may.
Engine::Task<> BuyLimitedOffer(std::string iapId, int bought, bool outOfTime, std::string scene);

}  // namespace Velkar
