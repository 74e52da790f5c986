// Whether a hero may gain its next level, what that level costs, and which levels send their
// pending level-ups at once for the level-up offer.
#pragma once

#include <string>
#include <vector>

#include "records/core/items.h"

namespace Velkar {

struct InventoryCharacterCard;

struct LevelUpCheck {
    bool canLevelUp = false;
    // The refusal's text key: "STRING_MAX_LV", "HERO_IN_TOTEM" or the companion limit
    // "STRING_CANNOT_PASS_COMPANION_CHAR_LV" (formatted with `formatArgs`). Empty when the
    // check passed or only items are missing.
    std::string errorKey;
    std::vector<int> formatArgs;
    // The next level's cost; empty at the top of the level table or the star's cap.
    std::vector<Item> cost;
    // The cost spends power essence, which the player confirms first.
    bool needsConfirmation = false;
};

struct LevelUpRules {
    static constexpr std::string_view kConfirmedItem = "CUR6";
    static constexpr std::string_view kTriggerType = "ReachHeroLevel";

    // `shownLevel` is the card's level plus the levels not yet sent.
    static LevelUpCheck CheckCanLevelUp(const InventoryCharacterCard& card, int shownLevel);
    // The cost of reaching `level`; empty when the table has no such row.
    static std::vector<Item> CostOfLevel(int level);
    // Whether reaching `level` triggers the level-up offer.
    static bool CheckLevelNeedUpdate(int level);
    // The text of a refusal, translated and formatted.
    static std::string RefusalText(const LevelUpCheck& check);
};

}  // namespace Velkar
