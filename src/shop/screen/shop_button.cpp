/*
 * Runs a shop button that either shows a claim state or sells a bundle. Init sets the claim look
 * and clears the callbacks, so callers must set their callbacks after it; SetPackageId names the
 * bundle and can fill in its price. A tap goes through InvokeBuy to Buy, which chooses between the
 * caller's own function, a free claim on the server, a direct store purchase and the bundle popup.
 * The last three report success through OnIAPPurchaseSuccess.
 */
#include "shop/screen/shop_button.h"
#include "net/endpoints/shop/shop_requests.h"

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/shop/bundle_config.h"
#include "records/shop/purchase_records.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/bundles/popup_bundle_info.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/shop_notices.h"

namespace Velkar {

using ScreenTexts::Tr;
namespace {

// Gives null when the config is not loaded, the id is empty or no row matches; callers must check
// before reading the bundle.
const IAPConfig* Bundle(std::string_view id) {
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr || id.empty()) return nullptr;
    const auto* row = config->IAPConfigRef.Find(std::string(id));
    return row ? row->TryGet() : nullptr;
}

constexpr std::string_view kFreeOfferQuest = "GetFreeOffer";

}  // namespace

void ShopButton::OnAwake() {
    mainButton->onClick = [weak = std::weak_ptr<ShopButton>(Self<ShopButton>())] {
        const auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        SoundManager::PlayUi(UiClipId::UI_tap, self.get());
        self->InvokeBuy();
    };
}

void ShopButton::Init(ButtonStatus status) {
    ResetData();
    // The index picks the background: CanClaim takes 0, CantClaim 1 and Claimed 2. CantClaim still
    // reads as a claim button but does not react, since only CanClaim is interactable.
    const int look = status == ButtonStatus::CanClaim    ? 0
                     : status == ButtonStatus::CantClaim ? 1
                                                         : 2;
    priceText->SetText(Tr(status == ButtonStatus::Claimed ? "STRING_CLAIMED" : "STRING_CLAIM"));
    mainButton->SetStyle(background[static_cast<std::size_t>(look)]);
    mainButton->SetInteractable(status == ButtonStatus::CanClaim);
    // The image is hidden in every other case, so a reused button does not keep the picture of an
    // earlier claimed state.
    const bool picture = status == ButtonStatus::Claimed && claimedSprite != nullptr;
    if (picture) claimedImage->SetSprite(*claimedSprite);
    claimedImage->GetNode()->SetActive(picture);
}

// With updatePrice false the text on the button is left alone, so a caller can keep a text it set
// itself.
void ShopButton::SetPackageId(std::string packageId, bool updatePrice) {
    currentPackageId = std::move(packageId);
    if (updatePrice) SetPrice(currentPackageId);
}

void ShopButton::SetPrice(const std::string& packageId) {
    const IAPConfig* bundle = Bundle(packageId);
    if (bundle == nullptr) {
        priceText->SetText(std::string(kInvalid));
        return;
    }
    // The config price is the fallback. When the store knows the product, its localized price
    // replaces it, so a config price of "4.99" may appear in the player's own currency.
    std::string text = bundle->price == IAPManager::Free ? Tr("STRING_FREE") : bundle->price;
    if (auto* iap = IAPManager::TryInstance()) {
        if (const auto* product = iap->GetProductMetaDataByBundleId(bundle->id)) {
            text = product->localizedPrice;
        }
    }
    priceText->SetText(std::move(text));
}

// Changes the text alone; SetButtonInteracable is what stops taps.
void ShopButton::SoldoutText() {
    priceText->SetText(Tr("STRING_SOLD_OUT"));
}

void ShopButton::SetReddot(bool show) {
    if (auto badge = GetNode()->FindDeep("reddot")) badge->SetActive(show);
}

void ShopButton::SetButtonInteracable(bool isInteractable) {
    mainButton->SetInteractable(isInteractable);
}

