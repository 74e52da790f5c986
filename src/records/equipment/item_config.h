// Configuration rows of consumable items, picks and item sources.
#pragma once

#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"

namespace Velkar {

// What using one consumable item does; `rewardDetail` depends on the type.
struct ConsumableItemConfig {
    std::string itemId;
    int requireQuantity = 0;
    ConsumableItemType typeConsumableItem = ConsumableItemType::HeroCard;
    std::string rewardDetail;
    VELKAR_RECORD(ConsumableItemConfig, itemId, requireQuantity, typeConsumableItem, rewardDetail)
};

// An item id that stands for a pick among `selectableItem`.
struct SelectableItemConfig {
    std::string id;
    std::string selectableItem;
    VELKAR_RECORD(SelectableItemConfig, id, selectableItem)
};

// A screen where an item can be found; `sceneType` "Scene" opens it full-screen.
struct ItemFindConfig {
    std::string itemId;
    std::string sceneName;
    std::string sceneType;
    std::string titleKey;
    VELKAR_RECORD(ItemFindConfig, itemId, sceneName, sceneType, titleKey)
};

}  // namespace Velkar
