// Enumerations of items kept by the core tables.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// Unknown sits at -1, outside the run from 0 to 6, so a zero value means Currency, which is also
// what a new ItemConfig starts with.
enum class ItemType {
    Unknown = -1,
    Currency = 0,
    Consumable = 1,
    ShardConsumable = 2,
    ResourceItem = 3,
    Material = 4,
    ChoiceReward = 5,
    ChooseHeroFactionChest = 6,
};
VELKAR_ENUM(ItemType, Unknown, Currency, Consumable, ShardConsumable, ResourceItem, Material,
            ChoiceReward, ChooseHeroFactionChest)
VELKAR_EXACT_ENUM_JSON(ItemType)

enum class RarityItem {
    // White is 0, the starting rarity of a new ItemConfig; there is no unknown value here.
    White = 0,
    Green = 1,
    Blue = 2,
    Purple = 3,
    Yellow = 4,
    Red = 5,
    Diamond = 6
};
VELKAR_ENUM(RarityItem, White, Green, Blue, Purple, Yellow, Red, Diamond)

}  // namespace Velkar
