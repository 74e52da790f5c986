// Whether the player's battle pass season runs.
#pragma once

namespace Velkar::BattlePassUtils {

// The save holds a battle pass whose season has not ended (an end of 0 never ends).
bool CheckActive();

}  // namespace Velkar::BattlePassUtils
