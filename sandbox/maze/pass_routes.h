#pragma once

#include <boost/json/object.hpp>
#include <cstdint>

namespace Velkar::Sandbox {

struct Account;
class Server;

/// The player's maze battle pass record as the client reads it (the shop's tab carries it).
boost::json::object MazePassRecord(const Server& server, Account& account);
/// Points a won maze battle earns towards the pass of the season running at `nowMs`.
inline constexpr std::int64_t kMazePassPointsPerWin = 50;
void AddMazePassPoints(Account& account, std::int64_t nowMs, std::int64_t points);
/// The store granted the premium column.
void UnlockMazePassPremium(const Server& server, Account& account);

}  // namespace Velkar::Sandbox
