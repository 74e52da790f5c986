// The two widgets of the subscription area of the monthly-card panel: the purchase button of a
// subscription bundle and one bonus line of the subscription.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace Velkar {

struct IAPConfig;

// The purchase button of one subscription bundle: price, period, free days and sale tag. The
// panel that holds it decides what a tap does.
class ButtonPurchaseSubscription : public Engine::Component {
public:
    VELKAR_CLONE(ButtonPurchaseSubscription)

    void InitData(const IAPConfig& iapConfig, bool isBonusWeek);
    const std::string& IapId() const { return iapId; }
    Engine::Button& PurchaseButton() const { return *btnPurchase; }

private:
    VELKAR_BIND(Engine::Label, txtPrice);
    VELKAR_BIND(Engine::Label, txtDuration);
    VELKAR_BIND(Engine::Label, txtBonus);
    VELKAR_BIND(Engine::Label, txtSaleTag);
    VELKAR_BIND(Engine::Button, btnPurchase);

    std::string iapId;
};

// One bonus of a subscription, from its text "bounty-3" or "afkReward-0.25": the bounty quests
// it adds, or the share of idle loot it adds as a percentage.
class BonusSubscriptionItem : public Engine::Component {
public:
    VELKAR_CLONE(BonusSubscriptionItem)

    void Init(int index, const std::string& bonus);

    // The line's text, or none for a bonus kind the line does not know.
    static std::optional<std::string> BonusText(std::string_view bonus);

private:
    VELKAR_BIND(Engine::Label, txtIndex);
    VELKAR_BIND(Engine::Label, txtContent);
};

}  // namespace Velkar
