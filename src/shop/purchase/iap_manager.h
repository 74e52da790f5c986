// The whole-run store purchase service: registers the bundles that have a store product, answers
// price questions, runs one real-money purchase at a time and turns every purchase the store
// reports into a grant by the game server.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "platform/services/store.h"
#include "records/shop/shop_enums.h"

namespace Velkar::Platform {
class AnalyticsService;
}  // namespace Velkar::Platform

namespace Velkar {

struct IAPConfirmResponse;

// The platform services the purchase service works with, handed in once per client.
struct ShopServices {
    Platform::Store* store = nullptr;
    Platform::AnalyticsService* analytics = nullptr;

    // The services of the running client; empty ones when none were set.
    static const ShopServices& Current();
    static void Set(ShopServices services);
};

class IAPManager : public Engine::Component {
public:
    // The price text of a free bundle.
    static constexpr std::string_view Free = "Free";
    // The loading overlay's holder while a purchase is at the store.
    static constexpr std::string_view kLoadingKey = "IAPManager";
    // Every store reports its purchases as this platform to the server.
    static constexpr std::string_view kPlatform = "AndroidDevice";
    // The one currency whose views offer the shop.
    static constexpr std::string_view kShopCurrency = "HG";

    // The running service, made on first use on the persistent scene.
    static IAPManager& Instance();
    static IAPManager* TryInstance();
    ~IAPManager() override;

    // Registers every bundle that has a store id and starts the store. Again after the first
    // time, it only offers the server once more every purchase still waiting for a grant.
    void Init();
    bool IsInitialized() const;

    // Runs one store purchase to its end: true only when the server granted it. The loading
    // overlay stays up meanwhile; `onStartProgress` runs when the store is asked (the buying
    // screens close themselves there). The purchase goes on if the caller goes away.
    Engine::Task<bool> BuyProductID(std::string productId, std::function<void()> onStartProgress);

    // The store's product registered under a bundle id; none before the store is ready.
    const Platform::StoreProduct* GetProductMetaDataByBundleId(std::string_view id) const;
    // The price of the first bundle of a shop tab: the store's text when it knows the product,
    // else the row's price; "Error" when the tab has no bundle.
    std::string GetFirstPrice(ShopType shopType) const;
    static bool CanBuyFromIAP(std::string_view itemId);
    bool CheckHavePendingPurchase(std::string_view productId) const;
    // Recomputes the shop's badges and the overlay's after a purchase.
    static void CheckNotiAfterIAP();
    void AnalyticPurchase(const Platform::StoreProduct* product, bool success) const;
    // The hero a hero-progress package is being bought for; none when nothing is recorded.
    static std::optional<std::string> FindHeroProgressShopId(std::string_view packageId);

    // Grants a free or item-cost bundle by the confirm request alone, then applies it like a
    // store purchase and shows the rewards; a refusal shows the common error box. True when
    // granted.
    static Engine::Task<bool> GrantWithoutStore(std::string bundleId, bool dailyDeal);
    // The updates every granted purchase applies, ending with the reward popup.
    static Engine::Task<> ApplyAfterPurchase(IAPConfirmResponse response);

    bool IsPurchaseInProgress() const { return isPurchaseInProgress; }
    bool LastSuccess() const { return lastSuccess; }
    // Store purchases reported and not yet answered by the server; they are offered again.
    std::size_t WaitingForServer() const { return ungranted.size(); }

protected:
    void OnObjectDestroyed() override;

private:
    void OnInitialized();
    void OnInitializeFailed(Platform::StoreInitFailure reason);
    void ProcessPurchase(Platform::StoreProduct product);
    void OnPurchaseFailed(Platform::StoreProduct product, Platform::PurchaseFailure reason);
    // Only logged: the purchases themselves arrive one by one through ProcessPurchase.
    static void OnPurchasesUpdated(const std::vector<Platform::StoreProduct>& products);
    Engine::Task<> ConfirmPurchase(Platform::StoreProduct product);
    void Finish(const std::string& productId, bool success);
    Platform::Store* Store() const;

    bool initialized = false;
    bool initialising = false;
    bool isPurchaseInProgress = false;
    bool lastSuccess = false;
    // The product whose BuyProductID is waiting, if any.
    std::string buying;
    std::set<std::string> pendingProducts;
    // Outcomes by product, so that an old purchase reported again never ends another one.
    std::unordered_map<std::string, bool> outcomes;
    // Reported purchases the server has neither granted nor refused, by transaction.
    std::vector<Platform::StoreProduct> ungranted;
    std::set<std::string> confirming;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The first-payment check of the events hub.
class IAPUtil : public SingletonIngameHandler<IAPUtil> {
public:
    static bool CheckFirtPuschase();
};

}  // namespace Velkar
