/*
 * Works out what feeding equipment to a piece does to its level and price, reading definitions and
 * tables from the shared GameData configuration. FoodStacks gathers the spare pieces, FoodKey
 * turns a piece into the key that GetFoodExp values, and AutoSelect uses those values to choose
 * amounts. LevelRows supplies the table rows that CalculateLevelAndCost then consumes one level at
 * a time. Nothing here changes the save; the results describe a selection only.
 */
#include "services/gear/equipment_level.h"

#include <algorithm>
#include <cmath>

#include "core/state/game_data.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"

namespace Velkar::EquipmentLevel {

// The returned pointers refer to rows held by the configuration, so they must not outlive it. An
// equipment id without a definition throws through EquipmentUtils::Config.
std::vector<const EquipmentLevelUpConfig*> LevelRows(const InventoryEquipmentCard& piece) {
    const auto rarity = EquipmentUtils::Config(piece.equipmentId).rarity;
    std::vector<const EquipmentLevelUpConfig*> rows;
    for (const auto& row : GameData::Config().EquipmentLevelUpConfig)
        if (row && row->rarity == rarity && row->level > piece.level) rows.push_back(row.Get());
    return rows;
}

// Relies on the rows starting just above currentLevel and rising one level at a time, since each
// row passed adds exactly one level. With 40 experience held, rows of 100 and 200 experience at
// rates 2 and 3, and 150 fed, the first 60 points cost 120 and gain a level, and the other 90 cost
// 270 and stay as remainder: cost 390.
LevelCalculationResult CalculateLevelAndCost(const std::vector<const EquipmentLevelUpConfig*>& rows,
                                             int maxLevel, int currentLevel,
                                             std::int64_t currentExp, std::int64_t additionalExp) {
    LevelCalculationResult result{currentLevel, currentExp, 0};
    std::int64_t added = additionalExp;
    for (const EquipmentLevelUpConfig* row : rows) {
        if (result.level >= maxLevel) break;
        const float rate = row->costPerExp.number;
        // Experience already held counts towards the first row only; remainingExp is zero for
        // later rows.
        const std::int64_t need = row->exp - result.remainingExp;
        // Strictly less, so food that exactly fills a row gains the level and leaves a remainder
        // of 0.
        if (added < need) {
            result.remainingExp += added;
            result.cost += rate * static_cast<float>(added);
            break;
        }
        ++result.level;
        result.cost += rate * static_cast<float>(need);
        result.remainingExp = 0;
        added -= need;
        if (result.level >= maxLevel) break;
    }
    return result;
}

std::vector<FoodStack> FoodStacks(bool lockRelic, std::string_view except) {
    const User& save = GameData::Save();
    EquipmentCardList candidates;
    if (!save.inventory) return {};
    for (const auto& entry : save.inventory->equipmentCards) {
        const auto& piece = entry.second;
        // The piece being levelled is passed as `except`, and worn pieces are skipped, so neither
        // can be offered as its own food or taken off a hero.
        if (!piece || piece->genId == except ||
            InventoryCharacterCardUtilitites::CheckCharactorWearItem(piece->genId))
            continue;
        const auto rarity = EquipmentUtils::Config(piece->equipmentId).rarity;
        if (rarity == RarityEquipmentV2::Artifact) continue;
        const bool relicOrTier = rarity >= RarityEquipmentV2::Relic;
        const bool tier = rarity >= RarityEquipmentV2::Tier1;
        if (lockRelic && relicOrTier) continue;
        if (!lockRelic && (rarity >= RarityEquipmentV2::Tier3 ||
                           (tier && piece->bonusFaction != RaceCharacterType::Unknown)))
            continue;
        candidates.push_back(piece);
    }
    std::vector<FoodStack> stacks;
    const auto ordered = EquipmentUtils::SortEquipmentCardsByRarityThenId(candidates, false);
    for (const auto& first : EquipmentUtils::RemoveDuplicateEquipment(ordered)) {
        int count = 0;
        // The search scans the whole inventory again and knows nothing of `except`, so the
        // excluded piece has to be left out of the count a second time.
        for (const auto& same : EquipmentUtils::SearchEquipmentsInInventory(*first))
            if (same->genId != except) ++count;
        stacks.push_back({first, count});
    }
    return stacks;
}

std::string FoodKey(const InventoryEquipmentCard& piece) {
    return Engine::EnumName(EquipmentUtils::Config(piece.equipmentId).rarity) + "-" +
           std::to_string(piece.level);
}

std::vector<Item> OwnedHammers(const User& save) {
    std::vector<Item> hammers;
    if (!save.inventory) return hammers;
    for (const auto& [id, amount] : save.inventory->items) {
        const bool hammer =
            std::find(std::begin(kHammers), std::end(kHammers), id) != std::end(kHammers);
        if (hammer && amount > 0) hammers.emplace_back(id, amount);
    }
    return hammers;
}

std::int64_t GetFoodExp(std::string_view foodKey) {
    const ConfigAll& config = GameData::Config();
    // Piece keys and hammer ids share this lookup: the piece table is tried first, then the item
    // table.
    if (const auto* row = config.EquipmentMaterialConfigRef.Find(std::string(foodKey)); row && *row)
        return (*row)->exp;
    if (const auto* row = config.EquipmentItemMaterialConfigRef.Find(std::string(foodKey));
        row && *row)
        return (*row)->exp;
    return 0;
}

// The result runs parallel to the hammers followed by the stacks, so unused foods still get a 0.
// For a target of 250 and five hammers worth 100, ceil(2.5) takes 3; the rest becomes -50 and all
// later entries are 0.
std::vector<int> AutoSelect(const std::vector<FoodOffer>& hammers,
                            const std::vector<FoodOffer>& stacks, std::int64_t target) {
    std::vector<int> taken;
    double rest = static_cast<double>(target);
    for (const FoodOffer& hammer : hammers) {
        const double each = static_cast<double>(GetFoodExp(hammer.key));
        int count = 0;
        // A food worth 0 is skipped, which also keeps the divisions below away from zero.
        if (rest >= 1 && each > 0) {
            if (hammer.available * each < rest) {
                count = hammer.available;
            } else {
                count = static_cast<int>(std::ceil(rest / each));
            }
            rest -= each * count;
        }
        taken.push_back(count);
    }
    for (const FoodOffer& stack : stacks) {
        const double each = static_cast<double>(GetFoodExp(stack.key));
        int count = 0;
        if (rest >= 1 && each > 0) {
            const double all = each * stack.available;
            if (rest < all) {
                count = static_cast<int>(std::ceil(rest / each));
                rest = 0;
            } else {
                count = stack.available;
                rest -= all;
            }
        }
        taken.push_back(count);
    }
    return taken;
}

std::vector<Item> TierStonesOf(
    const std::vector<std::pair<const EquipmentConfigP3*, int>>& selected) {
    int t1Far = 0, t2Far = 0, t1Close = 0, t2Close = 0;
    for (const auto& [row, count] : selected) {
        if (!row || count <= 0) continue;
        const bool tier1 = row->rarity == RarityEquipmentV2::Tier1;
        const bool tier2 = row->rarity == RarityEquipmentV2::Tier2;
        if (row->range == RangeType::Far) {
            t1Far += tier1 ? count : 0;
            t2Far += tier2 ? count : 0;
        } else if (row->range == RangeType::Close) {
            t1Close += tier1 ? count : 0;
            t2Close += tier2 ? count : 0;
        }
    }
    std::vector<Item> stones;
    const auto add = [&stones](const char* id, int count) {
        if (count > 0) stones.emplace_back(id, static_cast<float>(count));
    };
    // A Tier2 piece has passed through Tier1, so it counts for both stones: two Tier1 and one
    // Tier2 far pieces give 3 first-tier and 1 second-tier far stones.
    add("MAT_RS_T1_01", t1Far + t2Far);
    add("MAT_RS_T2_01", t2Far);
    add("MAT_RS_T1_02", t1Close + t2Close);
    add("MAT_RS_T2_02", t2Close);
    return stones;
}

}  // namespace Velkar::EquipmentLevel
