// What the player owns and what things cost, beyond the price label: the currency view with its
// "+" button, the row of currency views that listens to inventory changes and receives flying
// rewards, the fixed one-currency panel, the exchange cost label, the store-price button, the
// exchange-rate bar and the spend-gift item cell.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/events/event_bus.h"
#include "engine/json/record.h"
#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

struct Item;

// One currency: icon, short amount and a "+" that leads to the shop or to where it is found.
class ItemView : public Engine::Component {
public:
    VELKAR_CLONE(ItemView)
    // The premium currency, bought for real money in the shop.
    static constexpr std::string_view kPremiumCurrency = "HG";

    void Init(const Item& data);
    Engine::UiImage& IconImage() const { return *iconImage; }
    const std::string& ItemId() const { return itemId; }
    bool PlusShown() const;
    const std::string& AmountText() const { return amountText->Text(); }
    void OnTapPlus();

    // The where-to-find popup of an item; bound by the feature that owns it.
    static std::function<Engine::Task<>(std::string itemId)> openFindItem;

protected:
    void OnAwake() override;

private:
    Engine::Task<> TapPlus();

    std::string itemId;
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Label, amountText);
    VELKAR_BIND(Engine::Button, plusObject);
};

// A row of currency views; it refreshes when shown and, while shown, follows every change of an
// amount it shows: the save's own item changes and those announced on the bus.
class ItemContainer : public Engine::Component, public IRegister, public IAnimationRewardRegister {
public:
    VELKAR_CLONE(ItemContainer)
    ItemContainer() = default;
    ItemContainer(const ItemContainer& other);
    ~ItemContainer() override;

    // Ids are distinct.
    void Init(std::vector<std::string> itemList);
    void Refresh();
    ItemView* GetItemView(const std::string& itemId) const;
    const std::vector<std::shared_ptr<ItemView>>& Views() const { return poolViews; }

    void OnEvent(const EventBase& eventBase) override;
    std::string RegisterName() const override { return "ItemContainer"; }
    bool IsActive() const override;
    glm::vec3 GetEndPositionAnimation(const std::string& itemId) const override;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnObjectDestroyed() override;

private:
    std::vector<std::string> currentItemIds;
    std::vector<std::shared_ptr<ItemView>> poolViews;
    std::map<std::string, ItemView*> dictItemView;
    EventSubscription itemChanges;
    Engine::Connection inventoryChanged;
    VELKAR_BIND(ItemView, itemTemplate);

    void Follow(bool on);
    void ShowAmount(const std::string& itemId, float total);
};

// A fixed one-currency panel; a screen that wants live updates or fly-in landing registers it.
class CurrencyPanel : public Engine::Component, public IRegister, public IAnimationRewardRegister {
public:
    VELKAR_CLONE(CurrencyPanel)
    std::string curId = "CUR1";

    void UpdateValueCurrency(float totalValue);
    void SetTempValueCurrency(long long totalValue);
    void OnEvent(const EventBase& eventBase) override;
    bool IsActive() const override;
    glm::vec3 GetEndPositionAnimation(const std::string& itemId) const override;
    const std::string& ValueText() const { return txtValue->Text(); }

protected:
    void OnStart() override;

private:
    VELKAR_BIND(Engine::UiImage, imgIcon);
    VELKAR_BIND(Engine::Label, txtValue);
};

// An exchange cost: owned over needed, green when it covers it; a tap explains the item.
class ExchangePriceItem : public Engine::Component {
public:
    VELKAR_CLONE(ExchangePriceItem)
    void Init(const std::string& itemId, float amount);
    void OnButtonClick();
    const std::string& Text() const { return priceText->Text(); }

private:
    std::string id;
    VELKAR_BIND(Engine::UiImage, icon);
    VELKAR_BIND(Engine::Button, button);
    VELKAR_BIND(Engine::Label, priceText);
};

// A store bundle's price on a button.
class ButtonPrice : public Engine::Component {
public:
    VELKAR_CLONE(ButtonPrice)
    void InitPrice(std::string package);
    void Highlight(bool on);
    const std::string& PriceText() const { return txtPrice->Text(); }
    const std::string& PackageId() const { return iapId; }

    // Writes a bundle's store price into a label; bound by the store feature.
    static std::function<void(Engine::Label& label, const std::string& package)> setPriceText;

private:
    std::string iapId;
    VELKAR_BIND(Engine::Label, txtPrice);
    VELKAR_BIND(Engine::Node, iconHighLight);
};

// The exchange-rate bar: the currency spent and what one exchange costs.
class BarCurrency : public Engine::Component {
public:
    VELKAR_CLONE(BarCurrency)
    struct BarCurrencydata {
        std::string itemResourceName;
        float priceOneExchange = 0;
    };
    void InitData(BarCurrencydata data);
    void updateCuusedCurrencyText(int amount);
    const std::string& UsedText() const { return usedCurrencyText->Text(); }

private:
    BarCurrencydata barCurrencydata;
    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(Engine::Label, usedCurrencyText);
};

// A spend-gift reward: an item configuration id with rarity ground, border, tag and amount.
class GiftForConsumptionItem : public Engine::Component {
public:
    VELKAR_CLONE(GiftForConsumptionItem)
    void SetView(const std::string& itemId, float amount);

private:
    VELKAR_BIND(Engine::Panel, backgroundImage);
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::UiImage, borderImage);
    VELKAR_BIND(Engine::UiImage, tagImage);
    VELKAR_BIND(Engine::Label, txtId);
    VELKAR_BIND(Engine::Label, txtMain);
};

}  // namespace Velkar
