// What the hero routes share: the served configuration, item texts, the player's heroes and
// every formation that may name them.
#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string_view>
#include <vector>

#include "sandbox/core/items.h"

namespace Velkar::Sandbox {

struct Account;
class Server;

/// "CUR1-40;CUR6-8" as item and amount pairs.
ItemList ParseItems(std::string_view text);

/// The served configuration document, read once per server; empty when it has none.
const boost::json::object& ConfigDocument(const Server& server);
/// The rows of a table of the configuration; empty when it has none.
const boost::json::array& ConfigRows(const Server& server, std::string_view table);
/// The one row of a constant table; empty when it has none.
const boost::json::object& ConfigConstant(const Server& server, std::string_view table);

boost::json::array& Heroes(Account& account);
boost::json::object* FindHero(Account& account, std::string_view genId);
/// Every saved formation of the player, as the lists of ids the save holds.
std::vector<boost::json::array*> Formations(Account& account);

}  // namespace Velkar::Sandbox
