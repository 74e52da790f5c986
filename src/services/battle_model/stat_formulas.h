// The hero calculator's formulas that the battle uses: a base stat at a level and star, and the
// combat power of final stats. The hero calculator binds its own; until then the battle uses the
// shared formulas computed from the configuration here.
#pragma once

#include <cstdint>
#include <functional>

namespace Velkar {

struct StatFormulas {
    // A base stat (attack, hit points or defence) at a level and star.
    static float StatByLevel(int baseStat, int level, int star, float growth);
    // Combat power of final attack, hit points and defence.
    static std::int64_t FormalCombatPower(float attack, float maxHp, float defence);

    static void Bind(std::function<float(int, int, int, float)> statByLevel,
                     std::function<std::int64_t(float, float, float)> combatPower);
};

}  // namespace Velkar