// Clears the callbacks only. The package id, customReward and showPopupBundle keep their values.
void ShopButton::ResetData() {
    overridedBuyFuction = nullptr;
    OnBeforeBuy = nullptr;
    OnIAPPurchaseSuccess = nullptr;
}

void ShopButton::InvokeBuy() {
    (void)Buy();
}

Engine::Task<> ShopButton::Buy() {
    // Copied so that a SetPackageId call during one of the waits below cannot change which bundle
    // is reported as bought.
    const std::string id = currentPackageId;
    // The override replaces the whole purchase: OnBeforeBuy is not raised, and the id need not
    // exist in the config.
    if (overridedBuyFuction) {
        overridedBuyFuction(id);
        co_return;
    }
    const IAPConfig* bundle = Bundle(id);
    if (bundle == nullptr) co_return;
    // Raised before the outcome is known, so it also fires when the purchase fails or the player
    // closes the popup.
    if (OnBeforeBuy) OnBeforeBuy(id);
    if (bundle->price == IAPManager::Free) {
        co_await ClaimFree(id);
        co_return;
    }
    if (!showPopupBundle) {
        const bool bought = co_await IAPManager::Instance().BuyProductID(id, {});
        if (bought && OnIAPPurchaseSuccess) OnIAPPurchaseSuccess(id);
        co_return;
    }
    auto data = std::make_shared<PopupBundleInfo::PopupBundleInfoData>();
    data->IapConfigId = id;
    data->customItem = customReward;
    // The popup holds this callback and may outlast the button, so the button is checked before
    // its own callback is read.
    data->OnIAPPurchaseSuccess = [weak = std::weak_ptr<ShopButton>(Self<ShopButton>()), id] {
        const auto self = weak.lock();
        if (self && !self->IsDestroyed() && self->OnIAPPurchaseSuccess)
            self->OnIAPPurchaseSuccess(id);
    };
    co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupBundleInfo::kScene),
                                                            data);
}

// The id is taken by value because the coroutine still needs it after its waits, when a caller's
// string could be gone.
Engine::Task<> ShopButton::ClaimFree(std::string packageId) {
    const IAPConfig* bundle = Bundle(packageId);
    if (bundle == nullptr) co_return;
    // Read before the server call, so the quest check at the end does not need the bundle pointer
    // again.
    const ShopType shop = bundle->shop;
    IAPConfirmRequest request;
    request.heroShopId = IAPManager::FindHeroProgressShopId(packageId);
    request.receipt = "";
    request.configId = packageId;
    request.dailyDeal = false;
    ServerManager& server = ServerManager::Instance();
    IAPConfirmResponse response = co_await ShopRequests::IAPConfirm(request);
    // A refused claim ends here, with no rewards shown and no success callback.
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        co_return;
    }
    // The answer is applied before the menu badges are checked, so they are judged by the state
    // after the claim.
    server.UpdateAfterIAP(response);
    if (auto* menu = IOverlayMenu::TryInstance()) {
        menu->CheckRedDotBottomBar();
        menu->CheckRedDotLeftSideBar();
    }
    // The inventory follows updatedItems, while reward feeds only the reward display and
    // analytics.
    for (const auto& [item, amount] : response.updatedItems)
        server.UpdateInventoryItem(item, amount);
    DicItem rewards = response.reward;
    co_await ShopNotices::ShowRewards(rewards, "STRING_TITLE_IAP_SUCCESS");
    AnalyticManager::AnalyticEarnCurrency(rewards, "f_bundle_item");
    // Only daily deals count toward this quest, one per claim. The server manager is looked up
    // again because the reward display was awaited in between.
    if (shop == ShopType::DailyDeal && ServerManager::HasInstance())
        ServerManager::Instance().OnQuestActivity.Emit(std::string(kFreeOfferQuest), 1);
    if (OnIAPPurchaseSuccess) OnIAPPurchaseSuccess(packageId);
}

}  // namespace Velkar
