// Customizable bundles: real-money bundles with slots in which the player picks one item of a
// list each. The choice is kept by the server with the offer; only once every slot is chosen
// does the buy button lead to the bundle's details, which list the chosen items.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/ordered_map.h"
#include "records/core/items.h"
#include "shop/screen/ship_panels.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct IAPConfig;
struct MerchantOfferResponse;

namespace CustomizeRules {
// "{id}-{amount}" of a slot.
std::string SlotKey(const Item& item);
// True when a local choice is missing on the server or differs from it.
bool IsDifferent(const Engine::OrderedMap<std::string, int>& local,
                 const Engine::OrderedMap<std::string, int>& server);
}  // namespace CustomizeRules

// One item or open slot of a customizable bundle.
class CustomizeItem : public Engine::Component {
public:
    VELKAR_CLONE(CustomizeItem)
    void Init(const Item* item, std::function<void()> clickCallback);
    bool ShowsPlus() const { return plusGO->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, allItemView);
    VELKAR_BIND(Engine::Node, plusGO);
    VELKAR_BIND(Engine::Node, switchIcon);
    VELKAR_BIND(Velkar::Button, itemButton);
    std::function<void()> clickCallback;
};

class CustomizeBundleView : public Engine::Component {
public:
    VELKAR_CLONE(CustomizeBundleView)
    void Init(Engine::Ref<MerchantOfferResponse> offer);
    void Refresh();
    Engine::Task<> OnSelectCustomizeItem();
    Engine::Task<> OnBuyButtonClicked();
    bool NeedCustomize() const { return needCustomize; }
    const std::vector<Item>& ShowingItems() const { return showingItems; }

protected:
    void OnAwake() override;

private:
    void SetupData();
    void SetBundlePrice();
    void ShowItems();
    void ShowItem(CustomizeItem& view, const Item& item);
    Engine::Task<> UpdateSelectableToServer();
    std::vector<Item> Options(const Item& slot) const;

    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, limitText);
    VELKAR_BIND(Engine::Label, priceText);
    VELKAR_BIND(Velkar::Button, buyButton);
    VELKAR_BIND(CustomizeItem, customizeItemPf);
    VELKAR_BIND(CustomizeItem, firstCustomizeItem);
    VELKAR_BIND(Engine::Node, soldOutGO);

    std::vector<std::shared_ptr<CustomizeItem>> customizeItemPool;
    Engine::Ref<MerchantOfferResponse> offerData;
    Engine::Ref<IAPConfig> iapConfig;
    bool needCustomize = false;
    std::vector<Item> bundleItems;
    Engine::OrderedMap<std::string, int> dicSelectedItems;
    std::vector<Item> showingItems;
};

class PanelCustomize : public BasePanelShop {
public:
    VELKAR_CLONE(PanelCustomize)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    void OnEndEvent();
    const std::vector<std::shared_ptr<CustomizeBundleView>>& Bundles() const {
        return bundleViewPool;
    }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(CustomizeBundleView, bundleViewPf);
    VELKAR_BIND(Engine::Label, eventEndInText);
    std::vector<std::shared_ptr<CustomizeBundleView>> bundleViewPool;
};

}  // namespace Velkar
