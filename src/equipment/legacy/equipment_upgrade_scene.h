// The older upgrade popup "s_equipmentUpgrade": feeds one owned piece hammer materials and spare
// pieces, previews the level the experience reaches and its gem cost, and levels the piece up.
// Its food cells hold either a piece or a material with a counter of units chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "screens/manager/controller.h"

namespace Velkar {

class EquipmentCardView;
struct InventoryEquipmentCard;

// A material with a counter of units chosen out of those owned.
class ItemMaterialUpgrade : public Engine::Component {
public:
    VELKAR_CLONE(ItemMaterialUpgrade)
    void Init(const std::string& id, float stack);
    bool OnAddClick();
    void OnMinusClick();
    // Strictly greater, so a stack of 3 allows another unit at 0, 1 and 2 chosen and refuses it at
    // 3.
    bool CanSelectMore() const { return currentStack > static_cast<float>(selectNumber); }
    void ResetSelectNumber() { selectNumber = 0; }
    void ShowMinus(bool show);
    void UpdateSelectNumber();
    const std::string& CurrentId() const { return currentId; }
    float CurrentStack() const { return currentStack; }
    int SelectNumber() const { return selectNumber; }
    std::string StackText() const;
    Engine::Button& Button() { return *cellButton; }
    Engine::Button& MinusButton() { return *minusButton; }

private:
    int selectNumber = 0;
    std::string currentId;
    float currentStack = 0;
    VELKAR_BIND(Engine::UiImage, backgroundImage);
    VELKAR_BIND(Engine::UiImage, borderImage);
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Label, txtId);
    VELKAR_BIND(Engine::Label, txtStack);
    VELKAR_BIND(Engine::Button, minusButton);
    VELKAR_BIND(Engine::Button, cellButton);
};

// One food cell: a piece or a material.
class UpgradeEquipmentCardView : public Engine::Component {
public:
    VELKAR_CLONE(UpgradeEquipmentCardView)
    using OnSelect = std::function<void(UpgradeEquipmentCardView&)>;

    // A cell is given either a card or a material, and IsEquipment and IsMaterial tell afterwards
    // which one is set. The scene passes an empty onMinus for a piece.
    void OnInitCardView(OnSelect onSelectCard, Engine::Ref<InventoryEquipmentCard> card,
                        std::optional<Item> it, std::function<void()> onMinus);
    void OnChooseClick();
    // With true the scene takes the result as the worth of a single unit, adding it once for each
    // unit auto-select picks.
    int GetScoreFoodThisCard(bool isOnlyOne) const;
    bool CanAddMore() const;
    bool isSelectCard() const;
    bool IsEquipment() const { return static_cast<bool>(card); }
    bool IsMaterial() const { return it.has_value(); }
    void ShowCheckMark(bool show);
    void SwitchCheckMark();
    void OnUnChooseSelectRelic() { ShowCheckMark(false); }
    void DeSelectCard();
    void OnMinusClick();
    ItemMaterialUpgrade& Material() { return *inventoryItem; }
    const Engine::Ref<InventoryEquipmentCard>& Card() const { return card; }
    // The piece's older rarity, Unknown for a material.
    RarityEquipment OlderRarity() const;

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    OnSelect onSelectCard;
    std::function<void()> onMinus;
    Engine::Ref<InventoryEquipmentCard> card;
    std::optional<Item> it;
    VELKAR_BIND(ItemMaterialUpgrade, inventoryItem);
    VELKAR_BIND(EquipmentCardView, equipmentCardView);
    VELKAR_BIND(Engine::Node, itemCheckMark);
};

