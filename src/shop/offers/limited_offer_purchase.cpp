/*
 * Holds the purchase steps that offer popups share: the limit from the store config, the buying
 * itself, and the notice for an offer that has ended. The scene to close is passed by name, so no
 * popup object is needed here.
 */
#include "shop/offers/limited_offer_purchase.h"

#include "core/state/game_data.h"
#include "records/core/config_all.h"
#include "records/shop/bundle_config.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "shop/purchase/iap_manager.h"

namespace Velkar {

int OfferPurchaseLimit(const std::string& iapId) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* bundleRow = config ? config->IAPConfigRef.Find(iapId) : nullptr;
    // An unknown id has limit 0, so callers testing bought < limit treat it as used up.
    return bundleRow && *bundleRow ? (*bundleRow)->timesPurchase : 0;
}

Engine::Task<bool> BuyOfferAndClose(std::string iapId, std::string scene) {
    // A failed purchase returns before the badge check and the close, leaving the offer open for
    // another try.
    if (!co_await IAPManager::Instance().BuyProductID(iapId, {})) co_return false;
    ReddotManager::Instance().CheckReddot(ReddotName::Shop);
    SceneManager::Instance().Close(scene);
    co_return true;
}

Engine::Task<> ShowOfferEndedAndClose(std::string scene) {
    auto notice = PopupMessage::Notice("STRING_OFFER_END");
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupMessage::kScene), notice);
    SceneManager::Instance().Close(scene);
}

Engine::Task<> BuyLimitedOffer(std::string iapId, int bought, bool outOfTime, std::string scene) {
    // Both conditions must hold: with a limit of 1, bought 0 goes to the store and bought 1 gets
    // the notice.
    if (!outOfTime && bought < OfferPurchaseLimit(iapId)) {
        (void)co_await BuyOfferAndClose(std::move(iapId), std::move(scene));
        co_return;
    }
    // The notice stands on its own: the offer closes as soon as it is up.
    co_await SceneManager::Instance().Popup(std::string(PopupMessage::kScene),
                                            PopupMessage::Notice("STRING_OFFER_END"));
    SceneManager::Instance().Close(scene);
}

}  // namespace Velkar
