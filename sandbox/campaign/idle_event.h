#pragma once

#include <cstdint>

namespace Velkar::Sandbox {

struct Account;

/// While the player's idle-chest event runs, idle loot counts this many times.
inline constexpr std::int64_t IdleEventMultiple = 2;

/// The end (Unix ms) of the player's idle-chest event when it runs at `now`, else 0.
std::int64_t IdleEventEnd(const Account& account, std::int64_t now);

}  // namespace Velkar::Sandbox
