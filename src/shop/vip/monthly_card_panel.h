// The monthly-card tab of the monthly ship: one view of monthly-card bundles, each granting its
// bonus at once and its items every day, and one view of the subscriptions with their bonuses;
// two tabs switch between them and the information button explains the cards.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "shop/purchase/subscription_widgets.h"
#include "shop/screen/ship_panels.h"
#include "widgets/prices/consumable_view_group.h"

namespace Velkar {

struct IAPConfig;

namespace MonthlyCardRules {

// Days over which a card pays its items.
inline constexpr int kCardDays = 30;
// What a card gives of its bonus item over its days: the bonus once, and the card's daily
// amount of that item on every day.
int TotalReward(int bonusAmount, int dailyAmountOfBonusItem);
// Subscriptions whose unlock condition reads so are sold by the week, the others by the month.
inline constexpr std::string_view kWeekPeriod = "period-week";

}  // namespace MonthlyCardRules

// One monthly-card bundle: its name, the bonus, the items of every day, the total of the bonus
// item over the card's days, and the price.
class MonthlyCardItem : public Engine::Component {
public:
    VELKAR_CLONE(MonthlyCardItem)

    void Init(const IAPConfig& iapConfig);
    Engine::Task<> ListenerClickBtnPurchase();

    const std::vector<std::shared_ptr<ConsumableViewGroup>>& ItemRewards() const {
        return listItemReward;
    }
    const ConsumableViewGroup& Bonus() const { return *txtDailyBonus; }
    const ConsumableViewGroup& Total() const { return *txtTotalReward; }
    std::string PriceText() const { return txtPrice->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtName);
    VELKAR_BIND(ConsumableViewGroup, itemRewardPrefab);
    VELKAR_BIND(ConsumableViewGroup, txtDailyBonus);
    VELKAR_BIND(ConsumableViewGroup, txtTotalReward);
    VELKAR_BIND(Engine::Button, btnPurchase);
    VELKAR_BIND(Engine::Label, txtPrice);

    std::vector<std::shared_ptr<ConsumableViewGroup>> listItemReward;
    std::string iapId;
};

// The shop tab of the monthly cards, with its subscriptions one tab away.
class PanelMonthlyCard : public BasePanelShop {
public:
    VELKAR_CLONE(PanelMonthlyCard)

    static constexpr int kMonthlyCardTab = 0;
    static constexpr int kSubscriptionTab = 1;

    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    // Shows the view of `index` when it is not the one shown; `isOn` is not consulted.
    void OnTabActive(int index, bool isOn);
    // Chooses the tab of `index`, which shows its view.
    void SelectTab(int index);
    // The card cells from the tab's packages.
    void InitMonthlyCard();
    // The subscription buttons and bonus lines from the subscription bundles.
    void InitSubscription();
    Engine::Task<> ListenerClickBtnInfo();
    Engine::Task<> BuySubscription(std::string iapId);

    int TabIndex() const { return tabIndex; }
    bool MonthlyCardShown() const;
    bool SubscriptionShown() const;
    const std::vector<std::shared_ptr<MonthlyCardItem>>& Cards() const {
        return listMonthlyCardItems;
    }
    const std::vector<std::shared_ptr<ButtonPurchaseSubscription>>& SubscriptionButtons() const {
        return listBtnPurchaseSubscription;
    }
    const std::vector<std::shared_ptr<BonusSubscriptionItem>>& Bonuses() const {
        return listBonusSubscriptionItems;
    }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Tabs, listToggle);
    VELKAR_BIND(MonthlyCardItem, monthlyCardPrefab);
    VELKAR_BIND(Engine::Node, monthlyCard);
    VELKAR_BIND(Engine::Node, emptyCards);
    VELKAR_BIND(Engine::Node, subscription);
    VELKAR_BIND(ButtonPurchaseSubscription, btnPurchaseSubscriptionPrefab);
    VELKAR_BIND(BonusSubscriptionItem, bonusSubscriptionPrefab);
    VELKAR_BIND(Engine::Node, emptySubscriptions);
    VELKAR_BIND(Engine::Button, btnInfo);

    int tabIndex = -1;
    std::vector<std::shared_ptr<MonthlyCardItem>> listMonthlyCardItems;
    std::vector<std::shared_ptr<ButtonPurchaseSubscription>> listBtnPurchaseSubscription;
    std::vector<std::shared_ptr<BonusSubscriptionItem>> listBonusSubscriptionItems;
};

}  // namespace Velkar
