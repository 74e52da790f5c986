// The quantity purchase popup of the modes: an item, an amount slider with minus and plus, the
// price of that amount and Buy. The base form buys nothing; a mode's form says what it sells.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// An amount slider between two bounds, with minus and plus buttons that also repeat on hold.
class SliderItem : public Engine::Component {
public:
    VELKAR_CLONE(SliderItem)

    // The value, truncated to a whole number.
    int CurrentValue() const;
    // Sets the bounds and the value to `min`; usable only when `min` is below `max`.
    void Init(int min, int max);
    void SetValue(int value);
    void OnTapMinus();
    void OnTapPlus();
    bool Usable() const;

    std::function<void(int)> OnValueChange;

protected:
    void OnAwake() override;

private:
    void Changed(float value);

    VELKAR_BIND(ButtonLongPress, minusButton);
    VELKAR_BIND(ButtonLongPress, plusButton);
    VELKAR_BIND(Engine::Slider, slider);
    VELKAR_BIND(Engine::Label, progressText);
};

class PopupBuyItem : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupBuyItem";
    static constexpr int BUY_LIMIT_ONCE = 100;

    class PopupBuyItemData : public Data {
    public:
        std::string itemId;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void RefreshUI();
    Engine::Task<> OnTabBuy();
    int Amount() const;
    const std::string& ItemId() const;

    // Overridable steps, in the order a purchase meets them.
    virtual void OpenScene(std::string sceneName, std::shared_ptr<Data> data);
    virtual Engine::Task<> GoToBuyResource();
    virtual Engine::Task<> Buy();
    virtual int GetMax() const { return BUY_LIMIT_ONCE; }
    virtual int GetMin() const { return 1; }
    // The price of the slider's amount: the item's configured price per item, when it is on
    // sale.
    virtual std::vector<Item> GetPrice() const;

protected:
    void OnAwake() override;

    std::shared_ptr<PopupBuyItemData> currentData;
    int minValue = 1;
    int maxValue = BUY_LIMIT_ONCE;

private:
    VELKAR_BIND(AllItemView, item);
    VELKAR_BIND(Engine::Label, txtBuyAmount);
    VELKAR_BIND(SliderItem, amountSlider);
    VELKAR_BIND(Engine::Node, priceContanier);
    VELKAR_BIND(PriceItem, priceItemPrefab);
    VELKAR_BIND(Engine::Button, buyButton);
    std::vector<std::shared_ptr<PriceItem>> pool;
};

using PopupBuyItemData = PopupBuyItem::PopupBuyItemData;

}  // namespace Velkar
