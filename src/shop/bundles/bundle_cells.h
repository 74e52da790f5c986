// The cells that show one bundle: its picture, rewards, price, tags, the purchases left and a
// buy button. BundleView serves the shop tabs and bundle popups, BundleItem the offers panel,
// BaseBundleItem the cells driven by a plain record and a ShopButton.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "records/shop/bundle_config.h"

namespace Velkar {

class AllItemView;
class ShopButton;
struct MerchantOfferResponse;
struct MerchantShipTabPackageResponse;

namespace BundleCells {
// Shows item icons of a bundle in images laid out for it; hides the rest.
void ShowItemIcons(const std::vector<std::shared_ptr<Engine::UiImage>>& images,
                   const std::vector<Item>& items);
// The pictures inside a holder node, in order.
std::vector<std::shared_ptr<Engine::UiImage>> ImagesUnder(Engine::Node& holder);
// Buying a bundle that costs an item: too little "HG" offers the diamond shop. True when the
// purchase may go on.
Engine::Task<bool> CheckItemPrice(std::string price);
// Claims a free bundle once an ad was watched; false when the player declined.
Engine::Task<bool> AskForAd();
}  // namespace BundleCells

class BundleView : public Engine::Component {
public:
    VELKAR_CLONE(BundleView)

    void InitView(const MerchantShipTabPackageResponse& package);
    void InitView(const MerchantOfferResponse& offer);
    void InitView(const IAPConfig& bundle, int timesPurchase);
    virtual void SetBundleIcon();

    int GetTimePurchase() const;
    const IAPConfig& Config() const { return config; }
    const std::string& PriceText() const { return priceText->Text(); }
    const std::string& LimitText() const { return limitText->Text(); }
    const std::string& SaleText() const { return saleText->Text(); }
    bool SoldOut() const { return soldOut->ActiveSelf(); }
    bool ReddotShown() const { return reddot->ActiveSelf(); }
    bool AdShown() const { return priceIconText->ActiveSelf(); }
    // The reward cells shown: item id and amount.
    std::vector<std::pair<std::string, float>> ShownRewards() const;

    Engine::Task<> OnBuy();

protected:
    void OnAwake() override;

    IAPConfig config;
    int timesPurchase = -1;

    VELKAR_BIND(Engine::Button, btnBundle);
    VELKAR_BIND(Engine::UiImage, bundleIcon);
    VELKAR_BIND(Engine::Node, priceBG);
    // The plate under the price, inside `priceBG`.
    VELKAR_BIND(Engine::Node, priceBGImage);
    VELKAR_BIND(Engine::UiImage, priceIcon);
    VELKAR_BIND(Engine::Label, priceText);
    VELKAR_BIND(Engine::Node, priceIconText);
    VELKAR_BIND(Engine::Node, saleTag);
    VELKAR_BIND(Engine::Label, saleText);
    VELKAR_BIND(Engine::Label, conditionText);
    VELKAR_BIND(Engine::Label, limitText);
    VELKAR_BIND(Engine::Node, soldOut);
    VELKAR_BIND(Engine::Node, reddot);
    VELKAR_BIND(Engine::Node, reward);
    VELKAR_BIND(Engine::Node, characterView);
    VELKAR_BIND(Engine::Label, characterName);
    VELKAR_BIND(Engine::Node, iconImages);

private:
    void SetBundlePrice();
    void SetBundlePurchaseLimit();
    Engine::Task<> ClaimFreeBundle();

    std::vector<std::shared_ptr<AllItemView>> rewardPool;
};

class BundleItem : public Engine::Component {
public:
    VELKAR_CLONE(BundleItem)

    std::function<void()> OnPurchaseIapSuccess;

    void InitDataView(const IAPConfig& bundle, std::string icon, int index);
    void RefreshView();
    int GetTimePurchase() const;

    const IAPConfig& Config() const { return iapConfig; }
    const std::string& PriceText() const { return txtPrice->Text(); }
    const std::string& PurchaseTimeText() const { return txtPurchaseTime->Text(); }
    const std::string& PlusValuesText() const { return txtPlusValues->Text(); }
    bool FirstPurchaseBanner() const { return bannerFirstPurchase->ActiveSelf(); }
    bool SoldOut() const { return soldOut->ActiveSelf(); }
    std::vector<std::pair<std::string, float>> ShownRewards() const;

    Engine::Task<> OnBuy();

protected:
    void OnAwake() override;

private:
    Engine::Task<> ClaimFreeBundle();

    VELKAR_BIND(Engine::Node, RedDot);
    VELKAR_BIND(Engine::Button, btnPurchase);
    VELKAR_BIND(Engine::UiImage, imgBundle);
    VELKAR_BIND(Engine::Label, txtPrice);
    VELKAR_BIND(Engine::UiImage, iconPrice);
    VELKAR_BIND(Engine::Node, priceBG);
    VELKAR_BIND(Engine::Node, soldOut);
    VELKAR_BIND(Engine::Label, txtPurchaseTime);
    VELKAR_BIND(Engine::Node, itemPrefab);
    VELKAR_BIND(Engine::Node, saleTag);
    VELKAR_BIND(Engine::Label, txtSaleTag);
    VELKAR_BIND(Engine::Node, listIconItem);
    VELKAR_BIND(Engine::Node, charView);
    VELKAR_BIND(Engine::Label, charName);
    VELKAR_BIND(Engine::Label, txtValues);
    VELKAR_BIND(Engine::Label, txtPlusValues);
    VELKAR_BIND(Engine::Node, bannerFirstPurchase);

    std::vector<std::shared_ptr<Engine::Node>> listInventoryItems;
    IAPConfig iapConfig;
    std::string icon;
    int m_index = 0;
    ShopType shopType = ShopType::DailyDeal;
};

// The record a BaseBundleItem shows.
struct BaseBundleItemData {
    std::string packageId;
    int remainPurchanse = 0;
    std::vector<Item> items;
};

class BaseBundleItem : public Engine::Component {
public:
    VELKAR_CLONE(BaseBundleItem)

    std::function<void(const std::string&)> OnBuySuccess;

    void Init(BaseBundleItemData view);
    const BaseBundleItemData& ViewData() const { return viewData; }

protected:
    void OnAwake() override;
    virtual void OnBeforeInit() {}
    virtual void OnInit(const BaseBundleItemData&) {}
    virtual void UpdateRewards();
    virtual void UpdateIcon();
    virtual void UpdateInterate();
    virtual void UpdatePrice();
    virtual void UpdateLimitText();

    BaseBundleItemData viewData;
    // Found by name; each part is optional.
    std::shared_ptr<Engine::UiImage> iconImage;
    std::shared_ptr<Engine::Button> mainButton;
    std::shared_ptr<Engine::Node> itemPrefab;
    std::shared_ptr<Engine::Label> limitText;
    std::shared_ptr<ShopButton> priceText;
    std::vector<std::shared_ptr<AllItemView>> itemPool;
};

}  // namespace Velkar
