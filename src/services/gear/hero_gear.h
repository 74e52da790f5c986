// What joins heroes and pieces in the save: the pieces a hero wears, who wears a piece, whether a
// piece suits a hero's range, and the local bookkeeping of a confirmed equip or unequip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "records/equipment/equipment_enums.h"

namespace Velkar {

struct InventoryCharacterCard;
struct InventoryEquipmentCard;

namespace InventoryCharacterCardUtilitites {

// The pieces a hero wears, in list order: owned records themselves, and a level-0 display
// record for an entry whose first "-" part is a definition id. Other entries are skipped.
std::vector<Engine::Ref<InventoryEquipmentCard>> GetAllEquipmentCard(
    const InventoryCharacterCard& characterCard);
// Reads "id-level" gear texts into display records; an entry without a whole-number level
// reads level 1.
std::vector<Engine::Ref<InventoryEquipmentCard>> GetListInventoryEquipmentByListString(
    const std::vector<std::string>& equipments);

// Applies a confirmed equip (or unequip, when the hero already wears the piece and `isRemove`)
// to the local worn lists; a piece taken from another hero swaps with this hero's old piece.
void SetEquiptMentSlot(InventoryCharacterCard& characterCard, const InventoryEquipmentCard& newItem,
                       bool isRemove);
void ReMoveAllEquipment(InventoryCharacterCard& characterCard);
// Local best-by-rarity pick for the four gear slots.
void AutoWearEquipment(InventoryCharacterCard& characterCard);
void AutoEquipMentByType(InventoryCharacterCard& charactorcard, EquipType type);

bool CheckGetTypeEquipmentByID(std::string_view cardId, EquipType type);
// The main character names the piece in its weapon, armour, headgear or trinket slot.
bool MainCharacterWears(std::string_view genId);
// Some owned hero lists the piece, or the main character wears it: either way it is not free.
bool CheckCharactorWearItem(std::string_view genID);
// The first owned hero that lists the piece, or empty.
Engine::Ref<InventoryCharacterCard> GetCharacterCardWearItem(std::string_view genId);
// The piece is Far exactly when the hero's attack distance is -1.
bool CheckRange(std::string_view equipmentId, std::string_view characterID);
bool IsTierItem(std::string_view equipmentID);
bool IsLastTierItem(std::string_view equipmentID);

// The owned piece of a worn-list entry of the given type, or empty.
Engine::Ref<InventoryEquipmentCard> WornPieceOfType(const InventoryCharacterCard& characterCard,
                                                    EquipType type);

}  // namespace InventoryCharacterCardUtilitites

}  // namespace Velkar
