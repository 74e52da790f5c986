// The hero screen's artifact slot: locked until the campaign opens artifacts, a plus for a hero
// without one, or the hero's artifact; a tap opens the artifact popup or the choice popup.
#pragma once

#include <functional>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "equipment/artifacts/artifact_views.h"
#include "widgets/heroes/hero_gear_slot.h"

namespace Velkar {

struct InventoryCharacterCard;

struct ArtifactSlotModel {
    Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    bool isInteractable = true;
    bool isHeroTrial = false;
};

class ArtifactSlot : public HeroGearSlot {
public:
    VELKAR_CLONE(ArtifactSlot)
    void Init(ArtifactSlotModel model, std::function<void()> onSyncData,
              std::function<void()> onRefreshLevelUpScene);
    void Show(const HeroGearSlotFill& fill, Action onSyncData, Action onRefresh) override;
    void UpdateView();
    static bool IsUnlockFeature();
    bool IsEquipArtifact() const;

protected:
    void OnAwake() override;

private:
    Engine::Task<> OnClickSlot();

    ArtifactSlotModel model;
    std::function<void()> onSyncData;
    std::function<void()> onRefreshLevelUpScene;

    VELKAR_BIND(Engine::Node, plusObject);
    VELKAR_BIND(Engine::Node, emptyHint);
    VELKAR_BIND(Engine::Node, lockObject);
    VELKAR_BIND(Engine::Node, slotReddot);
    VELKAR_BIND(Artifact::ArtifactCardView, artifactEquipmentView);
    VELKAR_BIND(Engine::Button, slotButton);
};

}  // namespace Velkar
