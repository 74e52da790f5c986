/*
 * Sells one more attempt and reports the outcome through returnedData, which the opener reads
 * after the popup closes. OnActive picks the price from the config by the number of purchases so
 * far and keeps it in price; OnBuy relies on that same value, so it must run after OnActive.
 */
#include "modes/tokens/popup_tokens_hunter_buy_more_chance.h"
#include "net/endpoints/modes/mode_requests.h"

#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_wire.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/menu/overlay_menu_service.h"

namespace Velkar {

void PopupTokensHunterBuyMoreChance::OnAwake() {
    btnBuy->onClick = Call(&PopupTokensHunterBuyMoreChance::OnBuy);
}

void PopupTokensHunterBuyMoreChance::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(std::move(data));
    IsAsyncComplete = true;
    // Reset on each opening, so closing without a purchase leaves WAITING and not an earlier YES.
    returnedData->Result = ReturnedData::WAITING;
    const ConfigAll* config = GameData::TryConfig();
    const TokensHunterManager* manager = TokensHunterManager::Instance();
    const TokensHunterData* record = manager ? manager->Record() : nullptr;
    // Cleared first: without a config or a valid row the price stays empty, and OnBuy then does
    // nothing.
    price = Item();
    if (config) {
        const auto& rows = config->TokensHunterBuyMoreChanceConfig;
        // A missing record counts as no purchases yet.
        const int row = TokensHunterRules::BuyChancePriceRow(
            record ? record->ticketPurchaseTimes : 0, static_cast<int>(rows.size()));
        if (row >= 0 && rows[static_cast<std::size_t>(row)])
            price = rows[static_cast<std::size_t>(row)]->price;
    }
    if (IconManager* icons = IconManager::TryInstance())
        if (const auto* sprite = icons->GetItemIcon(price.itemId)) imgPrice->SetSprite(*sprite);
    // Owning exactly the price is enough: 50 owned covers a price of 50. OnBuy refuses on the
    // opposite comparison.
    const bool affordable =
        TokensHunterRules::Owned(GameData::TrySave(), price.itemId) >= price.number;
    txtPrice->SetText("<color=" + std::string(affordable ? kAffordable : kShort) + ">" +
                      NumberFormatUtil::FormatMoney(price.number) + "</color>");
}

Engine::Task<> PopupTokensHunterBuyMoreChance::OnBuy() {
    auto keep = Self<PopupTokensHunterBuyMoreChance>();
    if (price.itemId.empty()) co_return;
    // Checked again because the save may have changed since the price was coloured.
    if (TokensHunterRules::Owned(GameData::TrySave(), price.itemId) < price.number) {
        co_await SceneUtilitites::ShowAskGotoIAP([] {
            IOverlayMenu::DisableCheckForcePopupAtNext();
            SceneManager::Instance().Close(kScene);
        });
        co_return;
    }
    TokensHunterBuyTicketRequest request;
    request.amount = 1;
    const TokensHunterBuyTicketResponse answer =
        co_await ModeRequests::TokensHunterBuyTicket(request);
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    ServerManager::Instance().HandleRewardResponse(answer);
    // The record is reloaded before YES is set and the popup closes, so the opener continues with
    // the new attempt count.
    if (TokensHunterManager* manager = TokensHunterManager::Instance())
        co_await manager->GetTokensHunterData();
    returnedData->Result = ReturnedData::YES;
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
