// The monthly VIP cards: a store bundle that grants its items at once and then a daily reward,
// claimed from the card while the server reports open claims. Two cards, Normal and Premium;
// the daily reward follows the player's VIP level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "records/shop/shop_enums.h"
#include "screens/manager/controller.h"
#include "shop/screen/ship_panels.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct IAPConfig;
struct MerchantShipTabPackageResponse;
struct User;

class MonthlyVipManager : public Engine::Object, public SingletonIngameHandler<MonthlyVipManager> {
public:
    static constexpr std::string_view kClaimPath = "/claim/monthly-vip-reward";

    // Days left on a card ending at `endMs`: a part of one day counts as one, more is cut down.
    static int RemainingDays(std::int64_t endMs, std::int64_t nowMs);

    bool CheckRemainingTimesClaim(MonthlyVipPackageType packageType) const;
    int GetRemainingDays(MonthlyVipPackageType packageType) const;
    std::vector<Item> GetVipDailyRewards(MonthlyVipPackageType packageType) const;
    // Claims today's rewards; true on success. Nothing is sent without an open claim.
    Engine::Task<bool> ClaimMonthlyVip(MonthlyVipPackageType packageType);
};

// One card in the monthly-card tab: its instant items, days left, daily reward and price.
class MonthlyCardBundle : public Engine::Component {
public:
    VELKAR_CLONE(MonthlyCardBundle)
    MonthlyVipPackageType vipPackageType = MonthlyVipPackageType::Normal;

    void Show(const MerchantShipTabPackageResponse& package);
    Engine::Task<> OnBuy();
    Engine::Task<> OnChest();
    const std::vector<Item>& DailyRewards() const { return dailyRewards; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, cardTitle);
    VELKAR_BIND(Engine::Label, remainingTimeText);
    VELKAR_BIND(Engine::Label, buttonPriceText);
    VELKAR_BIND(PriceItem, instanlyReward1);
    VELKAR_BIND(PriceItem, instanlyReward2);
    VELKAR_BIND(AllItemView, allItemView);
    VELKAR_BIND(Engine::Node, reddot);
    VELKAR_BIND(Button, chestButton);
    VELKAR_BIND(Button, buyButton);

    std::vector<std::shared_ptr<AllItemView>> itemPools;
    std::string configId;
    std::vector<Item> instantItems;
    std::vector<Item> dailyRewards;
};

// The monthly-card tab of the shop: card i shows package i of the tab.
class PanelMonthlyVip : public BasePanelShop {
public:
    VELKAR_CLONE(PanelMonthlyVip)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;

protected:
    void OnAwake() override;

private:
    std::vector<std::shared_ptr<MonthlyCardBundle>> monthlyCardBundles;
};

// Confirms the purchase of a card, showing what it grants at once and every day.
class PopupMonthlyVip : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupMonthlyVip";

    class PopupMonthlyVipData : public Data {
    public:
        std::string packageId;
        std::vector<Item> dailyItems;
        std::vector<Item> instanlyItems;
    };

    std::string SceneName() const override { return std::string(kScene); }
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }
    void OnActive(std::shared_ptr<Data> data) override;
    Engine::Task<> OnConfirm();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, dailyItemView);
    VELKAR_BIND(AllItemView, instantlyItemView);
    VELKAR_BIND(Button, confirmButton);
    VELKAR_BIND(Button, cancelButton);
    VELKAR_BIND(Engine::Label, txtPrice);

    std::vector<std::shared_ptr<AllItemView>> dailyItemPool;
    std::vector<std::shared_ptr<AllItemView>> instantlyItemPool;
    std::shared_ptr<PopupMonthlyVipData> _sceneData;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
};

}  // namespace Velkar
