/*
 * Decides whether a hero may take its next level, reading the loaded configuration and the
 * player's save without changing either. CheckCanLevelUp tests in a fixed order, level cap, totem,
 * companion limit and then items, and the first refusal ends the check. The LevelUpCheck it fills
 * carries the cost and the refusal key on to RefusalText, which turns them into the message.
 */
#include "heroes/levelup/level_up_rules.h"

#include <algorithm>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/star_config.h"
#include "records/shop/offer_config.h"
#include "screens/common/screen_texts.h"

namespace Velkar {

namespace {

constexpr std::string_view kMaxLevel = "STRING_MAX_LV";
constexpr std::string_view kInTotem = "HERO_IN_TOTEM";
constexpr std::string_view kCompanionLimit = "STRING_CANNOT_PASS_COMPANION_CHAR_LV";

// No hero may run more than `constraintLevel` levels ahead of the player's `constraint`-th
// strongest other hero once it passes `constraintApply`.
bool PassesCompanionLimit(const User& save, const InventoryCharacterCard& card, int shownLevel,
                          int cap, LevelUpCheck& check) {
    TotemConstant constants;
    if (GameData::Config().TotemConstant) constants = *GameData::Config().TotemConstant;
    if (shownLevel < constants.constraintApply) return true;
    std::vector<int> levels;
    if (save.inventory) {
        for (const auto& entry : save.inventory->characterCards) {
            if (entry.second && entry.second->genId != card.genId)
                levels.push_back(entry.second->level);
        }
    }
    std::sort(levels.begin(), levels.end(), std::greater<>());
    // With fewer than two other heroes this fallback turns the test below into shownLevel < cap,
    // which CheckCanLevelUp has already ensured, so the limit does not bind.
    int reference = cap - constants.constraintLevel;
    if (levels.size() >= 2 && constants.constraint > 0) {
        // `constraint` counts from one, so the test for a positive value keeps the subtraction
        // from wrapping. With constraint 4 and other levels 50, 40, 30, 20, 10 the reference is
        // 20; with only 50, 40, 30 it is the lowest, 30.
        const size_t at = std::min(static_cast<size_t>(constants.constraint), levels.size()) - 1;
        reference = levels[at];
    }
    if (shownLevel < constants.constraintLevel + reference) return true;
    check.errorKey = kCompanionLimit;
    // RefusalText formats only when there are exactly two arguments, so both must be set along
    // with the key.
    check.formatArgs = {constants.constraint + 1, constants.constraintLevel};
    return false;
}

}  // namespace

std::vector<Item> LevelUpRules::CostOfLevel(int level) {
    const auto* row = GameData::Config().LevelUpCostRef.Find(level);
    if (!row || !*row) return {};
    return {(*row)->cost.begin(), (*row)->cost.end()};
}

LevelUpCheck LevelUpRules::CheckCanLevelUp(const InventoryCharacterCard& card, int shownLevel) {
    LevelUpCheck check;
    const ConfigAll& config = GameData::Config();
    const int cap = Utilities::GetLevelLimitByStar(card.star);
    if (shownLevel >= cap || shownLevel >= static_cast<int>(config.LevelUpCost.size())) {
        check.errorKey = kMaxLevel;
        return check;
    }
    // Filled before the totem and companion tests, so those refusals still carry the cost of the
    // next level.
    check.cost = CostOfLevel(shownLevel + 1);
    check.needsConfirmation = std::any_of(check.cost.begin(), check.cost.end(),
                                          [](const Item& i) { return i.itemId == kConfirmedItem; });
    const User& save = GameData::Save();
    if (UserSaveUtilities::GetTotemSlotByGenId(save, card.genId)) {
        check.errorKey = kInTotem;
        return check;
    }
    if (!PassesCompanionLimit(save, card, shownLevel, cap, check)) return check;
    // Failing here leaves errorKey empty, which RefusalText reads as missing items.
    check.canLevelUp = UserSaveUtilities::EnoughItems(save, check.cost);
    return check;
}

// Matches the exact level only: a row asking for 20 answers at 20, not at 21, so a caller that
// skips a level misses its offer.
bool LevelUpRules::CheckLevelNeedUpdate(int level) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return false;
    return std::any_of(config->FlashSaleTriggerConfig.begin(), config->FlashSaleTriggerConfig.end(),
                       [level](const auto& row) {
                           return row && row->triggerType == kTriggerType &&
                                  row->requireNumber == level;
                       });
}

// A check that passed has an empty key as well, so ask for the text only when canLevelUp is false.
std::string LevelUpRules::RefusalText(const LevelUpCheck& check) {
    if (check.errorKey.empty()) return ScreenTexts::Tr("STRING_INSUFFICIENT_ITEMS");
    const std::string text = ScreenTexts::Tr(check.errorKey);
    if (check.formatArgs.size() == 2)
        return Engine::FormatText(text, check.formatArgs[0], check.formatArgs[1]);
    return text;
}

}  // namespace Velkar
