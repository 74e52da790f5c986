// Enumerations of equipment and consumable items.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// Requests carry this type both as a number and, in ChangeEquipmentRequest, as a name, so neither
// can change without breaking the exchange with the server.
enum class EquipType {
    Weapon = 0,
    Headgear = 1,
    Signature = 2,
    Armor = 3,
    Jewelry = 4,
    Artifact = 5
};
VELKAR_ENUM(EquipType, Weapon, Headgear, Signature, Armor, Jewelry, Artifact)

// Rarity of the current equipment definitions; there is no value 0.
enum class RarityEquipmentV2 {
    // The numbers do not line up with RarityEquipment: Legendary is 7 here and 4 there, so a cast
    // between the two types yields a different rarity.
    Common = 1,
    Uncommon = 2,
    Rare = 3,
    RarePlus = 4,
    Elite = 5,
    ElitePlus = 6,
    Legendary = 7,
    LegendaryPlus = 8,
    Relic = 9,
    Tier1 = 10,
    Tier2 = 11,
    Tier3 = 12,
    Tier4 = 13,
    Artifact = 14,
};
VELKAR_ENUM(RarityEquipmentV2, Common, Uncommon, Rare, RarePlus, Elite, ElitePlus, Legendary,
            LegendaryPlus, Relic, Tier1, Tier2, Tier3, Tier4, Artifact)

// Rarity of the older equipment rows.
enum class RarityEquipment {
    // Equals UnknownEnumValue, so the cast in the exact reader lands on this member when a name is
    // not recognised.
    Unknown = -1,
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Elite = 3,
    Legendary = 4,
    Relic = 5,
    Ascendant = 6,
    Tier1 = 7,
    Tier2 = 8,
    Tier3 = 9,
    Tier4 = 10,
    // Lies outside the run from 0 to 10, so comparing by number ranks it above Tier4.
    Epic = 100,
};
VELKAR_ENUM(RarityEquipment, Unknown, Common, Uncommon, Rare, Elite, Legendary, Relic, Ascendant,
            Tier1, Tier2, Tier3, Tier4, Epic)
VELKAR_EXACT_ENUM_JSON(RarityEquipment)

// Stat names of the equipment-stat bonus text.
enum class EquipmentStatType {
    Attack = 0,
    Defense = 1,
    Critical = 2,
    CriticalDamage = 3,
    Hp = 4,
    AttackRate = 5
};
// With no VELKAR_EXACT_ENUM_JSON after it, this type keeps the lenient reading.
VELKAR_ENUM(EquipmentStatType, Attack, Defense, Critical, CriticalDamage, Hp, AttackRate)

enum class ConsumableItemType {
    // Covers unrecognised names, but not unlisted numbers: 14 is read as 14 and matches no member,
    // so a switch over this type must allow for such values.
    Unknown = -1,
    HeroCard = 0,
    IdleReward = 1,
    UniqueHeroCard = 2,
    EquipmentChest = 3,
    HeroRandomTable = 4,
    Material = 5,
    ChoiceReward = 6,
    RandomHeroChest = 7,
    RandomHeroShardChest = 8,
    RandomEquipmentChest = 9,
    RandomEquipmentGroupChest = 10,
    ChoiceHeroReward = 11,
    ChooseHeroEquipmentChest = 12,
    ChooseHeroFactionChest = 13,
};
VELKAR_ENUM(ConsumableItemType, Unknown, HeroCard, IdleReward, UniqueHeroCard, EquipmentChest,
            HeroRandomTable, Material, ChoiceReward, RandomHeroChest, RandomHeroShardChest,
            RandomEquipmentChest, RandomEquipmentGroupChest, ChoiceHeroReward,
            ChooseHeroEquipmentChest, ChooseHeroFactionChest)
VELKAR_EXACT_ENUM_JSON(ConsumableItemType)

}  // namespace Velkar
