// The tier-up screen "s_equipmentStrengthen": a worn piece beside its next tier, the stat and
// power gain, the tier stone the step takes, and the step itself; a result panel follows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "equipment/screens/equipment_card_view.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct EquipmentConfigP3;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;

// The public checks read config and the two inventory refs without testing them, so they may be
// called only after OnActive has filled these fields.
class EquipmentStrengthenScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_equipmentStrengthen";

    // Says which piece and which hero the screen opens for. Both refs must be set, or OnActive
    // throws.
    class EquipmentStrengthenSceneData : public Data {
    public:
        Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
        Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    bool IsMaxTier() const;
    bool IsHeroExclusiveStrengthen() const;
    bool IsMaxLevel() const;
    bool IsSameFaction() const;

protected:
    void OnAwake() override;

private:
    void SetSceneData();
    void SetSceneView();
    void SetEquipmentStatsTab();
    void SetRequiredMaterialsTab();
    void OnStrengthenClick();
    Engine::Task<> Strengthen();

    // Kept for the life of the screen because every reload takes the two genIds from it.
    std::shared_ptr<EquipmentStrengthenSceneData> sceneData;
    // The records found in the save by the latest SetSceneData, as opposed to the refs passed in
    // with sceneData.
    Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
    Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    // Not owned: it points at the entry returned by EquipmentUtils::Config, which has to outlive
    // its use here.
    const EquipmentConfigP3* config = nullptr;
    // Equal to config when the piece has no further tier.
    const EquipmentConfigP3* nextTierConfig = nullptr;
    // Pool of labels cloned from statTemplate in display order. It only grows; spare labels are
    // hidden.
    std::vector<std::shared_ptr<Engine::Label>> statLines;

    VELKAR_BIND(Engine::Label, txtRarity);
    VELKAR_BIND(Gear::EquipmentCardViewV2, currentCard);
    VELKAR_BIND(Gear::EquipmentCardViewV2, nextTierCard);
    VELKAR_BIND(Engine::Node, groupEquipmentStats);
    VELKAR_BIND(Engine::Label, txtPowerOld);
    VELKAR_BIND(Engine::Label, txtPowerNew);
    VELKAR_BIND(Engine::Node, statList);
    VELKAR_BIND(Engine::Label, statTemplate);
    VELKAR_BIND(Engine::Node, groupExclusiveHero);
    VELKAR_BIND(Engine::Label, txtExclusive);
    VELKAR_BIND(Engine::Node, groupRequireMaterials);
    VELKAR_BIND(AllItemView, requireMaterial);
    VELKAR_BIND(Engine::Label, textItemRequire);
    VELKAR_BIND(Engine::Node, groupMaxTier);
    VELKAR_BIND(Engine::Node, groupButton);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnStrengthen);
    // Shown in place of btnStrengthen when stones are short; exactly one of the two is active
    // after the materials tab is set.
    VELKAR_BIND(Engine::Button, deactiveButton);
    VELKAR_BIND(Engine::Node, requirePopup);
    // Shows whether the maximum level is reached; toggleRequire2 does the same for the matching
    // faction.
    VELKAR_BIND(Engine::Toggle, toggleRequire1);
    VELKAR_BIND(Engine::Toggle, toggleRequire2);
    VELKAR_BIND(Engine::Button, requireShield);
    // Its active state is also a signal: Strengthen resumes once this node is switched off.
    VELKAR_BIND(Engine::Node, resultPopup);
    VELKAR_BIND(Gear::EquipmentCardViewV2, resultCard);
    VELKAR_BIND(Engine::Label, txtResult);
    VELKAR_BIND(Engine::Button, popUpButton);
};

}  // namespace Velkar
