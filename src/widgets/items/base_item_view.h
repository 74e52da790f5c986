// The base of every view that shows one item inside the universal item cell or on its own.
#pragma once

#include "engine/json/record.h"
#include "engine/scene/component.h"

namespace Velkar {

struct Item;

namespace Engine {
class Selectable;
}

// A child view is handed its item through Init and carries the flag the item tooltip reads to
// offer a sale.
class BaseItemView : public Engine::Component {
public:
    // The value may be a derived item (an equipment piece), which views test for; a view may
    // raise the amount it shows and write it back.
    virtual void Init(Engine::Ref<Item> item) = 0;
    virtual void SetSellable(bool isSellable) { Sellable = isSellable; }
    virtual bool IsSellable() const { return Sellable; }
    // The view's own press control, which the cell switches off when it takes taps itself.
    virtual Engine::Selectable* OwnSelectable() const { return nullptr; }

    bool Sellable = false;
};

}  // namespace Velkar
