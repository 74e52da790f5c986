// Owned heroes as the save holds them and as the server sends them, with the totem, library
// and elder-tree sections of the save.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// A hero's signature weapon.
struct SignatureEquipment {
    std::string id;
    int level = 0;
    bool active = false;
    VELKAR_RECORD(SignatureEquipment, id, level, active)
};

// One owned hero; screens share the record held by the save and change it in place.
struct InventoryCharacterCard {
    std::string genId;
    std::string characterId;
    int star = 0;
    int level = 0;
    int breedTimes = 0;
    std::int64_t createdAt = 0;
    bool locked = false;
    std::vector<std::string> equipments;
    Ref<SignatureEquipment> signature;
    std::string artifactId;
    bool isTrialHero = false;
    // Set by the star-upgrade screen only; the server never sends it.
    int sortAccension = 0;
    VELKAR_RECORD(InventoryCharacterCard, genId, characterId, star, level, breedTimes, createdAt,
                  locked, equipments, signature, artifactId, isTrialHero, sortAccension)
};

// The server form of an owned hero.
struct InventoryHeroCard {
    std::string id;
    std::string followerId;
    int star = 0;
    int level = 0;
    std::int64_t createdAt = 0;
    int breedTimes = 0;
    bool locked = false;
    std::vector<std::string> equipmentCardIds;
    Ref<SignatureEquipment> signature;
    std::string artifactId;
    bool isTrialHero = false;
    VELKAR_RECORD(InventoryHeroCard, id, followerId, star, level, createdAt, breedTimes, locked,
                  equipmentCardIds, signature, artifactId, isTrialHero)
};

// A hero card read from the server form where a response carries one.
struct InventoryCharacterCardFromInventoryHeroCard : InventoryCharacterCard {
    VELKAR_RECORD_DERIVED(InventoryCharacterCardFromInventoryHeroCard, InventoryCharacterCard)
};

// Owned heroes by gen id. The server sends a list of cards.
struct DicCharacterCard : OrderedMap<std::string, Ref<InventoryCharacterCard>> {
    using OrderedMap<std::string, Ref<InventoryCharacterCard>>::OrderedMap;
};

// The main formation: five hero gen ids, an empty text for an empty slot. The server sends the
// plain list.
struct FormationData {
    std::vector<std::string> mainFormation;
    VELKAR_RECORD(FormationData, mainFormation)
};

// One totem slot: the blessed hero (empty when free) and the cooldown of a free slot.
struct TotemSlot {
    int originalLevel = 0;
    std::string characterCardId;
    std::int64_t cooldown = 0;
    VELKAR_RECORD(TotemSlot, originalLevel, characterCardId, cooldown)
};

// The totem: the five main heroes, the bought slots and the level lent to blessed heroes.
struct TotemData {
    std::vector<std::string> mainHeroList;
    std::vector<Ref<TotemSlot>> totemSlotList;
    int minLevel = 0;
    VELKAR_RECORD(TotemData, mainHeroList, totemSlotList, minLevel)
};

// A hero kind the player has owned.
struct LibraryItemData {
    std::string followerId;
    bool claimedReward = false;
    int maxStarReach = 0;
    VELKAR_RECORD(LibraryItemData, followerId, claimedReward, maxStarReach)
};

struct LibraryData {
    OrderedMap<std::string, Ref<LibraryItemData>> unlockedCharacters;
    VELKAR_RECORD(LibraryData, unlockedCharacters)
};

// The level of one elder-tree node.
struct ElderTreeResponse {
    std::string id;
    int level = 0;
    VELKAR_RECORD(ElderTreeResponse, id, level)
};

// Stars a hero reached whose spirit is not claimed yet.
struct ElderTreeSpiritResponse {
    std::string followerId;
    std::vector<int> stars;
    VELKAR_RECORD(ElderTreeSpiritResponse, followerId, stars)
};

VELKAR_CUSTOM_JSON(DicCharacterCard)
VELKAR_CUSTOM_JSON(FormationData)
VELKAR_CUSTOM_JSON(InventoryCharacterCardFromInventoryHeroCard)

}  // namespace Velkar
