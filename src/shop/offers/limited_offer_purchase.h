// The buy button of a limited offer's screen (the flash sale, a trigger offer): the bundle is
// bought while the offer runs and has purchases left, and the screen closes after a purchase;
// otherwise the player is told that the offer has ended and the screen closes.
#pragma once

#include <string>

#include "engine/task/task.h"

namespace Velkar {

// How often the bundle `iapId` may be bought, as its row says; 0 without a row.
int OfferPurchaseLimit(const std::string& iapId);

// Buys the bundle at the store; after a purchase the shop's badges are recounted and `scene`
// closes. A failed purchase leaves the screen open.
Engine::Task<bool> BuyOfferAndClose(std::string iapId, std::string scene);

// Tells the player the offer has ended, then closes `scene`.
Engine::Task<> ShowOfferEndedAndClose(std::string scene);

// `bought` is how often the player bought the bundle `iapId`; its row says how often one may.
// An offer that has ended closes `scene` once the notice is up.
Engine::Task<> BuyLimitedOffer(std::string iapId, int bought, bool outOfTime, std::string scene);

}  // namespace Velkar
