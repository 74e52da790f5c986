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
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "equipment/model/equipment_level.h"
#include "equipment/screens/equipment_card_view.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct EquipmentConfigP3;
struct EquipmentLevelUpConfig;
struct InventoryEquipmentCard;

// One food cell: a hammer material or a stack of identical pieces, with its selected count.
class EquipmentFoodView : public Engine::Component {
public:
    VELKAR_CLONE(EquipmentFoodView)
    using OnClick = std::function<void(int index, const std::string& key, int amount)>;
    // Asks the screen whether its preview is at the maximum level.
    using AtMax = std::function<bool()>;

    // The index is the position in the screen's hammer or stack list and comes back unchanged in
    // OnClick; amount is the most that can be selected.
    void InitFoodData(int index, int amount, Engine::Ref<InventoryEquipmentCard> piece);
    void InitFoodData(int index, int amount, const Item& hammer);
    // Call after InitFoodData each time the cell is reused, as it draws from that data and resets
    // the count.
    void InitFoodView(OnClick onClickFood, AtMax atMax);
    // May add less than asked, or nothing, when the stock runs out or the preview is at the
    // maximum level.
    void OnClickFood(int number);
    void OnClickMinus();
    // Sets the count as given, without limiting it to amount and without calling onClick.
    void SetSelectedItemCount(int count);
    int SelectedItemCount() const { return selectedItemCount; }
    std::string GetFoodKey() const;

protected:
    void OnAwake() override;

private:
    void UpdateQuantityText();

    // Set for a piece and empty for a hammer; this is how the cell tells its two kinds apart.
    // hammerId is filled only in the second case.
    Engine::Ref<InventoryEquipmentCard> equipmentCard;
    std::string hammerId;
    OnClick onClick;
    AtMax atMax;
    int index = 0;
    int amount = 0;
    // Clicks keep it between 0 and amount. The screen holds a matching counter, updated through
    // onClick.
    int selectedItemCount = 0;

    VELKAR_BIND(Gear::EquipmentCardViewV2, foodCard);
    VELKAR_BIND(AllItemView, allItemView);
    VELKAR_BIND(Engine::Label, amountText);
    VELKAR_BIND(Engine::Button, minusButton);
    VELKAR_BIND(Engine::Button, foodButton);
};

// What the notice lists and what it runs on confirm. An empty OnConfirm is allowed: the dialog
// then just closes.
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

// Holds a local selection and preview on top of the saved piece. Nothing in the save changes until
// the server has accepted the level-up.
class EquipmentUpgradeV2Scene : public Controller {
public:
    static constexpr std::string_view kScene = "s_equipmentUpgradeV2";

    // Only the genId of this ref is used after opening; the live piece is looked up in the save.
    class EquipmentUpgradeV2SceneData : public Data {
    public:
        Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // The level, cost and left-over experience that the present selection would give.
    const EquipmentLevel::LevelCalculationResult& Preview() const { return calculationResult; }
    bool IsMaxLevel() const;
    bool CanEnhance() const;
    // Counts all cells created so far, including hidden ones, so it can exceed the number of foods
    // on offer.
    int FoodCellCount() const { return static_cast<int>(foodViews.size()); }
    const PopupUpgradeEquipmentNotice& Notice() const { return *popupUpgrade; }

protected:
    void OnAwake() override;

private:
    void InitScene();
    void ShowFoodViews();
    void UpdateSceneView();
    void OnSelect(int index, const std::string& key, int amount);
    void OnAutoSelectClick();
    void OnEnhanceClick();
    bool IsAnyTier1AndTier2Selected() const;
    void ShowPopupUpgradeNotice();
    Engine::Task<> CallApiLevelUp();
    std::shared_ptr<EquipmentFoodView> FoodCell(std::size_t position);

    std::shared_ptr<EquipmentUpgradeV2SceneData> open;
    Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard;
    const EquipmentConfigP3* config = nullptr;
    std::vector<const EquipmentLevelUpConfig*> levelUpConfig;
    // Level and experience as saved. They stay fixed while food is picked; additionalExp carries
    // the selection's share, and calculationResult is worked out from all three.
    int currentLevel = 0;
    std::int64_t currentExp = 0;
    std::int64_t additionalExp = 0;
    int totalFoodSelected = 0;
    EquipmentLevel::LevelCalculationResult calculationResult;
    // Runs parallel to selectedHammers, as stacks does to selectedStacks: the same index means the
    // same food, so a list and its counters must change together.
    std::vector<Item> hammerList;
    std::vector<int> selectedHammers;
    std::vector<EquipmentLevel::FoodStack> stacks;
    std::vector<int> selectedStacks;
    // Reused pool in screen order: hammers, then stacks, then hidden spares.
    std::vector<std::shared_ptr<EquipmentFoodView>> foodViews;
    std::vector<std::shared_ptr<Engine::Label>> statLines;
    // True from building the request until the answer arrives, which blocks a second level-up of
    // the same piece.
    bool requestInFlight = false;

    VELKAR_BIND(Engine::Label, txtName);
    VELKAR_BIND(Gear::EquipmentCardViewV2, equipmentCardView);
    VELKAR_BIND(Engine::Label, txtCurrentLevel);
    VELKAR_BIND(Engine::Label, txtNewLevel);
    VELKAR_BIND(Engine::Label, txtExp);
    VELKAR_BIND(Engine::Bar, expBar);
    VELKAR_BIND(Engine::Node, stats);
    // Cloned under stats whenever more stat lines are needed than statLines already holds.
    VELKAR_BIND(Engine::Label, statTemplate);
    VELKAR_BIND(Engine::Node, foodList);
    VELKAR_BIND(EquipmentFoodView, equipmentFoodView);
    VELKAR_BIND(Engine::Label, txtEmptyFood);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(Engine::Button, btnAutoSelect);
    VELKAR_BIND(Engine::Button, btnEnhance);
    VELKAR_BIND(Engine::Button, deactiveButton);
    VELKAR_BIND(Engine::Button, btnBack);
    // Chooses which stacks are offered and is sent with the request. Its value goes into the save
    // only after a successful level-up.
    VELKAR_BIND(Engine::Toggle, mythicToggle);
    VELKAR_BIND(PopupUpgradeEquipmentNotice, popupUpgrade);
};

}  // namespace Velkar
