// The level rules of the quick level-up screen, which differ from the hero screen's: a blessed
// hero is refused outright, and the companion limit holds the shown hero within 19 levels of the
// fourth strongest level of the roster at every level.
#pragma once

#include <string>
#include <vector>

#include "records/core/items.h"

namespace Velkar {

struct QuickLevelCheck {
    // "STRING_CANNOT_LEVEL_IN_TOTEM", "STRING_MAX_LV" or "STRING_CANNOT_PASS_COMPANION_CHAR_LV";
    // empty when only items may be short.
    std::string errorKey;
    // The next level's cost; empty with a refusal.
    std::vector<Item> cost;
    // The ids of the cost items held short.
    std::vector<std::string> shortItems;
    bool CanLevelUp() const { return errorKey.empty() && !cost.empty() && shortItems.empty(); }
};

struct QuickLevelRules {
    // Levels above the reference that the shown hero may not pass.
    static constexpr int kCompanionLead = 19;
    // The reference with fewer than two heroes owned: no limit in practice.
    static constexpr int kNoCompanionLimit = 1000;
    // The reference's place among the roster's levels, highest first.
    static constexpr int kCompanionPlace = 4;

    // The reference level of the companion limit from every owned hero's level.
    static int CompanionReference(std::vector<int> levels);
    // `owned` gives the amount held of an item id (the screen's own copy).
    template <class Owned>
    static QuickLevelCheck Check(int shownLevel, int starCap, int levelRows, bool inTotem,
                                 const std::vector<int>& rosterLevels,
                                 const std::vector<Item>& nextCost, Owned owned) {
        QuickLevelCheck check;
        if (inTotem) {
            check.errorKey = "STRING_CANNOT_LEVEL_IN_TOTEM";
        } else if (shownLevel >= starCap || shownLevel >= levelRows) {
            check.errorKey = "STRING_MAX_LV";
        } else if (shownLevel > CompanionReference(rosterLevels) + kCompanionLead) {
            check.errorKey = "STRING_CANNOT_PASS_COMPANION_CHAR_LV";
        }
        if (!check.errorKey.empty()) return check;
        check.cost = nextCost;
        for (const Item& item : nextCost) {
            if (owned(item.itemId) < item.number) check.shortItems.push_back(item.itemId);
        }
        return check;
    }
};

}  // namespace Velkar
