#pragma once

namespace Velkar::Sandbox {

struct Account;
class Server;

/// The store granted the fortune wheel's premium pass: the premium rows of the milestones
/// claimed before come with it.
void UnlockFortuneWheelPremium(const Server& server, Account& account);

}  // namespace Velkar::Sandbox
