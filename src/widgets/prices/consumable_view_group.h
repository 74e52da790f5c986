// An item's icon and a whole amount that remembers which item and how much it shows, so a card
// can add up the amounts of one item over several of them.
#pragma once

#include <string>
#include <string_view>

#include "widgets/prices/price_item.h"

namespace Velkar {

// The price label's look (icon and amount); the amount is written out in full.
class ConsumableViewGroup : public PriceItem {
public:
    VELKAR_CLONE(ConsumableViewGroup)

    // "id-amount" or "id amount"; an amount that is missing or not a whole number counts as 0.
    void SetData(const std::string& data);
    void SetData(const std::string& id, int quantity);
    // The amount shown when the widget shows `id`, else 0.
    int GetValue(std::string_view id) const;

    const std::string& IdItem() const { return idItem; }
    int Value() const { return value; }

private:
    std::string idItem;
    int value = 0;
};

}  // namespace Velkar
