// Owned equipment pieces and artifacts as the save holds them, and the inventory lines that show
// them.
#pragma once

#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// One owned piece; screens and hero lists share the record held by the save.
struct InventoryEquipmentCard {
    std::string genId;
    std::string equipmentId;
    int level = 0;
    std::int64_t exp = 0;
    RaceCharacterType bonusFaction = RaceCharacterType::Unknown;
    std::string bonusHero;
    VELKAR_RECORD(InventoryEquipmentCard, genId, equipmentId, level, exp, bonusFaction, bonusHero)
};

// The server form of an owned piece.
struct InventoryEquipmentCardResponseDto {
    std::string id;
    std::string equipmentId;
    int level = 0;
    std::int64_t exp = 0;
    RaceCharacterType bonusFaction = RaceCharacterType::Unknown;
    std::string bonusHero;
    VELKAR_RECORD(InventoryEquipmentCardResponseDto, id, equipmentId, level, exp, bonusFaction,
                  bonusHero)
};

// Owned pieces by gen id. The server sends a list of InventoryEquipmentCardResponseDto.
struct DicEquipmentCard : OrderedMap<std::string, Ref<InventoryEquipmentCard>> {
    using OrderedMap<std::string, Ref<InventoryEquipmentCard>>::OrderedMap;
};

// An owned artifact; `heroes` are the gen ids of the heroes it blesses.
struct ArtifactModel {
    std::string id;
    int level = 0;
    std::string artifactId;
    std::vector<std::string> heroes;
    int totalSlot = 0;
    VELKAR_RECORD(ArtifactModel, id, level, artifactId, heroes, totalSlot)
};

// An equipment entry of the inventory screen.
struct EquipmentItem : Item {
    int level = 0;
    int rarity = 0;
    RaceCharacterType bonusFaction = RaceCharacterType::Unknown;
    std::string bonusHero;
    bool isShowLevel = false;
    using Item::Item;
    VELKAR_RECORD_DERIVED(EquipmentItem, Item, level, rarity, bonusFaction, bonusHero, isShowLevel)
};

// An artifact entry of the inventory screen.
struct ArtifactItem : Item {
    int level = 0;
    using Item::Item;
    VELKAR_RECORD_DERIVED(ArtifactItem, Item, level)
};

VELKAR_CUSTOM_JSON(DicEquipmentCard)

}  // namespace Velkar
