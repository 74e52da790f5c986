#pragma once

#include <boost/json/object.hpp>

namespace Velkar::Sandbox {

class Server;
struct Account;

/// Applies the end of a grand-adventure battle to the player's level (the battle's `level` and
/// `position` are in `body`) and adds the level's side of it to the end record.
void GrandBattleEnd(Server& server, Account& account, const boost::json::object& body, bool won,
                    boost::json::object& record);

}  // namespace Velkar::Sandbox
