// The platform app store's in-app purchases, and the stand-in that sells test purchases.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dispatcher.h"

namespace Velkar::Platform {

class Files;

// A product the game registers: its own id and the ids it has in each store.
struct StoreProductDefinition {
    std::string id;
    std::string googlePlayId;
    std::string appStoreId;
    // Price shown by the stand-in, in dollars; a real store knows its own prices.
    double testPrice = 0.99;
};

// A product as the store reports it. `transactionId` and `receipt` are set on a purchase.
struct StoreProduct {
    std::string id;
    std::string storeId;
    bool availableToPurchase = false;
    std::string localizedPrice;
    std::string isoCurrencyCode;
    double price = 0;
    std::string transactionId;
    std::string receipt;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

const char* ToString(PurchaseFailure failure);
const char* ToString(StoreInitFailure failure);

// What the store tells the game, always on the main loop. A reported purchase stays pending,
// and is reported again at every start, until the game confirms it.
struct StoreCallbacks {
    std::function<void()> onInitialized;
    std::function<void(StoreInitFailure)> onInitializeFailed;
    std::function<void(StoreProduct)> onPurchase;
    std::function<void(StoreProduct, PurchaseFailure)> onPurchaseFailed;
    // The purchases the store holds have changed; it lists every one it now holds.
    std::function<void(std::vector<StoreProduct>)> onPurchasesUpdated;
};

// In-app purchases of one store.
class Store {
public:
    virtual ~Store() = default;

    virtual void Initialize(std::vector<StoreProductDefinition> products,
                            StoreCallbacks callbacks) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // None when the store is not initialised or has no such product.
    virtual const StoreProduct* FindProduct(std::string_view id) const = 0;
    virtual void InitiatePurchase(std::string_view productId) = 0;
    // Completes a reported purchase (by its transaction) once the game server has answered it.
    virtual void ConfirmPendingPurchase(const StoreProduct& purchase) = 0;
};

// How the player answers the plainly marked test purchase.
enum class TestPurchaseChoice { Buy, Cancel, Decline };
using TestPurchaseDialog =
    std::function<void(const StoreProduct&, std::function<void(TestPurchaseChoice)> answer)>;

// Sells test purchases against the sandbox and nothing anywhere else. Purchases not yet
// confirmed are kept in the data folder and reported again when the store next starts; the list
// of them is reported as updated at that start and whenever a purchase joins or leaves it. The
// receipt is the JSON text {"Store":"Sandbox","TransactionID":…,"ProductID":…,"Payload":…}.
class SandboxStore final : public Store {
public:
    SandboxStore(bool sandboxMode, Dispatcher dispatcher, const Files& files);
    ~SandboxStore() override;

    void Initialize(std::vector<StoreProductDefinition> products,
                    StoreCallbacks callbacks) override;
    bool IsInitialized() const override { return initialized; }
    const std::vector<StoreProduct>& Products() const override { return products; }
    const StoreProduct* FindProduct(std::string_view id) const override;
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(const StoreProduct& purchase) override;

    // The app shows its test-purchase screen through this; without one every purchase is bought.
    void SetTestPurchaseDialog(TestPurchaseDialog dialog);
    // Ends the next purchase this way without asking (tests and the driver).
    void QueueOutcome(TestPurchaseChoice choice);
    // A purchase left unfinished, as if the game had stopped before the server granted it.
    void AddUnfinishedPurchase(std::string_view productId);
    std::vector<StoreProduct> UnfinishedPurchases() const { return unfinished; }

private:
    void Answer(std::string productId, TestPurchaseChoice choice);
    void ReportPurchases();
    StoreProduct NewPurchase(const StoreProduct& product);
    void SaveUnfinished() const;
    void LoadUnfinished();

    const bool sandboxMode;
    const Dispatcher dispatcher;
    const Files& files;
    std::shared_ptr<bool> alive;
    StoreCallbacks callbacks;
    std::vector<StoreProduct> products;
    std::vector<StoreProduct> unfinished;
    std::deque<TestPurchaseChoice> queued;
    TestPurchaseDialog dialog;
    bool initialized = false;
    bool purchasing = false;
};

}  // namespace Velkar::Platform
