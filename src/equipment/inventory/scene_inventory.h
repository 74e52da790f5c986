// The bag "s_inventory": the items held, the unworn equipment pieces (identical ones grouped
// with a count) and the owned artifacts, under three filter tabs. A tap opens the flow of the
// entry's kind; batch mode ticks several usable items and uses them one after another.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"

namespace Velkar {

class AllItemView;
struct ArtifactItem;
struct ConsumableItemConfig;
struct EquipmentItem;
struct ItemConfig;

class SceneInventory : public Controller {
public:
    static constexpr std::string_view kScene = "s_inventory";

    class SceneInventoryData : public Data {
    public:
        bool isOnBatchSelectMode = false;
    };

    // The filter tabs; the numbers are fixed.
    class FilterBar {
    public:
        enum class Type { Equipment = 0, Item = 1, All = 2 };
        Type currentType = Type::All;
        // Turns the type's tab on, which filters through the tab's binding as a tap does; a type
        // without a tab is an error.
        void Filter(Type type);

    private:
        friend class SceneInventory;
        Engine::Tabs* tabs = nullptr;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    // Opens the use popup of a usable item; a batch uses it to show each of its pages.
    static void HandleConsumableClick(const ItemConfig& itemConfig,
                                      const ConsumableItemConfig& consumableItemConfig);

    // Shows the tab's list one frame after the call; a list asked for meanwhile wins.
    Engine::Task<> OnFilter(FilterBar::Type type);
    void OnBatchSelectToggleButtonClicked();
    void OnConfirmButtonClicked();
    void OnConfirmDeactiveButtonClicked();

    // What the grid shows now, in order.
    const std::vector<Engine::Ref<Item>>& Shown() const { return shown; }
    bool IsOnBatchSelectMode() const { return isOnBatchSelectMode; }
    const std::vector<Engine::Ref<Item>>& BatchSelectedItems() const { return batchSelectedItems; }
    FilterBar::Type CurrentFilter() const { return filterBar.currentType; }
    FilterBar& GetFilterBar() { return filterBar; }

protected:
    void OnAwake() override;

private:
    void BuildLists();
    void UpdateUI();
    void UpdateBatchSelectButtons();
    void FilterConsumable();
    void ShowHeroShardTutorial();
    void ShowGrid(std::vector<Engine::Ref<Item>> data, bool empty);
    void RefreshTabBadges();
    void OnSetData(AllItemView& cell, const Engine::Ref<Item>& item);
    void OnChooseBatchSelectItem(const Engine::Ref<Item>& item, AllItemView& cell);
    void OpenEquipmentGroup(const EquipmentItem& group);
    void OpenArtifact(const ArtifactItem& artifact);

    std::vector<Engine::Ref<Item>> itemAvalaibles;
    bool isOnBatchSelectMode = false;
    std::vector<Engine::Ref<Item>> batchSelectedItems;
    std::vector<Engine::Ref<EquipmentItem>> listEquipmentV2;
    std::vector<Engine::Ref<ArtifactItem>> listArtifact;
    std::map<std::string, AllItemView*> dicBatchSelectedItemViews;
    std::vector<Engine::Ref<Item>> shown;
    // Counts the lists asked of the grid, so that a filter still waiting its frame knows when
    // a later list has taken its place.
    int gridRequest = 0;
    std::vector<std::shared_ptr<AllItemView>> cells;
    FilterBar filterBar;

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Tabs, filterTabs);
    VELKAR_BIND(Engine::Node, allReddot);
    VELKAR_BIND(Engine::Node, itemReddot);
    VELKAR_BIND(Engine::Node, grid);
    VELKAR_BIND(Engine::Node, scroll);
    VELKAR_BIND(AllItemView, cellTemplate);
    VELKAR_BIND(Engine::Node, emptyObject);
    VELKAR_BIND(Engine::Button, batchSelectOnButton);
    VELKAR_BIND(Engine::Button, batchSelectOffButton);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, confirmDeactiveButton);
    VELKAR_BIND(Engine::Label, batchGuideText);
};

}  // namespace Velkar
