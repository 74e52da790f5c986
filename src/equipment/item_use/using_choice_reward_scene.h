// The choice chest "s_popupUsingChoiceReward": the player picks one reward per chest (items,
// heroes or a faction), one tap for a single chest or plus and minus to spread several, sees the
// preview and confirms; newly met heroes are revealed before the reward popup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "equipment/inventory/batch_select_page.h"

namespace Velkar {

class AllItemView;
class ButtonLongPress;
struct ConsumableItemConfig;

// One offered reward with its chosen count.
class ChoiceItem : public Engine::Component {
public:
    VELKAR_CLONE(ChoiceItem)
    void Init(const std::string& itemId, float amount, int initSelectAmount, bool hasMultipleStack);
    void IncreaseTextAmount();
    void DecreaseTextAmount();
    int CurrentAmount() const { return currentAmount; }

    std::function<void(const std::string&, std::function<void()>)> OnPlusButtonClick;
    std::function<void(const std::string&, std::function<void()>)> OnMinusButtonClick;
    std::function<void(const std::string&)> OnChooseButtonClick;

protected:
    void OnAwake() override;

private:
    std::string currentItemId;
    int currentAmount = 0;
    VELKAR_BIND(AllItemView, reward);
    VELKAR_BIND(ButtonLongPress, plusBtn);
    VELKAR_BIND(ButtonLongPress, minusBtn);
    VELKAR_BIND(Engine::Label, choiceAmountText);
    VELKAR_BIND(Engine::Node, choiceMultipleStack);
    VELKAR_BIND(Engine::Button, chooseBtn);
};

class UsingChoiceRewardScene : public BatchSelectPage {
public:
    static constexpr std::string_view kScene = "s_popupUsingChoiceReward";

    class UsingChoiceRewardSceneData : public Data {
    public:
        std::string ItemId;
        float MaxValue = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // The description key of a chest by its kind.
    static std::string DescriptionKey(const std::string& itemId);
    // The offered rewards: the factions of a faction chest, else the chest's item list.
    static std::vector<Item> OfferedRewards(const std::string& itemId);
    // What a choice gives: a hero once per chest, anything else times the amount per chest.
    std::vector<Engine::Ref<Item>> ConvertListChoiceRewardToListReward(
        const std::vector<Item>& choice) const;

    void IncreaseItemReward(const std::string& itemId, std::function<void()> accepted);
    void DecreaseItemReward(const std::string& itemId, std::function<void()> accepted);
    void ChooseItemReward(const std::string& itemId);
    int CurrentValue() const { return currentValue; }
    const std::vector<Item>& Choice() const { return listChoiceRewardItem; }

    void OnBatchSelectPopupShow() override;
    void ApplyCachedRequest(const UseConsumableItemRequest& request) override;
    std::vector<Engine::Ref<Item>> GetRewardItems() override;
    UseConsumableItemRequest GetRequest() override;

protected:
    void OnAwake() override;

private:
    void RefreshUI();
    void UpdateItemAmountText();
    void ShowChoiceReward();
    void AfterChange();
    bool CheckSlotInventory();
    void ResetRewardNumber();
    Engine::Task<> OnUseButtonClicked();
    Engine::Task<> ShowCharacterCinematics(std::vector<std::string> heroes);

    std::string currentItemId;
    const ConsumableItemConfig* consumableItemConfig = nullptr;
    float maxValue = 0;
    int currentValue = 0;
    bool hasMultipleStack = false;
    std::vector<Item> listRewardConfig;
    std::vector<Item> listChoiceRewardItem;
    std::vector<std::shared_ptr<ChoiceItem>> choiceItemPool;

    VELKAR_BIND(Engine::Node, panel);
    VELKAR_BIND(AllItemView, itemDetail);
    VELKAR_BIND(Engine::Label, itemNameText);
    VELKAR_BIND(Engine::Label, itemDesText);
    VELKAR_BIND(Engine::Node, amountGroup);
    VELKAR_BIND(Engine::Label, itemAmount);
    VELKAR_BIND(Engine::Node, choiceScroll);
    VELKAR_BIND(Engine::Node, choiceList);
    VELKAR_BIND(ChoiceItem, choiceItem);
    VELKAR_BIND(Engine::Button, closeBtn);
    VELKAR_BIND(Engine::Button, useBtn);
    VELKAR_BIND(BatchSelectUI, batchStrip);
};

}  // namespace Velkar
