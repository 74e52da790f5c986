// The contents of one bundle, its description and a buy button that buys it: at the store for a
// bundle with a store product, by the confirm request for free and item-cost bundles. Also shows
// the player's personal special offer, which has no configuration row.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "records/shop/bundle_config.h"
#include "screens/manager/controller.h"

namespace Velkar {

class AllItemView;

class PopupBundleInfo : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupBundleInfo";
    static constexpr int kStartCells = 5;

    class PopupBundleInfoData : public Data {
    public:
        std::string IapConfigId;
        // After every refresh of the content (openers refresh their cell).
        std::function<void()> onNeedRefresh;
        // After a store purchase that the server granted.
        std::function<void()> OnIAPPurchaseSuccess;
        // Shown in place of the bundle's rewards when not empty.
        std::vector<Item> customItem;
    };

    // Whether the popup can show `id`: a configured bundle, or the special offer with a price
    // and an item.
    static bool CanShow(const std::string& id);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;

    void RefreshContent();
    Engine::Task<> OnPurchase();

    const IAPConfig& Config() const { return iapConfig; }
    // The reward cells shown, in order: item id and amount.
    std::vector<std::pair<std::string, float>> ShownRewards() const;
    const std::string& ContentText() const { return txtContent->Text(); }
    const std::string& BuyText() const { return txtBuy->Text(); }

protected:
    void OnAwake() override;

private:
    std::shared_ptr<AllItemView> NewCell();
    Engine::Task<> Grant(bool dailyDeal);
    bool IsPersonalOffer() const;

    VELKAR_BIND(Engine::Button, btnPurchase);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Label, txtContent);
    VELKAR_BIND(Engine::Label, txtBuy);
    VELKAR_BIND(Engine::UiImage, iconBuy);
    VELKAR_BIND(Engine::Node, inventoryItemPrefab);
    VELKAR_BIND(Engine::Node, inventoryParent);

    std::vector<std::shared_ptr<Engine::Node>> listInventoryItems;
    IAPConfig iapConfig;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    bool isPurchased = false;
    std::function<void()> onRefresh;
    std::function<void()> OnIAPPurchaseSuccess;
    std::vector<std::pair<std::string, float>> shown;
};

}  // namespace Velkar
