// One of the four gear slots of the hero screen: the worn piece or a plus, its tier-up red dot,
// and the way into the detail screen (a filled slot) or the change-equipment popup (an empty one).
#pragma once

#include <functional>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "records/equipment/equipment_enums.h"
#include "services/gear/gear_card_view.h"
#include "widgets/heroes/hero_gear_slot.h"

namespace Velkar {

struct InventoryCharacterCard;
struct InventoryEquipmentCard;

struct EquipmentSlotModel {
    EquipType equipType = EquipType::Weapon;
    bool isInteractable = true;
    Engine::Ref<InventoryEquipmentCard> equipmentCard;  // empty for an empty slot
    bool isHeroTrial = false;
    Engine::Ref<InventoryCharacterCard> characterCard;  // the hero on the hero screen
};

class EquipmentSlot : public HeroGearSlot {
public:
    VELKAR_CLONE(EquipmentSlot)
    using Action = std::function<void()>;

    void Init(EquipmentSlotModel model, Action onSyncData, Action onRefreshLevelUpScene);
    void Show(const HeroGearSlotFill& fill, Action onSyncData, Action onRefresh) override;
    void UpdateView();
    void CheckReddot();
    bool IsUnlockArtifact() const;
    bool HasReddot() const;
    const EquipmentSlotModel& Model() const { return slotModel; }

protected:
    void OnAwake() override;

private:
    void PlaySound();
    void OnClickSlot();
    Engine::Task<> OpenSceneEquipmentInfo();
    Engine::Task<> OpenChangeEquipmentScene();

    EquipmentSlotModel slotModel;
    Action OnSyncData;
    Action OnRefreshLevelUpScene;

    VELKAR_BIND(Gear::EquipmentCardViewV2, equipmentCardView);
    VELKAR_BIND(Engine::Node, lockObject);
    VELKAR_BIND(Engine::Node, plusObject);
    VELKAR_BIND(Engine::Node, reddot);
    VELKAR_BIND(Engine::Button, slotButton);
};

}  // namespace Velkar
