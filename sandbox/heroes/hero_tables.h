// What the hero routes share: the constant tables, the player's heroes and every formation
// that may name them.
#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/core/items.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

struct Account;
class Server;

/// The one row of a constant table; empty when it has none.
const boost::json::object& ConfigConstant(const Server& server, std::string_view table);

/// A hero as the save keeps one that just came to the player: never bred, unlocked, with no
/// gear, no signature weapon and no artifact.
boost::json::object NewHeroRecord(std::string id, std::string followerId, std::int64_t star,
                                  std::int64_t level, std::int64_t createdAt);

/// The player's heroes; asked for writing, the list is added, empty, to a save without one.
boost::json::array& Heroes(Account& account);
const boost::json::array& Heroes(const Account& account);
boost::json::object* FindHero(Account& account, std::string_view genId);
const boost::json::object* FindHero(const Account& account, std::string_view genId);
/// Takes heroes out of the player's list, and out of the blessings of every artifact, so that a
/// hero given back or merged away leaves its artifact's slot free.
void RemoveHeroes(Account& account, const std::set<std::string>& genIds);
/// Every saved formation of the player, as the lists of ids the save holds.
std::vector<boost::json::array*> Formations(Account& account);
/// The main team as a list of hero card ids, empty slots kept: the save keeps it as the client
/// sends it (a list) or as the first save holds it (an object with its list).
boost::json::array MainFormation(const Account& account);
/// Gives each hero blessed by a totem slot the level the totem lends it, as the game's rule
/// makes it: the level of the fifth strongest hero by own level, up to the blessed hero's star
/// limit. A blessed hero's record holds the lent level; its slot keeps its own.
void LendTotemLevels(const Server& server, Account& account);
/// Enters a hero who came to the player in the hero book, with the highest star reached, and
/// adds the race points of each newly reached star to the race's score, as the client does
/// for every hero it receives.
void RecordInLibrary(const Server& server, Account& account, const std::string& followerId,
                     int star);

}  // namespace Velkar::Sandbox
