// A gear place of the hero screen, as that screen fills it: one of the four pieces, the artifact
// or the signature weapon. The gear feature makes the places and what a tap on them opens; the
// hero screen only says whose they are and what to do around a change.
#pragma once

#include <functional>

#include "engine/json/record.h"
#include "engine/scene/component.h"
#include "records/equipment/equipment_enums.h"

namespace Velkar {

struct InventoryCharacterCard;
struct InventoryEquipmentCard;

struct HeroGearSlotFill {
    Engine::Ref<InventoryCharacterCard> hero;
    // The kind of piece a piece slot holds, and the hero's worn piece of that kind (none for an
    // empty slot); the artifact and signature slots read only the hero.
    EquipType equipType = EquipType::Weapon;
    Engine::Ref<InventoryEquipmentCard> equipmentCard;
    bool isInteractable = true;
    bool isHeroTrial = false;
};

class HeroGearSlot : public Engine::Component {
public:
    using Action = std::function<void()>;
    // `onSyncData` runs before a tap opens a gear screen, `onRefresh` after that screen changed
    // the hero's gear.
    virtual void Show(const HeroGearSlotFill& fill, Action onSyncData, Action onRefresh) = 0;
};

}  // namespace Velkar
