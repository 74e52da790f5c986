// Buying one slot of a currency store from a popup that shows what the slot sells (a chest's
// tooltip, an equipment piece's detail screen): the request, the analytics, the save's bought
// mark and the quest counts, and what happens when the price cannot be paid.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/task/task.h"
#include "records/core/items.h"

namespace Velkar {

// What a store slot sells and asks for; the store fills it and keeps `IsEnoughResource` in
// step with the player's purse.
struct PurchaseItemPopupData {
    std::int32_t ShopIndex = 0;
    std::int32_t SlotId = 0;
    std::string ItemId;
    std::int32_t ItemCount = 1;
    std::string ItemCostId;
    std::int32_t ItemCostCount = 0;
    bool IsEnoughResource = false;
    std::string storeSetConfigType;
};

namespace StoreSlotPurchase {

constexpr std::string_view kFeature = "f_purchasing_item";
// The premium currency, whose shortage offers the gem shop instead of a toast.
constexpr std::string_view kPremium = "HG";
// The store whose purchases also count for the dungeon store quest.
constexpr int kDungeonStore = 1;
// Bought amounts are reported with the store's number above them.
constexpr std::int32_t kStoreIndexFactor = 1'000'000;

// Sends the purchase of the slot; true when the server accepted it, and its envelope is then
// merged into the save. A refusal has shown the common error box.
Engine::Task<bool> SyncData(PurchaseItemPopupData purchase);

// What an accepted purchase leaves behind: the spent and earned currencies for analytics
// (`itemName` names the bought goods as the popup shows them), the slot marked bought in the
// save and the store quests counted.
void Complete(const PurchaseItemPopupData& purchase, const Item& cost, const DicItem& rewards,
              const std::string& itemName);

// The price cannot be paid: a toast for most currencies; for gems the offer to open the gem
// shop, which runs `closeSelf` first. Ends when the player has answered.
Engine::Task<> NotEnough(std::string costId, std::function<void()> closeSelf);

}  // namespace StoreSlotPurchase

}  // namespace Velkar
