// The arena's opponent offer, which the arena routes make and a finished arena battle renews.
#pragma once

#include <boost/json/array.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sandbox/battle/fight.h"

namespace Velkar::Sandbox {

struct Account;
class Server;

/// A new offer of three bots around the player's rating; it is kept as the player's offer.
boost::json::array NextArenaOffer(Account& account);

/// Moves the rating of the defender `defenderId` of a fight `attacker` fought by `change`: a
/// bot's as this attacker sees it, another sandbox player's for everyone.
void MoveDefenderElo(Server& server, Account& attacker, std::string_view defenderId,
                     std::int64_t change);

/// Settles the try of a rival on the defence of `account` that came due since its last fight,
/// if any, before the fight with `opponentId` that ends now is written; the rival is never that
/// opponent.
void SettleRivalAttack(Server& server, Account& account, std::string_view opponentId);

/// The team that the arena opponent `userId` fights with: the one the player's offer showed, so
/// that its battle power is the power of the offer. Empty for an id that is neither offered nor
/// a bot.
std::vector<FightSlot> ArenaOpponentTeam(Account& account, std::string_view userId);

}  // namespace Velkar::Sandbox
