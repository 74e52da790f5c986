// The fortune wheel's premium pass for sale: what the bundle holds, which premium milestone
// rewards it opens at once, its store price and the purchase. It answers YES after a purchase
// and the reload of the event that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "records/shop/bundle_config.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class PopupFortuneWheelMilestonePass : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupFortuneWheelPass";
    // More entries than this go to the scroll view of their list.
    static constexpr std::size_t kFixedEntries = 3;

    class PopupMilestoneData : public Data {
    public:
        std::vector<Item> purchaseRewards;
        std::vector<Item> unlockPremiumRewards;
        std::int64_t endTime = 0;
        ShopType shopType = ShopType::FortuneWheelPremium;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return _returnedData; }
    Engine::Task<> OnBuyButtonClicked();

    // For checks.
    bool PurchaseInScroll() const { return freeRewardScrollView->ActiveSelf(); }
    bool UnlockInScroll() const { return premiumRewardScrollView->ActiveSelf(); }
    std::size_t PurchaseShown() const;

protected:
    void OnAwake() override;

private:
    void UpdateUI();
    void ShowItemRewards();
    Engine::Task<> OnCompleteBuy();
    void OnEndTimer();

    VELKAR_BIND(AllItemView, freeRewardItemPf);
    VELKAR_BIND(AllItemView, premiumRewardItemPf);
    VELKAR_BIND(Engine::Node, freeRewardFixedView);
    VELKAR_BIND(Engine::Node, freeRewardScrollView);
    VELKAR_BIND(Engine::Node, premiumRewardFixedView);
    VELKAR_BIND(Engine::Node, premiumRewardScrollView);
    VELKAR_BIND(Engine::Button, bgButton);
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Label, endInText);
    VELKAR_BIND(Engine::Button, buyButton);
    VELKAR_BIND(Engine::Label, buyText);
    VELKAR_BIND(Engine::Label, txtNothingUnlocked);

    std::vector<std::shared_ptr<AllItemView>> freeRewardPool;
    std::vector<std::shared_ptr<AllItemView>> freeRewardScrollPool;
    std::vector<std::shared_ptr<AllItemView>> premiumRewardPool;
    std::vector<std::shared_ptr<AllItemView>> premiumRewardScrollPool;
    std::shared_ptr<PopupMilestoneData> _data;
    Ref<IAPConfig> _iapConfig;
    std::shared_ptr<ReturnedData> _returnedData = std::make_shared<ReturnedData>();
};

}  // namespace Velkar
