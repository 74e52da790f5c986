/*
 * Takes a pushed flash-sale response into the save and then tells the player about it with a
 * popup, an update event for a popup already open, or a toast when no new sale is live.
 * PresentPending starts this for an existing manager without waiting for it.
 */
#include "shop/offers/flash_sale_manager.h"

#include <exception>

#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/toast_message.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/purchase/shop_notices.h"

namespace Velkar {

Engine::Task<> FlashSaleManager::HandleMessage() {
    try {
        if (!flashSaleResponse) co_return;
        // The save must be filled before the draw below, which reads the new sales from there.
        // Clearing the response then makes a repeated call leave at once.
        if (User* save = GameData::TrySave()) save->flashSaleNew = flashSaleResponse;
        flashSaleResponse = {};
        const auto entry = FlashSaleHelper::GetRandomeNewBosterBundle();
        if (!entry) {
            ToastMessageController::Show(ScreenTexts::Tr("STRING_NOT_AVAILABLE_RIGHTNOW"));
            co_return;
        }
        if (flashSaleOpenning) {
            EventObsever::Instance().BroadcastEvent(EventUpdateFlashSale());
            co_return;
        }
        FlashSaleHelper::OpenFlashSale(entry->id, BundleType::BoosterBundle, entry->localizeKey,
                                       true);
    } catch (const Engine::TaskCanceled&) {
        // Cancellation is passed on so that it is not logged as a failed sale.
        throw;
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::General, "the pushed flash sale was not shown: {}",
                           error.what());
    }
}

void FlashSaleManager::PresentPending() {
    if (auto* sales = TryInstance()) (void)sales->HandleMessage();
}

}  // namespace Velkar
