// Switches of the tutorial that the sign-in resets, kept below the tutorial so that the request
// core can reach them.
#pragma once

namespace Velkar {

struct TutorialSwitches {
    // While set, the idle screen lets the idle loot be collected before its feature unlocks.
    static inline bool activeIdleLoot = false;
};

}  // namespace Velkar
