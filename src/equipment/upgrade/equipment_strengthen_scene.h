// The tier-up screen "s_equipmentStrengthen": a worn piece beside its next tier, the stat and
// power gain, the hero-exclusive gain of the steps into Tier3 and Tier4, the tier stone the step
// takes, and the step itself, with a notice before the hero steps and the result after.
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
#include "equipment/upgrade/strengthen_panels.h"
#include "screens/manager/controller.h"
#include "services/gear/gear_card_view.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class PriceItem;
struct EquipmentConfigP3;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;

class EquipmentStrengthenScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_equipmentStrengthen";

    // Both cards are required, and OnActive() throws std::invalid_argument if either is empty.
    // After that their genIds serve to find the records in the save.
    class EquipmentStrengthenSceneData : public Data {
    public:
        Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
        Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // These four queries read members that SetSceneData() fills, so call them after OnActive() has
    // run; before that, config is null.
    bool IsMaxTier() const;
    bool IsHeroExclusiveStrengthen() const;
    bool IsMaxLevel() const;
    bool IsSameFaction() const;
    // The four accessors return widgets bound to the scene, so the references must not outlive it.
    PopupStrengthenNotice& Notice() { return *noticePopup; }
    PopupEquipmentStrengthenRequire& Require() { return *requirePopup; }
    PopupStrengthenResult& Result() { return *resultPopup; }
    StrengthenHeroStatsView& HeroStats() { return *groupExclusiveHero; }

protected:
    void OnAwake() override;

private:
    void SetSceneData();
    void SetSceneView();
    void SetEquipmentStatsTab();
    void SetHeroExclusiveTab();
    void SetRequiredMaterialsTab();
    void OnStrengthenClick();
    // Reached from OnStrengthenClick() and from the notice's confirm. It does not repeat the
    // checks made on the click.
    Engine::Task<> Strengthen();

    // Kept after opening because SetSceneData() needs the ids again once a tier-up has gone
    // through.
    std::shared_ptr<EquipmentStrengthenSceneData> sceneData;
    // The records found in the save, not the refs handed in with the data.
    Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
    Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    // Neither pointer owns its row. At the last tier nextTierConfig points to the same row as
    // config, so use IsMaxTier() and not a null test to learn whether a step is left.
    const EquipmentConfigP3* config = nullptr;
    const EquipmentConfigP3* nextTierConfig = nullptr;

    VELKAR_BIND(Engine::Label, txtRarity);
    VELKAR_BIND(Gear::EquipmentCardViewV2, currentCard);
    VELKAR_BIND(Gear::EquipmentCardViewV2, nextTierCard);
    VELKAR_BIND(Engine::Label, txtNameOld);
    VELKAR_BIND(Engine::Label, txtTierOld);
    VELKAR_BIND(Engine::Label, txtNameNew);
    VELKAR_BIND(Engine::Label, txtTierNew);
    VELKAR_BIND(Engine::Node, tierArrow);
    VELKAR_BIND(Engine::Node, nextTierGroup);
    VELKAR_BIND(StrengthenEquipmentStatsView, groupEquipmentStats);
    VELKAR_BIND(StrengthenHeroStatsView, groupExclusiveHero);
    VELKAR_BIND(Engine::Node, groupRequireMaterials);
    VELKAR_BIND(AllItemView, requireMaterial);
    VELKAR_BIND(Engine::Label, textItemRequire);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(Engine::Node, groupMaxTier);
    VELKAR_BIND(Engine::Node, groupButton);
    VELKAR_BIND(Engine::Button, btnBack);
    // btnStrengthen and deactiveButton take turns: the first shows when there are enough stones,
    // the second when there are not.
    VELKAR_BIND(Engine::Button, btnStrengthen);
    VELKAR_BIND(Engine::Button, deactiveButton);
    VELKAR_BIND(PopupEquipmentStrengthenRequire, requirePopup);
    VELKAR_BIND(PopupStrengthenNotice, noticePopup);
    VELKAR_BIND(PopupStrengthenResult, resultPopup);
};

}  // namespace Velkar
