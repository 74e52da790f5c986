/*
 * Fixes the general purchase popup to arena tickets and carries out the purchase on the server.
 * `Buy` sends the chosen amount, writes the returned totals into the local save, logs the purchase
 * and then replaces this popup with the reward popup. The server answers with absolute totals, so
 * the tickets gained are worked out against the save before it is updated. A failed answer ends in
 * an error box, with save and popup left as they were.
 */
#include "modes/arena/popup_buy_arena_ticket.h"
#include "net/endpoints/modes/mode_requests.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "modes/arena/arena_rules.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// Both analytics calls carry this tag, so the purchase and the spending can be matched to the same
// feature.
constexpr std::string_view kFeature = "f_arena";
constexpr float kTicketAnalyticValue = 12001;

}  // namespace

void PopupBuyArenaTicket::OnActive(std::shared_ptr<Data> data) {
    auto buy = std::dynamic_pointer_cast<PopupBuyItemData>(data);
    // The cast gives null both for missing data and for data of another type; either way a fresh
    // object takes its place. The item id has to be set before the base class's `OnActive`
    // receives the data.
    if (!buy) buy = std::make_shared<PopupBuyItemData>();
    buy->itemId = std::string(ArenaRules::TicketItem);
    PopupBuyItem::OnActive(buy);
}

// Built from the current `Amount()`, so the result changes with the chosen quantity. It is empty
// while no configuration is loaded.
std::vector<Item> PopupBuyArenaTicket::GetPrice() const {
    const ConfigAll* config = GameData::TryConfig();
    if (!config || !config->GameplayConfig) return {};
    return UserSaveUtilities::MultiClone(config->GameplayConfig->buyArenaTicketCost, Amount());
}

Engine::Task<> PopupBuyArenaTicket::Buy() {
    const int amount = Amount();
    // Amount and price are fixed before the request is awaited, so the spending logged afterwards
    // matches what was sent.
    const std::vector<Item> price = GetPrice();
    BuyArenaTicketRequest request;
    request.ticket = amount;
    BuyArenaTicketResponse answer;
    {
        // The inner block limits `input` to the request; it is destroyed before the error box or
        // the reward popup opens.
        CanvasEventsOff input(this);
        answer = co_await ModeRequests::BuyArenaTicket(request);
    }
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    User* save = GameData::TrySave();
    if (save && save->pvp) save->pvp->buyTicketTimes = answer.buyTicketTimes;
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, remain] : answer.remainItems) {
        // An item the inventory has never held gets a 0 entry first, so it is present when its
        // amount is read and updated below.
        if (save && save->inventory && !save->inventory->items.Contains(id))
            save->inventory->items.Set(id, 0);
        // Must be read before `UpdateInventoryItem` stores the new total. With 4 tickets held and
        // 9 remaining, the reward shows 5; read afterwards, the gain would be lost.
        const float held = save ? UserSaveUtilities::GetItemAmount(*save, id) : 0.f;
        // The answer may list other items too, such as the currency paid. Those only update the
        // inventory and don't appear as rewards.
        if (id == ArenaRules::TicketItem) reward->DictRewardItems.Set(id, remain - held);
        ServerManager::Instance().UpdateInventoryItem(id, remain);
    }
    AnalyticBuyTicket();
    AnalyticSpendCurrency(price);
    IOverlayMenu::DisableCheckTutorialAtNextIfSceneStackEqualsOne();
    // From here on only the local `reward` and static names are used, no member of the popup being
    // closed.
    SceneManager::Instance().Close(kScene);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), reward);
}

void PopupBuyArenaTicket::OpenScene(std::string sceneName, std::shared_ptr<Data> data) {
    // Runs the popup's task without waiting for it, so this returns to the caller while the opened
    // screen is still up.
    Engine::RunDetached(SceneManager::Instance().Popup(std::move(sceneName), std::move(data)),
                        "a screen of the ticket popup");
}

void PopupBuyArenaTicket::AnalyticBuyTicket() const {
    EventSpendCurrency event;
    event.value = kTicketAnalyticValue;
    event.virtual_currency_name = "arena_ticket";
    event.item_name = "Arena Ticket";
    event.feature_name = std::string(kFeature);
    AnalyticManager::LogEvent(event);
}

// Turns the price list into the id-to-amount form that the analytics call takes.
void PopupBuyArenaTicket::AnalyticSpendCurrency(const std::vector<Item>& cost) const {
    DicItem spent;
    for (const Item& item : cost) spent.Set(item.itemId, item.number);
    AnalyticManager::AnalyticSpendCurrency(spent, std::string(kFeature));
}

}  // namespace Velkar
