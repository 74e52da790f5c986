// The arena's opponent offer, which the arena routes make and a finished arena battle renews.
#pragma once

#include <boost/json/array.hpp>
#include <string_view>
#include <vector>

#include "sandbox/battle/fight.h"

namespace Velkar::Sandbox {

struct Account;

/// A new offer of three bots around the player's rating; it is kept as the player's offer.
boost::json::array NextArenaOffer(Account& account);

/// The team that the arena opponent `userId` fights with: the one the player's offer showed, so
/// that its battle power is the power of the offer. Empty for an id that is neither offered nor
/// a bot.
std::vector<FightSlot> ArenaOpponentTeam(Account& account, std::string_view userId);

}  // namespace Velkar::Sandbox
