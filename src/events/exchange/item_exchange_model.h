// One offer of an event board's exchange shop: what one exchange costs and gives, and how many
// exchanges are left.
#pragma once

#include <vector>

#include "records/core/items.h"

namespace Velkar {

struct ItemExchangeModel {
    static constexpr int kNoStage = -1;

    // Handed back to the board when the row is chosen; the board decides what it means.
    int index = 0;
    Item reward;
    // The cost of one exchange; every entry is paid.
    std::vector<Item> exchangeItemList;
    int exchangeMaxLimit = 0;
    // The area stage that must be unlocked, or kNoStage.
    int stageRequire = kNoStage;
    int currentExchangeTime = 0;

    int RemainExchange() const { return exchangeMaxLimit - currentExchangeTime; }
    bool EnoughtItems() const;
    bool PassStage() const;
    bool CanExchange() const { return RemainExchange() > 0 && EnoughtItems() && PassStage(); }
};

struct ItemExchangePanelModel {
    std::vector<ItemExchangeModel> listItemExchangeModel;
};

}  // namespace Velkar
