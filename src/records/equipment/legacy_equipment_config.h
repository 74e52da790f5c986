// Older equipment rows that the server still declares but sends in no table.
#pragma once

#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// The server names weapon kinds by number only.
enum class WeaponType { Unknown = -1 };
// The underlying type is int, so a WeaponType can hold a number with no name here, such as 3; a
// switch over it needs a default branch.
VELKAR_ENUM(WeaponType, Unknown)

struct EquipmentConfig {
    std::string equipmentId;
    EquipType typeEquip = EquipType::Weapon;
    WeaponType typeWeapon = WeaponType::Unknown;
    RarityEquipment rarity = RarityEquipment::Common;
    std::string listStats;
    std::string skillId;
    std::string statPerLevel;
    // Starts as Machine, a real faction, while owned pieces start as Unknown, so Machine alone
    // does not prove that a race was set.
    RaceCharacterType race = RaceCharacterType::Machine;
    VELKAR_RECORD(EquipmentConfig, equipmentId, typeEquip, typeWeapon, rarity, listStats, skillId,
                  statPerLevel, race)
};

struct EquipmentLevelUpConfigP3 {
    std::string id;
    // RarityEquipmentV2 is a separate type from the RarityEquipment of EquipmentConfig, so do not
    // compare the two by number.
    RarityEquipmentV2 rarity = RarityEquipmentV2::Common;
    int level = 0;
    int exp = 0;
    Item costPerExp;
    VELKAR_RECORD(EquipmentLevelUpConfigP3, id, rarity, level, exp, costPerExp)
};

struct EquipmentMaterialConfigP3 {
    std::string id;
    RarityEquipmentV2 rarity = RarityEquipmentV2::Common;
    int level = 0;
    int exp = 0;
    VELKAR_RECORD(EquipmentMaterialConfigP3, id, rarity, level, exp)
};

struct EquipmentLvlUpCostConfig {
    int level = 0;
    std::vector<Item> cost;
    VELKAR_RECORD(EquipmentLvlUpCostConfig, level, cost)
};

struct EquipmentMaxLvlConfig {
    // Uses the same rarity type as EquipmentConfig, unlike the two P3 rows.
    RarityEquipment rarity = RarityEquipment::Common;
    int maxLevel = 0;
    VELKAR_RECORD(EquipmentMaxLvlConfig, rarity, maxLevel)
};

struct TypeWeaponConfig {
    // Starts at -1, which keeps an unset row apart from weapon number 0.
    WeaponType typeWeapon = WeaponType::Unknown;
    float projectileSpeed = 0;
    float delayAttack = 0;
    float attackTime = 0;
    float attackDealDmgTime = 0;
    float skillAnimTime = 0;
    TypeAttack attackType = TypeAttack::Slash;
    // Held apart from attackType, so a weapon's skill can differ in kind from its normal attack.
    TypeAttack skillType = TypeAttack::Slash;
    VELKAR_RECORD(TypeWeaponConfig, typeWeapon, projectileSpeed, delayAttack, attackTime,
                  attackDealDmgTime, skillAnimTime, attackType, skillType)
};

}  // namespace Velkar
