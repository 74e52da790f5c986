#pragma once

#include <cstdint>

namespace Velkar::Sandbox {

struct Account;
class Server;

/// The store granted the fortune wheel's premium pass: the premium rows of the milestones
/// claimed before come with it.
void UnlockFortuneWheelPremium(const Server& server, Account& account);

/// The end of the player's fortune wheel event (Unix milliseconds), 0 without one.
std::int64_t FortuneWheelEventEnd(Account& account);

}  // namespace Velkar::Sandbox
