// The random hero chest "s_popupUsingRandomReward": the chest, what it may hold, and one chest
// opened per press; a hero met for the first time is revealed before the reward popup.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/controls/button_long_press.h"

namespace Velkar {

// Two popup controllers share one pattern: each names its scene through kScene, receives its input
// as a nested Data subclass that carries a single id, and keeps its cells and bound widgets
// private. OnActive is declared with the base Data type, so an override has to cast down to the
// nested class to reach the id. Callers read results through PossibleRewards and Count, while
// opening a chest and selling run as engine tasks.
class AllItemView;

class UsingRandomRewardScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupUsingRandomReward";

    class UsingRandomRewardSceneData : public Data {
    public:
        std::string ItemId;
    };

    // The explicit conversion is needed because a string_view does not turn into a std::string by
    // itself.
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    // Returns a reference to the member, so it is valid only while this controller lives and later
    // changes to the list show through it.
    const std::vector<Item>& PossibleRewards() const { return listRewardConfig; }

protected:
    void OnAwake() override;

private:
    Engine::Task<> OnUseButtonClicked();

    std::string currentItemId;
    std::vector<Item> listRewardConfig;
    // A shared_ptr may hold a type that is only forward declared, so the full AllItemView is
    // needed only where cells are made or used.
    std::vector<std::shared_ptr<AllItemView>> rewardItemPool;

    VELKAR_BIND(Engine::Label, itemNameText);
    VELKAR_BIND(Engine::Label, itemDesText);
    VELKAR_BIND(AllItemView, itemDetail);
    VELKAR_BIND(Engine::Node, rewardScroll);
    VELKAR_BIND(Engine::Node, rewardList);
    VELKAR_BIND(AllItemView, rewardItem);
    VELKAR_BIND(Engine::Button, closeBtn);
    VELKAR_BIND(Engine::Button, useBtn);
};

// The artifact fragment sale "s_popupSellItem": a count of fragments for the fixed price each.
class PopupSellItemScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupSellItem";

    class PopupSellItemSceneData : public Data {
    public:
        std::string itemId;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    int Count() const;

protected:
    void OnAwake() override;

private:
    void SetSceneView();
    void OnCountChanged();
    Engine::Task<> Sell();

    std::string fragmentId;
    Item price;
    std::vector<std::shared_ptr<AllItemView>> cells;

    VELKAR_BIND(AllItemView, fragmentCell);
    VELKAR_BIND(AllItemView, priceCell);
    VELKAR_BIND(Engine::Label, totalText);
    VELKAR_BIND(Engine::Label, countText);
    VELKAR_BIND(Engine::Slider, slider);
    VELKAR_BIND(ButtonLongPress, addButton);
    VELKAR_BIND(ButtonLongPress, minusButton);
    VELKAR_BIND(Engine::Button, sellButton);
    VELKAR_BIND(Engine::Button, closeButton);
};

}  // namespace Velkar
