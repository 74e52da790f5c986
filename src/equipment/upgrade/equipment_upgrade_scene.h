// The equipment level-up screen "s_equipmentUpgradeV2": the player picks hammers and spare
// pieces as food, sees the level, experience, gem cost and stats they reach, and levels the
// piece on the server.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "equipment/screens/gear_lines.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "services/gear/equipment_level.h"
#include "services/gear/gear_card_view.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct EquipmentConfigP3;
struct EquipmentLevelUpConfig;
struct InventoryEquipmentCard;

class EquipmentUpgradeV2Scene;

// One food cell: a hammer material or a stack of identical pieces, with its selected count.
class EquipmentFoodView : public Engine::Component {
public:
    VELKAR_CLONE(EquipmentFoodView)
    using OnClick = std::function<void(int index, const std::string& key, int amount)>;

    void InitFoodData(int index, int amount);
    void InitFoodData(int index, int amount, Engine::Ref<InventoryEquipmentCard> piece);
    void InitFoodData(int index, int amount, const Item& hammer);
    void InitFoodView(OnClick onClickFood);
    void OnClickFood(int number);
    void OnClickMinus();
    void SetSelectedItemCount(int count);
    int SelectedItemCount() const { return selectedItemCount; }
    bool IsAllowIncrease() const { return amount > selectedItemCount; }
    bool IsAllowDecrease() const { return selectedItemCount > 0; }
    std::string GetFoodKey() const;

    // The screen whose preview says whether the piece can take more food.
    std::weak_ptr<const EquipmentUpgradeV2Scene> equipmentUpgradeScene;

protected:
    void OnAwake() override;

private:
    void UpdateQuantityText();

    Engine::Ref<InventoryEquipmentCard> equipmentCard;
    Item hammerItem;
    OnClick onClick;
    int index = 0;
    int amount = 0;
    int selectedItemCount = 0;

    VELKAR_BIND(Gear::EquipmentCardViewV2, foodCard);
    VELKAR_BIND(AllItemView, allItemView);
    VELKAR_BIND(Engine::Label, amountText);
    VELKAR_BIND(Engine::Button, minusButton);
    VELKAR_BIND(Engine::Button, foodButton);
};

struct PopupUpgradeEquipmentNoticeModel {
    std::vector<Item> listItem;
    std::function<void()> OnConfirm;
};

// The question asked before tier pieces are fed: the tier stones they would have given back.
class PopupUpgradeEquipmentNotice : public Engine::Component {
public:
    VELKAR_CLONE(PopupUpgradeEquipmentNotice)
    void Show(PopupUpgradeEquipmentNoticeModel model);
    void OnClickConfirm();
    void OnClickCancel();
    const std::vector<Item>& Items() const { return model.listItem; }

protected:
    void OnAwake() override;

private:
    PopupUpgradeEquipmentNoticeModel model;
    std::vector<std::shared_ptr<AllItemView>> itemViews;

    VELKAR_BIND(Engine::Button, background);
    VELKAR_BIND(Engine::Node, itemList);
    VELKAR_BIND(AllItemView, allItemView);
    VELKAR_BIND(Engine::Button, btnNoticeConfirm);
    VELKAR_BIND(Engine::Button, btnNoticeCancel);
};

class EquipmentUpgradeV2Scene : public Controller {
public:
    static constexpr std::string_view kScene = "s_equipmentUpgradeV2";

    class EquipmentUpgradeV2SceneData : public Data {
    public:
        Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    const EquipmentLevel::LevelCalculationResult& Preview() const { return calculationResult; }
    const EquipmentStarsView& CurrentStars() const { return *currentLevelStarView; }
    const EquipmentStarsView& NewStars() const { return *newLevelStarView; }
    bool IsMaxLevel() const;
    bool CanEnhance() const;
    int FoodCellCount() const {
        return static_cast<int>(hammerFoodViews.size() + equipmentFoodViews.size());
    }

    const PopupUpgradeEquipmentNotice& Notice() const { return *popupUpgrade; }

protected:
    void OnAwake() override;

private:
    void InitScene();
    void AddEquipmentToViewDictionary();
    void ShowFoodViews();
    void UpdateSceneView();
    void ShowExperienceBar();
    void ShowUpgradeStats();
    void OnClickHammer(int index, const std::string& key, int amount);
    void OnClickEquipment(int index, const std::string& key, int amount);
    void OnSelectionChanged(const std::string& key, int amount);
    void OnToggleMythicValueChanged(bool isOn);
    // The disabled-look button over enhance takes the press and does nothing.
    void OnDeactiveClick() {}
    void OnAutoSelectClick();
    void OnEnhanceClick();
    bool IsAnyTier1AndTier2Selected() const;
    void ShowPopupUpgradeNotice();
    Engine::Task<> CallApiLevelUp();
    // The cell at `position` of a pool, made from the template when the pool is short of it.
    std::shared_ptr<EquipmentFoodView> FoodCell(
        std::vector<std::shared_ptr<EquipmentFoodView>>& pool, std::size_t position);

    std::shared_ptr<EquipmentUpgradeV2SceneData> open;
    Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
    const EquipmentConfigP3* config = nullptr;
    std::vector<const EquipmentLevelUpConfig*> levelUpConfig;
    int currentLevel = 0;
    std::int64_t currentExp = 0;
    std::int64_t additionalExp = 0;
    int totalFoodSelected = 0;
    EquipmentLevel::LevelCalculationResult calculationResult;
    // Owned hammers {id, owned} and, in the same order, {id, selected}.
    std::vector<Item> hammerList;
    std::vector<Item> selectedHammerList;
    // Stacks of identical free pieces {first piece, count} and, in the same order, the selected
    // count of each.
    std::vector<EquipmentLevel::FoodStack> equipmentFoodDict;
    std::vector<EquipmentLevel::FoodStack> selectedEquipmentDict;
    // The pieces sent as food with the last request, built afresh for each.
    std::vector<std::string> selectedEquipmentIdList;
    std::vector<std::shared_ptr<EquipmentFoodView>> hammerFoodViews;
    std::vector<std::shared_ptr<EquipmentFoodView>> equipmentFoodViews;
    std::vector<std::shared_ptr<EquipmentStatView>> statViews;
    bool requestInFlight = false;

    VELKAR_BIND(Engine::Label, txtName);
    VELKAR_BIND(Gear::EquipmentCardViewV2, equipmentCardView);
    VELKAR_BIND(Engine::Label, txtCurrentLevel);
    VELKAR_BIND(Engine::Label, txtNewLevel);
    VELKAR_BIND(Engine::Label, txtExp);
    VELKAR_BIND(Engine::Bar, expBar);
    VELKAR_BIND(EquipmentStarsView, currentLevelStarView);
    VELKAR_BIND(EquipmentStarsView, newLevelStarView);
    VELKAR_BIND(Engine::Label, txtNewStarsHint);
    VELKAR_BIND(Engine::Node, stats);
    VELKAR_BIND(EquipmentStatView, statTemplate);
    VELKAR_BIND(Engine::ScrollView, foodScroll);
    VELKAR_BIND(EquipmentFoodView, equipmentFoodView);
    VELKAR_BIND(Engine::Label, txtEmptyFood);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(Engine::Button, btnAutoSelect);
    VELKAR_BIND(Engine::Button, btnEnhance);
    VELKAR_BIND(Engine::Button, deactiveButton);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Toggle, mythicToggle);
    VELKAR_BIND(PopupUpgradeEquipmentNotice, popupUpgrade);
};

}  // namespace Velkar
