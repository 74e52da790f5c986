// The arena's opponent offer, which the arena routes make and a finished arena battle renews.
#pragma once

#include <boost/json/array.hpp>

namespace Velkar::Sandbox {

struct Account;

/// A new offer of three bots around the player's rating; it is kept as the player's offer.
boost::json::array NextArenaOffer(Account& account);

}  // namespace Velkar::Sandbox
