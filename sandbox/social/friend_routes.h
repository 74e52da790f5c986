#pragma once

#include <string>
#include <vector>

namespace Velkar::Sandbox {

class Router;
struct Account;

/// The friend family under "user/friend": lists, requests, points, search and formations.
void RegisterFriendRoutes(Router& router);

/// The player's own team for friendly battles, five hero ids: the one saved, and until then the
/// main team.
std::vector<std::string> FriendlyFormation(Account& account);
/// The team a friend is fought with, five hero ids: its friendly-battle team, else its profile's
/// heroes. The friend record the lobby shows names these heroes.
std::vector<std::string> FriendBattleTeam(Account& account);

}  // namespace Velkar::Sandbox
