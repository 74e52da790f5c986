// Enumerations of the server service.
#pragma once

#include "engine/json/record.h"

namespace Velkar {

// The server environments a store-review build can be moved to.
enum class SwitchTo { DEV = 0, STG = 1, PRO = 2 };
VELKAR_ENUM(SwitchTo, DEV, STG, PRO)

enum class ServerStatus { UPDATE = 0, NONE = 1, FLEXIBLE = 2 };
VELKAR_ENUM(ServerStatus, UPDATE, NONE, FLEXIBLE)

// How the player signs in.
enum class AccountType { GC = 0, GG = 1, FB = 2, GUEST = 3, TEST = 4, DRUMVALE = 5 };
VELKAR_ENUM(AccountType, GC, GG, FB, GUEST, TEST, DRUMVALE)

enum class ChooseServerStatus { MAINTAIN = 0, FULL = 1, GOOD = 2 };
VELKAR_ENUM(ChooseServerStatus, MAINTAIN, FULL, GOOD)

}  // namespace Velkar
