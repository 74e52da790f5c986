// The arithmetic of levelling a piece by feeding it: which pieces may be eaten, what a food is
// worth, the level and cost a selection reaches, and the auto-selection towards the next level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "records/core/items.h"

namespace Velkar {

struct EquipmentConfigP3;
struct EquipmentLevelUpConfig;
struct InventoryEquipmentCard;
struct User;

namespace EquipmentLevel {

inline constexpr std::string_view kLevelCurrency = "CUR2";
inline constexpr std::string_view kHammers[] = {"MAT_HTK01", "MAT_HTK02"};

struct LevelCalculationResult {
    int level = 0;
    std::int64_t remainingExp = 0;
    float cost = 0;
};

// The level rows of the piece's rarity above its level, in table order.
std::vector<const EquipmentLevelUpConfig*> LevelRows(const InventoryEquipmentCard& piece);
// Walks the rows: each point fed costs the rate of the level it goes into; food past the
// definition's maximum level is neither counted nor charged.
LevelCalculationResult CalculateLevelAndCost(const std::vector<const EquipmentLevelUpConfig*>& rows,
                                             int maxLevel, int currentLevel,
                                             std::int64_t currentExp, std::int64_t additionalExp);

// A stack of identical free pieces offered as food: the first piece and how many there are.
struct FoodStack {
    Engine::Ref<InventoryEquipmentCard> first;
    int count = 0;
};
// Free, non-artifact pieces, lowest rarity first. With `lockRelic` no Relic or tier piece is
// offered; without it Tier3 and Tier4 pieces and tier pieces with a faction bonus stay out.
std::vector<FoodStack> FoodStacks(bool lockRelic, std::string_view except);
// "Rarity-level" for a piece.
std::string FoodKey(const InventoryEquipmentCard& piece);
// The hammers the player holds, in the inventory's order, each with its amount.
std::vector<Item> OwnedHammers(const User& save);
// The experience of a food key or a hammer id; 0 without a row.
std::int64_t GetFoodExp(std::string_view foodKey);

// How many of each food auto-select takes to reach `target` experience: hammers first, then
// stacks in order. `owned` holds the hammer amounts and stack counts in that order.
struct FoodOffer {
    std::string key;  // food key or hammer id
    int available = 0;
};
std::vector<int> AutoSelect(const std::vector<FoodOffer>& hammers,
                            const std::vector<FoodOffer>& stacks, std::int64_t target);

// The tier-up stones that Tier1 and Tier2 pieces fed as food would have given back: first- and
// second-tier stones, far and close, in that order, without zero amounts. `selected` pairs each
// fed piece's definition with how many of it are fed.
std::vector<Item> TierStonesOf(
    const std::vector<std::pair<const EquipmentConfigP3*, int>>& selected);

}  // namespace EquipmentLevel

}  // namespace Velkar
