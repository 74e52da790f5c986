/*
 * Shows a set of rewards as a row of cells copied from one hidden template. Show only adds to what
 * is visible, so a caller that wants a fresh row calls ResetListInventory first, which hides the
 * cells for the next Show to take up again.
 */
#include "events/login/list_consumable_items.h"

#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

void ListConsumableItems::OnAwake() {
    inventoryPrefab->GetNode()->SetActive(false);
}

void ListConsumableItems::Show(const Engine::OrderedMap<std::string, float>& items) {
    for (const auto& [id, amount] : items) {
        std::shared_ptr<AllItemView> cell;
        // A cell's own active flag marks it as taken; each chosen cell is switched on below, so
        // the next item can't pick it again.
        for (const auto& candidate : listInventoryItems)
            if (!candidate->GetNode()->ActiveSelf()) {
                cell = candidate;
                break;
            }
        if (!cell) {
            auto copy =
                Engine::Instantiate(inventoryPrefab->GetNode()->Self<Engine::Node>(),
                                    inventoryPrefab->GetNode()->Parent()->Self<Engine::Node>());
            cell = copy->Get<AllItemView>();
            listInventoryItems.push_back(cell);
        }
        // A re-used cell moves to the end so that the row follows the order of the map.
        cell->GetNode()->SetAsLastSibling();
        cell->GetNode()->SetActive(true);
        cell->Init(id, amount);
    }
}

void ListConsumableItems::Show(std::string_view rewardText) {
    Engine::OrderedMap<std::string, float> items;
    for (const auto& [id, amount] : Utilities::ParseStringToDictReward(rewardText))
        items.Set(id, static_cast<float>(amount));
    Show(items);
}

void ListConsumableItems::ResetListInventory() {
    for (const auto& cell : listInventoryItems) cell->GetNode()->SetActive(false);
}

}  // namespace Velkar
