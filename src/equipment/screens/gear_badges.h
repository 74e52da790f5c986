// The "can strengthen" badge of a hero's worn piece, read from the badge registry so that the
// hero screen's slots, the piece's own screen and the hero list light on the same rule.
#pragma once

#include <optional>

#include "engine/json/record.h"
#include "records/equipment/equipment_enums.h"
#include "services/reddot/reddot_name.h"

namespace Velkar {

struct InventoryCharacterCard;

namespace GearBadges {

// The badge of the slot and of its strengthen button for the four gear types; none for the
// others.
std::optional<ReddotName> SlotBadge(EquipType type);
std::optional<ReddotName> StrengthenBadge(EquipType type);

// Recomputes `badge` for `hero` and answers whether it is lit.
bool IsLit(ReddotName badge, const Engine::Ref<InventoryCharacterCard>& hero);

}  // namespace GearBadges
}  // namespace Velkar
