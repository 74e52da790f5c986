// The equipment detail popup "s_equipmentInfoV2": one piece in full (card, name, rarity, power,
// type, bonuses and stats). For a worn piece it is the hub of tier-up, faction reroll, level-up,
// remove and change; for an offered piece it shows the price and buys it.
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
#include "engine/ui/graphics/ui_image.h"
#include "equipment/item_use/store_slot_purchase.h"
#include "equipment/screens/equipment_info_detail_view.h"
#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "screens/manager/controller.h"
#include "services/gear/gear_card_view.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// Forward declarations are enough here because the header only holds pointers and references to
// these types; the source file includes the full records.
struct EquipmentConfigP3;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;
class PopupResetEquipmentFaction;

// The public checks describe the piece and hero resolved at the last opening or redraw, not the
// raw data of the opener. Except for IsBuyable and IsEquipped, they read the card or config
// directly and need an opening to have taken place.
class EquipmentInfoV2Scene : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_equipmentInfoV2";

    // What an opener fills in. Only the piece is required; the defaults describe a weapon that
    // nobody wears and that is not for sale.
    class EquipmentInfoV2SceneData : public Data {
    public:
        // Must be set, or opening throws. An owned piece is found in the save by its genId.
        Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
        Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;  // the wearer, or empty
        // Given by the opener and not derived from the piece. It picks the red dot badge and is
        // sent to the server by name, so it has to match the slot the piece sits in.
        EquipType equipType = EquipType::Weapon;
        // Shows the price and the purchase group. How the purchase is made depends on customBuy
        // and purchaseData.
        bool buyable = false;
        // The opener buys; the screen only checks the price and answers CHANGE.
        bool customBuy = false;
        // Drawn as the price and used as the cost of the purchase. Its item id also goes to the
        // notice shown when the player cannot pay.
        Item price;
        // The store slot being bought, when a store offers the piece.
        std::shared_ptr<PurchaseItemPopupData> purchaseData;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }
    // Answers once the screen is no longer shown; closing without a purchase answers WAITING.
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;

    // False without a wearer, as is IsSameFaction.
    bool IsRightBoundHero() const;
    bool IsSameFaction() const;
    bool IsMaxLevel() const;
    bool IsShowStrengthen() const;
    bool IsShowReset() const;
    bool IsShowEnhance() const;
    bool IsHaveFaction() const;
    bool IsHaveHeroBonus() const;
    // Tolerates a screen that has not been opened yet and answers false.
    bool IsBuyable() const { return sceneData && sceneData->buyable; }
    const EquipmentInfoDetailView& Detail() const { return *detailView; }
    // True only when the wearer was also found in the save, so naming a hero in the scene data is
    // not enough.
    bool IsEquipped() const { return static_cast<bool>(inventoryCharacterCard); }

protected:
    void OnAwake() override;

private:
    // Always paired with RefreshScene, and always first.
    void SetSceneData();
    void RefreshScene();
    void ShowEquipmentBasicInfo();
    void ShowEquipmentDetail();
    void ShowOther();
    void ShowButton();
    void CheckReddot();
    void ShowRequirement(bool maxLevel, bool sameFaction);

    void OnStrengthenClick();
    Engine::Task<> OnResetClick();
    void OnEnhanceClick();
    Engine::Task<> OnRemoveClick();
    Engine::Task<> OnChangeClick();
    Engine::Task<> OnPurchaseClick();
    Engine::Task<> PurchaseItem();
    Engine::Task<> ChangeEquipment(Engine::Ref<InventoryEquipmentCard> card, std::string charGenId,
                                   EquipType type, bool isRemove);

    // Kept as the opener gave it, so that later refreshes can look the cards up again by their
    // ids.
    std::shared_ptr<EquipmentInfoV2SceneData> sceneData;
    // The current piece, replaced on each refresh; the handlers pass this one on to other screens.
    Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
    Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    // Borrowed from the equipment config, not owned. Null until the first opening, then set
    // together with the card.
    const EquipmentConfigP3* config = nullptr;
    // One object for the life of the screen, shared with the opener. Its Result is reset at each
    // opening, so an opener should not keep it to compare later outcomes.
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();

    VELKAR_BIND(Gear::EquipmentCardViewV2, equipmentCardView);
    VELKAR_BIND(Engine::Label, txtName);
    VELKAR_BIND(Engine::Label, txtRarity);
    VELKAR_BIND(Engine::Label, txtPower);
    VELKAR_BIND(Engine::Label, txtType);
    VELKAR_BIND(Engine::UiImage, imgType);
    VELKAR_BIND(Engine::Node, factionGroup);
    VELKAR_BIND(Engine::Label, txtFaction);
    VELKAR_BIND(Engine::UiImage, imgFaction);
    VELKAR_BIND(Engine::Node, heroGroup);
    VELKAR_BIND(Engine::Label, txtHero);
    VELKAR_BIND(Engine::UiImage, imgHero);
    VELKAR_BIND(EquipmentInfoDetailView, detailView);
    VELKAR_BIND(Engine::Node, otherGroup);
    VELKAR_BIND(PriceItem, priceItem);
    // The first two groups appear for a worn piece, the third for a buyable one.
    VELKAR_BIND(Engine::Node, groupButton1);
    VELKAR_BIND(Engine::Node, groupButton2);
    VELKAR_BIND(Engine::Node, groupButton3);
    VELKAR_BIND(Engine::Button, btnStrengthen);
    VELKAR_BIND(Engine::Node, strengthenReddot);
    VELKAR_BIND(Engine::Button, btnReset);
    VELKAR_BIND(Engine::Button, btnRemove);
    VELKAR_BIND(Engine::Button, btnEnhance);
    VELKAR_BIND(Engine::Button, btnChange);
    VELKAR_BIND(Engine::Button, btnPurchase);
    // Lists the unmet Tier2 conditions through its two toggles. It is closed by a tap on
    // requireShield, and again at each opening.
    VELKAR_BIND(Engine::Node, requirePopup);
    VELKAR_BIND(Engine::Toggle, toggleRequire1);
    VELKAR_BIND(Engine::Toggle, toggleRequire2);
    VELKAR_BIND(Engine::Button, requireShield);
    // Belongs to this screen and is not opened through the scene manager, which is why
    // OnResetClick watches its node to learn when it is done.
    VELKAR_BIND(PopupResetEquipmentFaction, resetFactionPopup);
};

}  // namespace Velkar
