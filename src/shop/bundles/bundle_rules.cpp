#include "shop/bundles/bundle_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/text/compact_parsers.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"

namespace Velkar::BundleRules {

void CopyFromSource(IAPConfig& to, const IAPConfig& from) {
    to.id = from.id;
    to.bundleId = from.bundleId;
    to.price = from.price;
    to.priceInGame = from.priceInGame;
    to.item = from.item;
    to.timesPurchase = from.timesPurchase;
    to.conditionBonus = from.conditionBonus;
    to.bonusReward = from.bonusReward;
    to.shop = from.shop;
    to.saleOffTag = from.saleOffTag;
    to.bundleNameColor = from.bundleNameColor;
}

namespace {

// The plain text of an amount: whole amounts without a decimal point.
std::string NumberText(float value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15f) {
        return std::to_string(static_cast<long long>(value));
    }
    return ShortAmount(value);
}

}  // namespace

std::optional<IAPConfig> FromSpecialOffer(const EspecialOffer& offer, int timesPurchase) {
    if (offer.price.empty() || offer.items.empty()) return std::nullopt;
    IAPConfig row;
    row.id = offer.id;
    row.price = offer.price.front().itemId + "-" + NumberText(offer.price.front().number);
    row.item = offer.items.front().itemId + "-" + NumberText(offer.items.front().number);
    row.timesPurchase = timesPurchase;
    row.saleOffTag = offer.saleOffTag;
    return row;
}

const std::vector<std::string>* BoughtList(const IAPData& iap, ShopType shop) {
    switch (shop) {
        case ShopType::DailyDeal:
            return &iap.listBundleDailyDeal;
        case ShopType::HiddenGem:
            return &iap.listBundleHiddenGem;
        case ShopType::TokensHunter:
            return &iap.listBundleTokensHunter;
        case ShopType::CollectHeroes:
            return &iap.listBundleCollectHeroes;
        case ShopType::SpecialDaily:
            return &iap.listBundleSpecialDaily;
        case ShopType::DeepBottomExplorer:
            return &iap.listBundleDeepBottomExplorer;
        default:
            return nullptr;
    }
}

int CountBought(const IAPData* iap, ShopType shop, std::string_view id) {
    if (iap == nullptr) return 0;
    const std::vector<std::string>* list = BoughtList(*iap, shop);
    if (list == nullptr) return 0;
    return static_cast<int>(std::count(list->begin(), list->end(), id));
}

int CountTotalBuyTimes(const IAPData* iap, ShopType shop, std::string_view id) {
    if (iap == nullptr) return 0;
    const std::vector<std::string>* list = iap->totalBuyTimes.Find(shop);
    if (list == nullptr) return 0;
    return static_cast<int>(std::count(list->begin(), list->end(), id));
}

Engine::OrderedMap<std::string, int> ShownRewards(const IAPConfig& bundle, const IAPData* iap) {
    Engine::OrderedMap<std::string, int> rewards = Utilities::ParseStringToDictReward(bundle.item);
    const bool bonusShop = bundle.shop == ShopType::DailyDeal || bundle.shop == ShopType::HiddenGem;
    if (bundle.conditionBonus != ConditionBonusType::FirstTimeDouble || !bonusShop) return rewards;
    if (CountBought(iap, bundle.shop, bundle.id) > 0) return rewards;
    for (const auto& [id, amount] : Utilities::ParseStringToDictReward(bundle.bonusReward)) {
        rewards[id] += amount;
    }
    return rewards;
}

bool IsSelect(std::string_view itemId) {
    return itemId.starts_with(kSelectPrefix);
}

bool IsShownReward(std::string_view itemId) {
    return itemId != kVipPoints && !IsSelect(itemId);
}

std::optional<ItemPrice> SplitItemPrice(std::string_view price) {
    if (price == kFree || price.starts_with('$')) return std::nullopt;
    const std::size_t dash = price.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    return ItemPrice{std::string(price.substr(0, dash)), std::string(price.substr(dash + 1))};
}

