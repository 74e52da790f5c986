// The lodge's thresholds and the choices its panels make without a screen: a hero's own level
// and the order in which a reset hands back the pieces a hero wears.
#pragma once

#include <string_view>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

struct InventoryCharacterCard;
struct InventoryEquipmentCard;

namespace SpiritLodgeRules {

// Past the stage after this one, or from this hero level on, giving a hero up costs a fee.
inline constexpr int kLastFreeStage = 4999;
inline constexpr int kFeeFromLevel = 100;
// The hero spirits that retiring pays.
inline constexpr std::string_view kSpiritItem = "CUR8";
// The hero store opens with the campaign stage after this one.
inline constexpr int kHeroStoreStage = 2004;

// The hero's level without what its totem slot adds.
int OwnLevel(const InventoryCharacterCard& hero);
// The pieces a hero wears, weapons first, then headgear, armour, jewels and the rest.
std::vector<Engine::Ref<InventoryEquipmentCard>> WornPieces(const InventoryCharacterCard& hero);

}  // namespace SpiritLodgeRules

}  // namespace Velkar
