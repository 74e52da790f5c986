#include "shop/purchase/subscription_widgets.h"

#include <cmath>

#include "engine/text/format.h"
#include "engine/values/number.h"
#include "records/shop/bundle_config.h"
#include "screens/common/screen_texts.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// The text of a key, or empty when no text exists for it.
std::string TextOrEmpty(std::string_view key) {
    std::string text = Tr(key);
    // Without an interface a key reads as itself; a key the texts lack reads as "<KEY>".
    return text == key || text == "<" + std::string(key) + ">" ? std::string() : text;
}

}  // namespace

void ButtonPurchaseSubscription::InitData(const IAPConfig& iapConfig, bool isBonusWeek) {
    iapId = iapConfig.id;
    txtPrice->SetText(iapConfig.price);
    txtSaleTag->SetText(Engine::FormatText("{0}%", iapConfig.saleOffTag));
    txtBonus->SetText(TextOrEmpty("STRING_DAYSFREE"));
    txtDuration->SetText(Tr(isBonusWeek ? "STRING_WEEK" : "STRING_MONTH"));
}

std::optional<std::string> BonusSubscriptionItem::BonusText(std::string_view bonus) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : bonus) {
        if (c == '-' || c == ' ') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    if (parts.size() < 2) return std::nullopt;
    if (parts[0] == "bounty") {
        return Engine::FormatText(Tr("STRING_SUBSCRIPTION_BOUNTY"),
                                  static_cast<int>(Engine::ParseFloat(parts[1]).value_or(0)));
    }
    if (parts[0] == "afkReward") {
        // A share of idle loot, shown as a percentage to two decimals at most.
        const double share = Engine::ParseFloat(parts[1]).value_or(0);
        const double percent = std::round(share * 10000.0) / 100.0;
        return Engine::FormatText(Tr("STRING_SUBSCRIPTION_AFK_REWARD"),
                                  Engine::DoubleText(percent));
    }
    return std::nullopt;
}

void BonusSubscriptionItem::Init(int /*index*/, const std::string& bonus) {
    if (const auto text = BonusText(bonus)) txtContent->SetText(*text);
}

}  // namespace Velkar
