// Configuration rows of equipment definitions, levels, materials, tiers and rarity colours.
#pragma once

#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// A current equipment definition.
struct EquipmentConfigP3 {
    std::string equipmentId;
    std::string fragmentId;
    EquipType typeEquip = EquipType::Weapon;
    RangeType range = RangeType::Close;
    RarityEquipmentV2 rarity = RarityEquipmentV2::Common;
    std::string typeBonus;
    int maxLevel = 0;
    RaceCharacterType race = RaceCharacterType::Machine;
    ListBonusStat listStats;
    ListBonusStat statPerLevel;
    ListBonusStat multiStats;
    std::string itemIcon;
    ListString levelUnlockSkill;
    VELKAR_RECORD(EquipmentConfigP3, equipmentId, fragmentId, typeEquip, range, rarity, typeBonus,
                  maxLevel, race, listStats, statPerLevel, multiStats, itemIcon, levelUnlockSkill)
};

// An older equipment definition.
struct EquipmentConfigP2 {
    std::string equipmentId;
    EquipType typeEquip = EquipType::Weapon;
    RangeType range = RangeType::Close;
    RarityEquipment rarity = RarityEquipment::Common;
    ListRaceCharacter race;
    ListBonusStat listStats;
    ListBonusStat statPerLevel;
    ListBonusStat multiStats;
    ListBonusStat listPercentHeroStats;
    ListBonusStat listPercentHeroStatsPerLevel;
    ListBonusStat multiPercentHeroStats;
    std::string itemIcon;
    int maxLevel = 0;
    VELKAR_RECORD(EquipmentConfigP2, equipmentId, typeEquip, range, rarity, race, listStats,
                  statPerLevel, multiStats, listPercentHeroStats, listPercentHeroStatsPerLevel,
                  multiPercentHeroStats, itemIcon, maxLevel)
};

// Experience given by one unit of a material item.
struct EquipmentItemMaterialConfig {
    std::string itemId;
    int exp = 0;
    VELKAR_RECORD(EquipmentItemMaterialConfig, itemId, exp)
};

// Experience and cost of reaching `level` at one rarity.
struct EquipmentLevelUpConfig {
    std::string id;
    RarityEquipmentV2 rarity = RarityEquipmentV2::Common;
    int level = 0;
    int exp = 0;
    ItemFromConfig costPerExp;
    VELKAR_RECORD(EquipmentLevelUpConfig, id, rarity, level, exp, costPerExp)
};

// Experience given by a piece used as food; `id` is the rarity name and level, "Legendary-3".
struct EquipmentMaterialConfig {
    std::string id;
    RarityEquipmentV2 rarity = RarityEquipmentV2::Common;
    int level = 0;
    int exp = 0;
    VELKAR_RECORD(EquipmentMaterialConfig, id, rarity, level, exp)
};

// Text colour of an older rarity.
struct EquipmentRarityConfig {
    RarityEquipment rarity = RarityEquipment::Common;
    std::string faceColor;
    VELKAR_RECORD(EquipmentRarityConfig, rarity, faceColor)
};

// Tier-up materials for Far and Close pieces.
struct TierUpConfig {
    std::string tier;
    ListItemFromConfig typeFar;
    ListItemFromConfig typeClose;
    VELKAR_RECORD(TierUpConfig, tier, typeFar, typeClose)
};

// A random equipment group rolled by the server.
struct RandomEquipmentGroup {
    std::string id;
    EquipType type = EquipType::Weapon;
    RangeType range = RangeType::Close;
    RarityEquipment rarity = RarityEquipment::Common;
    RaceCharacterType race = RaceCharacterType::Machine;
    VELKAR_RECORD(RandomEquipmentGroup, id, type, range, rarity, race)
};

}  // namespace Velkar
