// Turns the server's flat action records into the battle's typed action records.
#pragma once

#include "services/battle_model/actions.h"

namespace Velkar {

struct ActionDataAll;

// The typed record of `type` built from `data`, or null for a type that has none (unknown
// types, the battle transition and the revive).
ActionPtr GetActionDetail(ActionCharacter type, const ActionDataAll& data);

}  // namespace Velkar
