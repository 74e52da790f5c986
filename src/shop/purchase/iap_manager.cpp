/*
 * Carries a real-money purchase from the buy button through the platform store to a grant by the
 * game server, and keeps the store's purchase open until the server has decided. BuyProductID asks
 * the store and then waits for an entry in outcomes; the store's callbacks lead to ConfirmPurchase
 * or OnPurchaseFailed, and both end in Finish, which writes that entry. Purchases without a server
 * decision stay in ungranted, and a later Init sends them again. Init must have succeeded before
 * anything can be bought. Bundles without a store payment take a shorter way through
 * GrantWithoutStore, but share the same steps for applying the grant.
 */
#include "shop/purchase/iap_manager.h"
#include "net/endpoints/shop/shop_requests.h"

#include "services/reddot/reddot_manager.h"

#include <algorithm>
#include <cstdint>

#include "core/restart/restart_teardown.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/values/number.h"
#include "net/request/server_manager.h"
#include "platform/services/analytics.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/purchase_records.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "services/analytics/analytic_manager.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "shop/purchase/shop_notices.h"

namespace Velkar {

using ScreenTexts::Tr;

using Engine::LogChannel;

namespace {

// Not an owner: the node on the persistent scene holds the component, which clears this pointer
// when it is destroyed.
IAPManager* theService = nullptr;
ShopServices& CurrentServices() {
    // Built on first use, with null services until ShopServices::Set replaces them, so callers of
    // Store() have to expect null.
    static ShopServices services;
    return services;
}

constexpr std::string_view kErrorPrice = "Error";
constexpr double kDefaultTestPrice = 0.99;

// The dollar amount a stand-in store shows for a row: its display price, else a default.
double TestPriceOf(const IAPConfig& row) {
    std::string_view text = row.price;
    // One leading dollar sign is dropped before parsing, so "$4.99" gives 4.99, while an empty or
    // unreadable price gives 0.99.
    if (!text.empty() && text.front() == '$') text.remove_prefix(1);
    return Engine::ParseDouble(text).value_or(kDefaultTestPrice);
}

const ConfigAll* Configs() {
    if (!ServerManager::HasInstance()) return nullptr;
    return ServerManager::Instance().DataConfigs.TryGet();
}

// The server decided about the purchase: it granted it or refused it for good. A transport
// failure or a fault of the server decides nothing, so the store keeps the purchase pending.
bool ServerDecided(const IAPConfirmResponse& response) {
    if (!response.Failed()) return true;
    const int status = response.httpCode;
    // Client errors count as a refusal, except 408 (timeout) and 429 (too many requests), which
    // may succeed later. So 400 closes the purchase, while 429 or 503 leaves it open.
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

void ShowLoading() {
    if (auto* box = OverlayMessageBox::TryInstance()) {
        // HideLoading passes the same key, so the two must stay in step for the cover to come
        // down.
        box->ShowLoadingPopup(Tr("STRING_IAP_PURCHASING_LOADING_TEXT"), true,
                              std::string(IAPManager::kLoadingKey));
    }
}

void HideLoading() {
    if (auto* box = OverlayMessageBox::TryInstance()) {
        box->HideLoadingPopup(std::string(IAPManager::kLoadingKey));
    }
}

// The updates of a granted purchase: the save first, the badges, then what `afterUpdate` adds
// (a store purchase logs itself and lowers its loading cover there), the rewards last.
Engine::Task<> ApplyGrant(IAPConfirmResponse response, std::function<void()> afterUpdate) {
    ServerManager& server = ServerManager::Instance();
    server.UpdateAfterIAP(response);
    IAPManager::CheckNotiAfterIAP();
    if (afterUpdate) afterUpdate();
    // The rewards are copied out before the response is handed on, then shown last. The wait makes
    // a caller resume after ShowRewards has finished, so a purchase counts as complete only then.
    DicItem rewards = response.reward;
    server.HandleRewardResponse(response);
    co_await ShopNotices::ShowRewards(std::move(rewards), "STRING_TITLE_IAP_SUCCESS");
}

}  // namespace

const ShopServices& ShopServices::Current() {
    return CurrentServices();
}

void ShopServices::Set(ShopServices services) {
    CurrentServices() = services;
}

IAPManager& IAPManager::Instance() {
    if (theService) return *theService;
    auto node = std::make_shared<Engine::Node>("[General] IAP Manager");
    auto manager = node->Add<IAPManager>();
    Engine::SceneLoader::Current().PersistentScene().Root()->AddChild(node);
    theService = manager.get();
    return *theService;
}

IAPManager* IAPManager::TryInstance() {
    return theService;
}

IAPManager::~IAPManager() {
    // The comparison keeps an instance that goes away late from clearing the pointer to a newer
    // one.
    if (theService == this) theService = nullptr;
}

// Lowering the flag silences the store callbacks from here on, even if something still holds the
// component's memory.
void IAPManager::OnObjectDestroyed() {
    *alive = false;
    if (theService == this) theService = nullptr;
    Engine::Component::OnObjectDestroyed();
}

Platform::Store* IAPManager::Store() const {
    return ShopServices::Current().store;
}

bool IAPManager::IsInitialized() const {
    const Platform::Store* store = Store();
    // Both sides must agree: our own callback has run, and the store that is set now reports
    // itself ready.
    return initialized && store != nullptr && store->IsInitialized();
}

void IAPManager::Init() {
    if (IsInitialized()) {
        // Purchases the server has not answered yet are offered to it again.
        const std::vector<Platform::StoreProduct> waiting = ungranted;
        // The loop walks a copy because ConfirmPurchase erases from ungranted once the server
        // decides. Transactions already on their way to the server are skipped.
        for (const Platform::StoreProduct& purchase : waiting) {
            if (!confirming.contains(purchase.transactionId)) ConfirmPurchase(purchase);
        }
        return;
    }
    // A second call while the store is still starting does nothing. After a failed start the flag
    // is down again, so Init can be retried.
    if (initialising) return;
    Platform::Store* store = Store();
    const ConfigAll* configs = Configs();
    if (store == nullptr || configs == nullptr) {
        LogWarning(LogChannel::Platform, "the store cannot start: {}",
                   store == nullptr ? "no store service" : "no configuration");
        return;
    }
    std::vector<Platform::StoreProductDefinition> products;
    for (const auto& row : configs->IAPConfig) {
        // One store id is enough to register a row; a row with neither is not sold through a store
        // and is left out.
        if (!row || (row->bundleId.empty() && row->bundleId_iOS.empty())) continue;
        products.push_back({.id = row->id,
                            .googlePlayId = row->bundleId,
                            .appStoreId = row->bundleId_iOS,
                            .testPrice = TestPriceOf(*row)});
    }
    // Raised before Initialize, so that a callback arriving during that call can lower it without
    // being overwritten afterwards.
    initialising = true;
    std::weak_ptr<bool> guard = alive;
    // Wraps each callback so that it runs only while this component lives. The weak pointer fails
    // once the memory is gone, and the flag is false once the component is destroyed, so a late
    // store answer does not touch `this`.
    auto ifAlive = [guard](auto action) {
        return [guard, action](auto... args) {
            if (auto held = guard.lock(); held && *held) action(std::move(args)...);
        };
    };
    store->Initialize(
        std::move(products),
        {.onInitialized = ifAlive([this] { OnInitialized(); }),
         .onInitializeFailed =
             ifAlive([this](Platform::StoreInitFailure reason) { OnInitializeFailed(reason); }),
         .onPurchase = ifAlive(
             [this](Platform::StoreProduct product) { ProcessPurchase(std::move(product)); }),
         .onPurchaseFailed =
             ifAlive([this](Platform::StoreProduct product, Platform::PurchaseFailure reason) {
                 OnPurchaseFailed(std::move(product), reason);
             }),
         .onPurchasesUpdated = ifAlive(
             [](std::vector<Platform::StoreProduct> products) { OnPurchasesUpdated(products); })});
}

void IAPManager::OnPurchasesUpdated(const std::vector<Platform::StoreProduct>& products) {
    std::string list;
    for (const Platform::StoreProduct& product : products) {
        if (!list.empty()) list += ", ";
        list += fmt::format("product {} transaction {}", product.id, product.transactionId);
    }
    LogInfo(LogChannel::Platform, "purchases updated: {}", list.empty() ? "none" : list);
}

void IAPManager::OnInitialized() {
    initialising = false;
    initialized = true;
    LogInfo(LogChannel::Platform, "store initialised with {} products", Store()->Products().size());
}

void IAPManager::OnInitializeFailed(Platform::StoreInitFailure reason) {
    initialising = false;
    HideLoading();
    // Frees the purchase slot as well, so a failed start does not leave later purchases answered
    // with the wait message.
    isPurchaseInProgress = false;
    switch (reason) {
        case Platform::StoreInitFailure::PurchasingUnavailable:
            LogInfo(LogChannel::Platform, "store: purchasing is unavailable on this device");
            break;
        case Platform::StoreInitFailure::NoProductsAvailable:
            LogInfo(LogChannel::Platform, "store: no products available");
            break;
        case Platform::StoreInitFailure::AppNotKnown:
            LogInfo(LogChannel::Platform, "store: the app is missing from the store");
            break;
    }
}

Engine::Task<bool> IAPManager::BuyProductID(std::string productId,
                                            std::function<void()> onStartProgress) {
    // A second tap is turned away with a toast instead of being queued; the flag is held from here
    // until Finish or an early exit lowers it.
    if (isPurchaseInProgress) {
        ToastMessageController::Show(ScreenTexts::Tr("IAP_WAIT_FOR_PROCESSING"));
        co_return false;
    }
    if (!IsInitialized()) co_return false;
    isPurchaseInProgress = true;
    const Platform::StoreProduct* product = Store()->FindProduct(productId);
    if (product == nullptr || !product->availableToPurchase) {
        isPurchaseInProgress = false;
        co_return false;
    }
    // The server is told of the attempt before the store is asked, so if this request fails the
    // purchase ends without a payment being started.
    const IAPLogPendingResponse logged =
        co_await ShopRequests::IAPLogPending({.configId = productId});
    if (logged.Failed()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_IAP_PURCHASING_FAILED_TEXT"));
        isPurchaseInProgress = false;
        co_return false;
    }
    ShowLoading();
    if (onStartProgress) onStartProgress();
    // An outcome left by an earlier purchase of this product would end the wait below at once with
    // the old result. The outcome is cleared and `buying` set before InitiatePurchase, because the
    // store may report back during that call.
    outcomes.erase(productId);
    buying = productId;
    pendingProducts.insert(productId);
    Store()->InitiatePurchase(productId);
    // Resumes when Finish has stored a result for this product, either from the server's answer or
    // from a failure at the store.
    co_await Engine::WaitUntil([this, productId] { return outcomes.contains(productId); });
    const bool success = outcomes.at(productId);
    outcomes.erase(productId);
    co_return success;
}

void IAPManager::ProcessPurchase(Platform::StoreProduct product) {
    // The log says whether a receipt came, not what it contains.
    LogInfo(LogChannel::Platform, "purchase reported: receipt {}, transaction {}, product {}",
            product.receipt.empty() ? "missing" : "present", product.transactionId, product.id);
    ConfirmPurchase(std::move(product));
}

Engine::Task<> IAPManager::ConfirmPurchase(Platform::StoreProduct product) {
    // The store and Init can both offer the same transaction; the second offer ends here while the
    // first is still being confirmed.
    if (confirming.contains(product.transactionId)) co_return;
    confirming.insert(product.transactionId);
    const bool known = std::any_of(
        ungranted.begin(), ungranted.end(),
        [&product](const auto& waiting) { return waiting.transactionId == product.transactionId; });
    // A purchase offered again is already listed, so it is added once per transaction. It goes in
    // before the request, which keeps it listed if the request throws.
    if (!known) ungranted.push_back(product);
    // Pending covers the time between asking the store and its report, so it ends here even though
    // the server has not answered yet.
    pendingProducts.erase(product.id);
    const std::string productId = product.id;
    const std::string transaction = product.transactionId;
    // Taken before the request and compared after it, to notice a game restart during the wait.
    const std::uint64_t session = Utilities::SessionNumber();
    bool outcome = false;
    try {
        IAPConfirmRequest request;
        request.heroShopId = FindHeroProgressShopId(productId);
        request.receipt = product.receipt;
        request.configId = productId;
        request.isSendToMail = false;
        request.platform = std::string(kPlatform);
        IAPConfirmResponse response = co_await ShopRequests::IAPConfirm(request);
        if (ServerDecided(response)) {
            // Only now may the store forget the purchase: it has been granted or refused.
            if (Platform::Store* store = Store()) store->ConfirmPendingPurchase(product);
            // Matched by transaction, not product, so another waiting purchase of the same bundle
            // stays in the list.
            std::erase_if(ungranted, [&transaction](const Platform::StoreProduct& waiting) {
                return waiting.transactionId == transaction;
            });
        } else {
            // The entry stays in ungranted and the store is not told to close the purchase, so the
            // next Init offers it again.
            LogWarning(LogChannel::Platform,
                       "the purchase of {} stays pending: the server did not answer it ({})",
                       productId, response.httpCode);
        }
        if (session != Utilities::SessionNumber()) {
            // A restart came between the payment and its answer, and took the cover down with
            // the old game's screens. The store has its answer above; the grant is the paying
            // account's, which the server keeps, and the save in play (another account's, or
            // the payer's fetched afresh) is not where it goes, nor is its reward shown over
            // the new game.
            if (!response.Failed()) AnalyticPurchase(&product, true);
            outcome = !response.Failed();
        } else if (!response.Failed()) {
            // The lambda holds its own copy of the product. It lowers the loading cover before the
            // reward popup opens, so the cover does not lie over it.
            co_await ApplyGrant(std::move(response), [this, product] {
                AnalyticPurchase(&product, true);
                HideLoading();
            });
            outcome = true;
        } else {
            HideLoading();
            co_await ServerManager::Instance().ShowErrorBox(response);
        }
    } catch (const Engine::TaskCanceled&) {
        // A cancelled task must also release the transaction, or it could not be confirmed again,
        // and must end the wait in BuyProductID. The cancellation is then passed on.
        confirming.erase(transaction);
        Finish(productId, false);
        throw;
    } catch (const std::exception& error) {
        LogError(LogChannel::Platform, "confirming purchase {} failed: {}", productId,
                 error.what());
        HideLoading();
    }
    // Released after the rewards or the error box have closed, so a repeated offer of this
    // transaction is ignored until then.
    confirming.erase(transaction);
    Finish(productId, outcome);
}

void IAPManager::OnPurchaseFailed(Platform::StoreProduct product,
                                  Platform::PurchaseFailure reason) {
    LogInfo(LogChannel::Platform, "purchase of {} failed: {}", product.id,
            Platform::ToString(reason));
    HideLoading();
    ToastMessageController::Show(
        ScreenTexts::Tr(reason == Platform::PurchaseFailure::PurchasingUnavailable
                            ? "STRING_IAP_MAY_BE_DISABLED_IN_DEVICE"
                            : "STRING_IAP_PURCHASING_FAILED_TEXT"));
    // No payment reached the server here, so ungranted is left alone; just the pending mark and
    // the waiting buyer are settled.
    pendingProducts.erase(product.id);
    AnalyticPurchase(&product, false);
    Finish(product.id, false);
}

void IAPManager::Finish(const std::string& productId, bool success) {
    lastSuccess = success;
    // With "packA" being bought, a late result for "packB" changes lastSuccess but leaves the wait
    // for "packA" untouched. With nothing being bought, the result is stored, and the next
    // purchase of that product erases it before waiting.
    if (productId == buying || buying.empty()) {
        outcomes[productId] = success;
        buying.clear();
        isPurchaseInProgress = false;
    }
}

const Platform::StoreProduct* IAPManager::GetProductMetaDataByBundleId(std::string_view id) const {
    if (!IsInitialized()) return nullptr;
    return Store()->FindProduct(id);
}

std::string IAPManager::GetFirstPrice(ShopType shopType) const {
    const ConfigAll* configs = Configs();
    if (configs == nullptr) return std::string(kErrorPrice);
    for (const auto& row : configs->IAPConfig) {
        // The first row of the tab decides, as both paths below return; later rows of the same tab
        // are not looked at.
        if (!row || row->shop != shopType) continue;
        if (const Platform::StoreProduct* product = GetProductMetaDataByBundleId(row->id)) {
            return product->localizedPrice;
        }
        return row->price;
    }
    return std::string(kErrorPrice);
}

bool IAPManager::CanBuyFromIAP(std::string_view itemId) {
    return itemId == kShopCurrency;
}

bool IAPManager::CheckHavePendingPurchase(std::string_view productId) const {
    return pendingProducts.contains(std::string(productId));
}

void IAPManager::CheckNotiAfterIAP() {
    ReddotManager::Instance().CheckReddot(ReddotName::Shop);
    // The overlay's bottom bar and left column read their nodes when they refresh.
    ReddotManager::Instance().CheckReddot(ReddotName::BotOverlay);
}

void IAPManager::AnalyticPurchase(const Platform::StoreProduct* product, bool success) const {
    if (product == nullptr) return;
    EventPurchase event;
    if (const ConfigAll* configs = Configs()) {
        // A product without a configuration row is still logged, just without its content item.
        if (const auto* row = configs->IAPConfigRef.Find(product->id)) {
            event.purchase_content_item = (*row)->item;
        }
    }
    event.purchase_currency = product->isoCurrencyCode;
    event.purchase_product_id = product->id;
    event.purchase_value = static_cast<float>(product->price);
    event.purchase_success = success;
    AnalyticManager::LogEvent(event);
}

std::optional<std::string> IAPManager::FindHeroProgressShopId(std::string_view packageId) {
    try {
        // An exception from the lookup is logged and treated as no hero, so it cannot stop the
        // confirmation of a purchase already paid for.
        if (auto* progress = IAPProgressPlayerManager::TryInstance()) {
            return progress->CurrentHeroBuying(packageId);
        }
    } catch (const std::exception& error) {
        LogWarning(LogChannel::Platform, "no hero for package {}: {}", packageId, error.what());
    }
    return std::nullopt;
}

Engine::Task<bool> IAPManager::GrantWithoutStore(std::string bundleId, bool dailyDeal) {
    IAPConfirmRequest request;
    // No store took part, so there is no receipt, and the in-progress flag, the pending set and
    // outcomes are not touched.
    request.receipt = "";
    request.configId = bundleId;
    request.dailyDeal = dailyDeal;
    IAPConfirmResponse response = co_await ShopRequests::IAPConfirm(request);
    if (response.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(response);
        co_return false;
    }
    co_await ApplyAfterPurchase(std::move(response));
    co_return true;
}

Engine::Task<> IAPManager::ApplyAfterPurchase(IAPConfirmResponse response) {
    // Without a callback, no purchase event is logged and no loading cover is lowered, as both
    // belong to store purchases.
    co_await ApplyGrant(std::move(response), nullptr);
}

bool IAPUtil::CheckFirtPuschase() {
    if (!ServerManager::HasInstance()) return false;
    const User* save = ServerManager::Instance().SaveData.TryGet();
    if (save == nullptr || !save->iapData) return false;
    // A missing server manager, save, purchase record or flag all read as no real-money purchase
    // yet.
    return save->iapData->hasBoughtRealMoney.value_or(false);
}

}  // namespace Velkar
