#pragma once

#include <cstdint>

#include "sandbox/core/items.h"

namespace Velkar::Sandbox {

struct Account;
class Server;

/// The idle loot of `seconds` at the stage the idle battle fights, with the player's VIP rates:
/// what the idle run and the fast rewards count, and what an idle-loot pouch pays.
ItemList IdleStageLoot(Server& server, const Account& account, double seconds);

/// While the player's idle-chest event runs, idle loot counts this many times.
inline constexpr std::int64_t IdleEventMultiple = 2;

/// The end (Unix ms) of the player's idle-chest event when it runs at `now`, else 0.
std::int64_t IdleEventEnd(const Account& account, std::int64_t now);

}  // namespace Velkar::Sandbox
