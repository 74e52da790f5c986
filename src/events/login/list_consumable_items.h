// A row of reward cells filled from an item map, re-using its cells.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/values/ordered_map.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class ListConsumableItems : public Engine::Component {
public:
    VELKAR_CLONE(ListConsumableItems)

    // One cell per item, the first hidden cell re-used before a new copy is made.
    void Show(const Engine::OrderedMap<std::string, float>& items);
    // The compact item-list text of the configuration ("CUR1-100;CUR2-5").
    void Show(std::string_view rewardText);
    void ResetListInventory();
    const std::vector<std::shared_ptr<AllItemView>>& Cells() const { return listInventoryItems; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, inventoryPrefab);
    std::vector<std::shared_ptr<AllItemView>> listInventoryItems;
};

}  // namespace Velkar
