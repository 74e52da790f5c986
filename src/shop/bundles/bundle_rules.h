// How a bundle row reads for the shop's cells and popups: its rewards with the first-purchase
// bonus, how often it was bought, its price parts and the shop tab rules of the ship answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ordered_map.h"
#include "records/core/items.h"
#include "records/shop/shop_enums.h"

namespace Velkar {

struct EspecialOffer;
struct IAPConfig;
struct IAPData;
struct IAPShipRespone;
struct MerchantShipTabResponse;

namespace BundleRules {

// A price of this text is claimed without paying.
inline constexpr std::string_view kFree = "Free";
// The VIP points, never drawn among a bundle's rewards.
inline constexpr std::string_view kVipPoints = "CUR11";
// Item ids of a choice the player makes.
inline constexpr std::string_view kSelectPrefix = "SELECT";
// The premium currency that item prices are measured in.
inline constexpr std::string_view kPremium = "HG";
// A purchase limit above this is no limit.
inline constexpr int kUnlimited = 99999;

// Copies the fields a bundle popup works on; the iOS id, tier, unlock condition, day count and
// icon override of `to` stay.
void CopyFromSource(IAPConfig& to, const IAPConfig& from);

// A bundle row made of the player's personal special offer: its first price and first item.
// None when the offer lacks either.
std::optional<IAPConfig> FromSpecialOffer(const EspecialOffer& offer, int timesPurchase);

// The bundle's items summed by id, with the first-purchase bonus of a daily or hidden-gem deal
// not yet bought.
Engine::OrderedMap<std::string, int> ShownRewards(const IAPConfig& bundle, const IAPData* iap);

// The save's bought list of a shop, for the shops that keep one; null for the others.
const std::vector<std::string>* BoughtList(const IAPData& iap, ShopType shop);
// Entries equal to `id` in the bought list of `shop` (0 without a list).
int CountBought(const IAPData* iap, ShopType shop, std::string_view id);
// Entries equal to `id` in the per-tab history under `shop`.
int CountTotalBuyTimes(const IAPData* iap, ShopType shop, std::string_view id);

// Item ids drawn among rewards: not the VIP points, not a choice.
bool IsShownReward(std::string_view itemId);
bool IsSelect(std::string_view itemId);

// An item price split at "-": the currency and the amount; none for "Free", money texts and
// anything without a "-".
struct ItemPrice {
    std::string itemId;
    std::string amount;
};
std::optional<ItemPrice> SplitItemPrice(std::string_view price);

// The first entry of an item-list text; an empty item when there is none.
Item FirstItem(std::string_view items);

// "{0}" of "STRING_SALE"-like tags: the shortest decimal text of an amount.
std::string ShortAmount(float amount);

// ---- The merchant-ship answer ----

// The tab types that the shop drops once their end or reset time passed, and the time tested.
std::optional<std::int64_t> ExpiryOf(const MerchantShipTabResponse& tab);
// A copy of the answer without expired tabs; a ship keeps its place even when it loses them all.
// `dropped` receives the type and time of each tab left out.
IAPShipRespone ValidateShipRespone(const IAPShipRespone& answer, std::int64_t now,
                                   std::vector<std::pair<ShopType, std::int64_t>>* dropped = {});
// The first tab of a type over all ships, in server order.
const MerchantShipTabResponse* FindTab(const IAPShipRespone& answer, ShopType type);
// The analytics name of an opened tab; empty for tabs that report nothing.
std::string_view TabAnalyticName(ShopType type);

}  // namespace BundleRules
}  // namespace Velkar
