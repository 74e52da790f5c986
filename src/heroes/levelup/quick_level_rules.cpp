/*
 * Picks the fourth highest level of the roster, or the lowest when two or three are given: 50, 40,
 * 30 gives 30.
 */
#include "heroes/levelup/quick_level_rules.h"

#include <algorithm>
#include <functional>

namespace Velkar {

int QuickLevelRules::CompanionReference(std::vector<int> levels) {
    if (levels.size() < 2) return kNoCompanionLimit;
    std::sort(levels.begin(), levels.end(), std::greater<>());
    const size_t place = std::min<size_t>(kCompanionPlace, levels.size()) - 1;
    return levels[place];
}

}  // namespace Velkar