// Holds the food cells and the previewed level. extralevel, totalExp and isMaxLevel form one
// result, written together by NumberLevelAdd; after a change of the cells they are out of date
// until Recompute has run.
class EquipmentUpgradeScene : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_equipmentUpgrade";
    static constexpr std::string_view kFeature = "f_equiqment";
    // The item id the fee is paid in: the fee icon, the owned amount, the removal from the save
    // and the analytics event use it.
    static constexpr std::string_view kGems = "CUR2";
    static constexpr int kColumns = 5;

    class EquipmentUpgradeSceneData : public Data {
    public:
        // Must be set; OnActive throws when it is empty.
        Engine::Ref<InventoryEquipmentCard> SelectedCard;
    };

    // The gem cost of raising `piece` by `addedExp`, walking the level rows of its rarity.
    static std::int64_t CaculateCost(const InventoryEquipmentCard& piece, std::int64_t addedExp);
    // Experience a piece gives as food; 0 without a row.
    static int FoodExp(const InventoryEquipmentCard& piece);

    std::string SceneName() const override { return std::string(kScene); }
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }
    void OnActive(std::shared_ptr<Data> data) override;

    void OnClickCardSelect(UpgradeEquipmentCardView& cell);
    void OnMinusClick();
    void AutoSelectMaterial();
    // Flips the lock on Relic food that is kept in the save's inventory; locking also drops Relic
    // pieces already chosen.
    void OnShowRelic();
    // Relies on ShowCosts to enable the button only when the gems suffice and something is chosen;
    // it does not test either again.
    Engine::Task<> LevelUp();
    Engine::Task<> ShowCommingSoon();

    // Summed from the cells on each call, so it changes as soon as a cell does, ahead of the
    // stored preview.
    std::int64_t GetAddExp() const;
    std::int64_t Cost() const;
    int ExtraLevel() const { return extralevel; }
    std::int64_t TotalExp() const { return totalExp; }
    bool IsMaxLevel() const { return isMaxLevel; }
    // The pointers stay valid while the scene lives, because listSelectFood owns the cells and
    // only grows.
    std::vector<UpgradeEquipmentCardView*> ShownCells() const;
    const std::string& GainedText() const;

protected:
    void OnAwake() override;

private:
    // Draws the piece, its preview and the fee; InitEQuipmentList has to follow when the bag has
    // changed.
    void Show(const Engine::Ref<InventoryEquipmentCard>& piece);
    void InitEQuipmentList(const Engine::Ref<InventoryEquipmentCard>& piece);
    void NumberLevelAdd(const InventoryEquipmentCard& piece);
    void ShowCosts();
    void Recompute();
    void RemoveAllRelicCard();
    void ShowEffectAddExp(std::int64_t amount);
    void RefreshData();
    bool RelicLocked() const;

    std::shared_ptr<EquipmentUpgradeSceneData> data;
    Engine::Ref<InventoryEquipmentCard> currentCardInventory;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    // Cells are not removed: surplus ones are hidden and used again by a later, longer list.
    std::vector<std::shared_ptr<UpgradeEquipmentCardView>> listSelectFood;
    // True when no level row exists for the piece's level plus extralevel; further food is then
    // refused.
    bool isMaxLevel = false;
    // Distance from the piece's level to the level being filled, so 1 means no level gained and 3
    // means two gained.
    int extralevel = 1;
    // Experience left inside the level being filled, not the full sum: 400 against a need of 320
    // leaves 80.
    std::int64_t totalExp = 0;
    // Number of the latest gain animation; an older one stops once its own number no longer
    // matches.
    std::uint64_t effectRun = 0;
    // The bar's own fill, hidden while the bar is empty.
    Engine::Node* fill = nullptr;

    VELKAR_BIND(Engine::Slider, sliderExp);
    VELKAR_BIND(Engine::Label, levelText);
    VELKAR_BIND(Engine::Label, equipmentNextLevelText);
    VELKAR_BIND(Engine::Label, expText);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, btnlevelUp);
    VELKAR_BIND(Engine::Button, btnAutoSelectButton);
    VELKAR_BIND(Engine::Button, btnRelicLock);
    VELKAR_BIND(EquipmentCardView, equipmentCardView);
    VELKAR_BIND(Engine::Label, levelUpFeeText);
    VELKAR_BIND(Engine::UiImage, feeIcon);
    VELKAR_BIND(Engine::Node, fxRoot);
    VELKAR_BIND(Engine::Label, effectText);
    VELKAR_BIND(Engine::Node, fxLevelUpFront);
    VELKAR_BIND(Engine::Node, fxLevelUpBack);
    VELKAR_BIND(Engine::Node, gridGroup);
    VELKAR_BIND(UpgradeEquipmentCardView, cellTemplate);
    VELKAR_BIND(Engine::Node, checkRelicObject);
};

}  // namespace Velkar