Item FirstItem(std::string_view items) {
    try {
        const std::vector<Item> list = Utilities::ParseStringToListItem(items);
        if (!list.empty()) return list.front();
    } catch (const std::invalid_argument&) {
        return Item();
    }
    return Item();
}

std::string ShortAmount(float amount) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, amount);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

std::optional<std::int64_t> ExpiryOf(const MerchantShipTabResponse& tab) {
    switch (tab.type) {
        case ShopType::TriggerOffer:
        case ShopType::TokensHunter:
        case ShopType::CollectHeroes:
        case ShopType::DeepBottomExplorer:
        case ShopType::NewcomerGiftPack:
        case ShopType::Adventure:
            return tab.endTime;
        case ShopType::WeeklyDeal:
        case ShopType::SpecialDaily:
        case ShopType::PlayerStepUpProgress:
        case ShopType::RegalBattlePass:
            return tab.resetTime;
        default:
            return std::nullopt;
    }
}

IAPShipRespone ValidateShipRespone(const IAPShipRespone& answer, std::int64_t now,
                                   std::vector<std::pair<ShopType, std::int64_t>>* dropped) {
    IAPShipRespone valid;
    static_cast<BaseResponse&>(valid) = static_cast<const BaseResponse&>(answer);
    for (const auto& ship : answer.ships) {
        if (!ship) continue;
        auto kept = std::make_shared<MerchantShipResponse>();
        kept->shipType = ship->shipType;
        for (const auto& tab : ship->tabs) {
            if (!tab) continue;
            const std::optional<std::int64_t> time = ExpiryOf(*tab);
            if (time && *time >= 1 && *time < now) {
                if (dropped) dropped->emplace_back(tab->type, *time);
                continue;
            }
            kept->tabs.push_back(tab);
        }
        valid.ships.emplace_back(std::move(kept));
    }
    return valid;
}

const MerchantShipTabResponse* FindTab(const IAPShipRespone& answer, ShopType type) {
    for (const auto& ship : answer.ships) {
        if (!ship) continue;
        for (const auto& tab : ship->tabs) {
            if (tab && tab->type == type) return tab.TryGet();
        }
    }
    return nullptr;
}

std::string_view TabAnalyticName(ShopType type) {
    switch (type) {
        case ShopType::TriggerOffer:
            return "TAB_CUSTOMIZE";
        case ShopType::WeeklyDeal:
            return "TAB_WEEKLY_DEAL";
        case ShopType::HeroJourney:
            return "TAB_HERO_JOURNEY";
        case ShopType::TokensHunter:
            return "TAB_TOKENS_HUNTER";
        case ShopType::CollectHeroes:
            return "TAB_COLLECT_HEROES";
        case ShopType::SpecialDaily:
            return "TAB_SPECIAL_DEAL";
        case ShopType::PlayerVipProgress:
            return "TAB_VIP_PRIVILEGE";
        case ShopType::PlayerHeroProgress:
            return "TAB_HERO_PROGRESS_BEGIN";
        case ShopType::DeepBottomExplorer:
            return "TAB_DEEP_BOTTOM_EXPLORER";
        case ShopType::NewcomerGiftPack:
            return "TAB_NEWCOMER_GIFT_PACK";
        case ShopType::PlayerStepUpProgress:
            return "TAB_SETUP_PROGRESS";
        case ShopType::MazeBattlePassPremium:
            return "TAB_MAZE_BATTLEPASS";
        case ShopType::Adventure:
            return "TAB_ADVENTURE";
        case ShopType::TwistedBountyPremium:
            return "TAB_TWISTED_BOUNTIES";
        case ShopType::MonthlyVip:
            return "TAB_MONTHLY_VIP";
        case ShopType::RegalBattlePass:
            return "TAB_REGAL_BATTLEPASS";
        case ShopType::FortuneWheel:
            return "TAB_FORTUNE_WHEEL";
        case ShopType::ImmortalIsland:
            return "TAB_IMMORTAL_ISLAND";
        default:
            return {};
    }
}

}  // namespace Velkar::BundleRules
