#pragma once

#include <string>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace Velkar::Sandbox {

class Server;
struct Account;

/// Applies the end of a grand-adventure battle to the player's level (the battle's `level` and
/// `position` are in `body`) and adds the level's side of it to the end record.
void GrandBattleEnd(Server& server, Account& account, const boost::json::object& body, bool won,
                    boost::json::object& record);

/// Makes `formation` (hero instance ids, empty for an empty slot) the team of the player's grand
/// level; every id must be one of the level's heroes, hired ones included. False changes nothing.
bool SetGrandFormation(Server& server, Account& account, const std::string& levelId,
                       const boost::json::array& formation);

/// The level's team slot by slot: the level's hero record, or null for an empty slot or a hero
/// with no health left. Empty for an unknown level.
boost::json::array GrandTeam(Server& server, Account& account, const std::string& levelId);

/// The enemies still standing on the tile the player stands on in that level, as hero records
/// (`followerId`, `level`, `star`). Empty when the tile holds no enemy or the level is unknown.
boost::json::array GrandEnemies(Server& server, Account& account, const std::string& levelId);

}  // namespace Velkar::Sandbox
