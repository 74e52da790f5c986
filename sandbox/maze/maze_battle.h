// What a maze battle does to the sandbox's run: the fought slot moves on and the run's heroes
// carry their wounds.
#pragma once

#include <boost/json.hpp>

namespace Velkar::Sandbox {

struct Account;

// The end record's "heroes", "enemies" and "formation" after a fight on the slot at the
// battle's "position"; the run's copy changes as the client's will.
boost::json::object MazeBattleEnd(Account& account, const boost::json::object& body, bool won);

}  // namespace Velkar::Sandbox
