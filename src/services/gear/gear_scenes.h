// The gear popups other screens open by name, and what they are opened with: the older detail
// popup of one piece and the question before an artifact moves from one hero to another.
#pragma once

#include <string_view>

#include "engine/json/record.h"
#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

struct ArtifactModel;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;

namespace GearScenes {
inline constexpr std::string_view kEquipmentInfo = "s_equipmentInfo";
inline constexpr std::string_view kConfirmSwapArtifact = "s_popupConfirmSwapArtifact";
}  // namespace GearScenes

// The older detail popup's piece; with a hero, the popup offers to change or remove it on them.
class EquipmentSceneData : public Data {
public:
    Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
    Engine::Ref<InventoryCharacterCard> currentCharacterCard;  // may be empty
    EquipType tyslot = EquipType::Weapon;
    bool is_item_view_detail = false;
    bool canbuyItem = false;
    Item price;
};

// The hero who wears the artifact now, and the artifact that would take its place.
class PopupConfirmSwapArtifactData : public Data {
public:
    Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    Engine::Ref<ArtifactModel> artifact;
};

}  // namespace Velkar
