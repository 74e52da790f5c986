// The older detail popup "s_equipmentInfo" of one piece, drawn with the older card: level it up
// (through the older upgrade popup), tier it up against the tier materials, change or remove it
// on a hero, open the slot expansion and, when a piece is offered for sale, check its price and
// see which heroes it would suit.
#pragma once

#include <memory>
#include <string>

#include "engine/json/record.h"
#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "screens/manager/controller.h"
#include "services/gear/gear_scenes.h"

namespace Velkar {

class ButtonLongPress;
class EquipmentCardView;
class PriceItem;
struct EquipmentConfigP2;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;

class EquipmentInfoScene : public ReturnController {
public:
    static constexpr std::string_view kScene = GearScenes::kEquipmentInfo;
    static constexpr float kPanelHeight = 1200;
    static constexpr float kPanelHeightWithCost = 1400;
    static constexpr double kBuyGapMs = 1000;

    using EquipmentSceneData = Velkar::EquipmentSceneData;

    // Tier-up is offered for a tier piece, and for a Relic piece at level 10.
    static bool TierUpOffered(const InventoryEquipmentCard& piece);
    // The tier material a piece pays, from its older rarity and range; empty when none.
    static Item TierUpCost(const InventoryEquipmentCard& piece);
    // The older definition a piece tiers up to, or none.
    static const EquipmentConfigP2* GoToNextTier(const InventoryEquipmentCard& piece,
                                                 RarityEquipment& nextTier);
    // The button's label key.
    static std::string LevelUpLabelKey(const InventoryEquipmentCard& piece);

    std::string SceneName() const override { return std::string(kScene); }
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    // The answer once the popup has left the screen: NO, or CHANGE after an accepted buy.
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;

    void OnLevelUpEquipmentClicked();
    Engine::Task<> OnTierUpClick();
    Engine::Task<> OnChangeClick();
    Engine::Task<> OnRemoveItemClick();
    void OnBuyItem();
    void OnTapBtnExpandSlot();
    void OnTapToLook();

    float PanelHeight() const { return panelHeight; }
    bool IsEnoughCostRelic() const { return isEnoughCostRelic; }
    EquipmentCardView& Card() { return *equipmentCardView; }

protected:
    void OnAwake() override;
    // While shown, the space bar of a keyboard looks, as the look button does.
    void OnShown() override;
    void OnHidden() override;

private:
    void RefreshEquipment();
    Engine::Connection spaceKey;
    void Show(const Engine::Ref<InventoryEquipmentCard>& piece);
    void ShowTierUpLayout(const InventoryEquipmentCard& piece);
    void ShowTextButtonLevelUp();
    void CheckLevelUpButton();
    void SetDatabuy(const Item& price);
    void SetPanelHeight(float height);
    Engine::Task<> ChangeEquipment(Engine::Ref<InventoryEquipmentCard> card, std::string heroId,
                                   EquipType type, bool isRemove);

    std::shared_ptr<EquipmentSceneData> data;
    Engine::Ref<InventoryEquipmentCard> currentCardInventory;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    bool isEnoughCostRelic = false;
    double lastTimeClick = -kBuyGapMs;
    RarityEquipment nextTier = RarityEquipment::Common;
    float panelHeight = kPanelHeight;

    VELKAR_BIND(Engine::Node, rectPanelPopup);
    VELKAR_BIND(EquipmentCardView, equipmentCardView);
    VELKAR_BIND(Engine::Label, txtLevelupButton);
    VELKAR_BIND(ButtonLongPress, levelUpButton);
    VELKAR_BIND(Engine::Node, groupButton);
    VELKAR_BIND(Engine::Button, btnChange);
    VELKAR_BIND(Engine::Button, btnRemove);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, btnBuyItem);
    VELKAR_BIND(Engine::Button, btnExpandSlot);
    VELKAR_BIND(Engine::Button, btnLook);
    VELKAR_BIND(Engine::Node, groupCostRelic);
    VELKAR_BIND(Engine::Node, groupBuy);
    VELKAR_BIND(PriceItem, costPriceItem);
    VELKAR_BIND(Engine::Node, fxLevelUpFront);
    VELKAR_BIND(Engine::Node, fxLevelUpBack);
};

}  // namespace Velkar
