/*
 * Buys one store slot in two separate steps and handles a price the player cannot pay. SyncData
 * sends the request and merges an accepted answer; it does not call Complete, so the caller runs
 * that only after a true result. Complete then reports the trade, marks the slot as bought and
 * counts the quests. NotEnough is the other path and sends no purchase itself.
 */
#include "equipment/item_use/store_slot_purchase.h"
#include "net/endpoints/shop/store_requests.h"

#include <cmath>
#include <memory>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "equipment/item_use/item_use.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_save.h"
#include "records/shop/store_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/analytics/analytic_manager.h"
#include "services/gear/equipment_utils.h"
#include "widgets/common/day_refresh.h"

namespace Velkar::StoreSlotPurchase {

Engine::Task<bool> SyncData(PurchaseItemPopupData purchase) {
    StorePurchaseRequest request;
    request.shopIndex = purchase.ShopIndex;
    request.slotId = purchase.SlotId;
    request.type = purchase.storeSetConfigType;
    ServerManager& server = ServerManager::Instance();
    const StorePurchaseResponse response = co_await StoreRequests::StorePurchase(request);
    if (response.Failed()) co_return false;
    server.HandleRewardResponse(response);
    co_return true;
}

void Complete(const PurchaseItemPopupData& purchase, const Item& cost, const DicItem& rewards,
              const std::string& itemName) {
    EventSpendCurrency spent;
    spent.virtual_currency_name = cost.itemId;
    spent.value = std::trunc(cost.number);
    spent.item_name = ScreenTexts::Tr("TOOLTIP_NAME_" + cost.itemId);
    spent.feature_name = std::string(kFeature);
    AnalyticManager::LogEvent(spent);
    for (auto it = rewards.begin(); it != rewards.end(); ++it) {
        EventClaimCurrency earned;
        earned.virtual_currency_name = it->first;
        // Store and amount share one number: 250 pieces from ShopIndex 1 give 2 * 1,000,000 + 250
        // = 2,000,250. The two can be told apart only while the amount stays below 1,000,000.
        earned.value = (purchase.ShopIndex + 1) * kStoreIndexFactor +
                       static_cast<std::int32_t>(std::trunc(it->second));
        earned.item_name = itemName;
        earned.feature_name = std::string(kFeature);
        AnalyticManager::LogEvent(earned);
    }
    AnalyticManager::AnalyticsPurchaseInGame(
        cost.itemId + "-" + std::to_string(static_cast<std::int64_t>(std::trunc(cost.number))),
        rewards);
    User& save = GameData::Save();
    // An index outside the saved list, or an empty shop entry, skips the mark; the quests below
    // are still counted.
    if (save.store && purchase.ShopIndex >= 0 &&
        purchase.ShopIndex < static_cast<int>(save.store->listShops.size()))
        if (auto& shop = save.store->listShops[static_cast<std::size_t>(purchase.ShopIndex)])
            shop->purchasedData.Set(purchase.SlotId, 1);
    auto& quests = ServerManager::Instance().OnQuestActivity;
    quests.Emit("PurchaseFromStore", 1);
    // A dungeon store purchase counts for both quests, as the general one has already been
    // emitted.
    if (purchase.ShopIndex == kDungeonStore) quests.Emit("PurchaseFromDungeonStore", 1);
}

Engine::Task<> NotEnough(std::string costId, std::function<void()> closeSelf) {
    if (costId != kPremium) {
        ToastMessageController::Show(ScreenTexts::Tr("NOT_ENOUGH_" + costId));
        co_return;
    }
    auto ask = PopupMessage::Notice("POPUP_NOT_ENOUGH_CURRENCY", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), ask);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    // The calling popup is closed only after the player has said yes and this check has passed, so
    // on a refusal it stays open.
    if (!co_await DayRefresh::Pass()) co_return;
    if (closeSelf) closeSelf();
    if (SceneUtilitites::openGemShop) co_await SceneUtilitites::openGemShop();
}

}  // namespace Velkar::StoreSlotPurchase
