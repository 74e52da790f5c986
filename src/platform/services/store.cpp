/*
 * Runs a test shop whose purchases stay in `unfinished` until the game confirms them. `Initialize`
 * builds the products, reloads that list from disk and replays it; `InitiatePurchase` checks the
 * request and gets a choice from the queue, the dialog or the default; `Answer` then records and
 * reports the result. Each change to the list is written to the file, so an unconfirmed purchase
 * survives a restart. Posted tasks check the shared `alive` flag before they use the store.
 */
#include "platform/services/store.h"

#include <boost/json.hpp>

#include <random>

#include "engine/log/log.h"
#include "platform/storage/files.h"

namespace Velkar::Platform {

namespace json = boost::json;

namespace {

constexpr const char* kUnfinishedFile = "store/unfinished.json";

// Each digit takes the low four bits of a fresh draw, so a draw ending in binary 1011 gives "b".
// Sixteen digits therefore carry 64 random bits.
std::string RandomHex(int digits) {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < digits; ++i) text.push_back(kDigits[generator() & 0xf]);
    return text;
}

// The receipt of a test purchase follows from its product and transaction, so the list of
// unfinished purchases in the data folder keeps those two and never the receipt itself.
std::string ReceiptOf(const StoreProduct& purchase) {
    return json::serialize(json::object{{"Store", "Sandbox"},
                                        {"TransactionID", purchase.transactionId},
                                        {"ProductID", purchase.id},
                                        {"Payload", "test-purchase"}});
}

}  // namespace

const char* ToString(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailure::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailure::UserCancelled:
            return "UserCancelled";
        case PurchaseFailure::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailure::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailure::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

const char* ToString(StoreInitFailure failure) {
    switch (failure) {
        case StoreInitFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StoreInitFailure::NoProductsAvailable:
            return "NoProductsAvailable";
        case StoreInitFailure::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

SandboxStore::SandboxStore(bool sandboxMode, Dispatcher dispatcher, const Files& files)
    : sandboxMode(sandboxMode),
      dispatcher(std::move(dispatcher)),
      files(files),
      alive(std::make_shared<bool>(true)) {}

SandboxStore::~SandboxStore() {
    *alive = false;
}

void SandboxStore::Initialize(std::vector<StoreProductDefinition> definitions,
                              StoreCallbacks newCallbacks) {
    // Stored before the sandbox check, since the failure below is reported through them as well.
    callbacks = std::move(newCallbacks);
    const auto guard = alive;
    if (!sandboxMode) {
        Engine::LogWarning(Engine::LogChannel::Platform,
                           "store: in-app purchases are unavailable outside the sandbox");
        dispatcher([this, guard] {
            if (*guard && callbacks.onInitializeFailed) {
                callbacks.onInitializeFailed(StoreInitFailure::PurchasingUnavailable);
            }
        });
        return;
    }
    // A repeated `Initialize` rebuilds the list, which ends the life of every pointer
    // `FindProduct` gave out before.
    products.clear();
    for (const StoreProductDefinition& definition : definitions) {
        StoreProduct product;
        product.id = definition.id;
        // The Google Play id is preferred, and the App Store id is used only when that one is
        // empty.
        product.storeId =
            definition.googlePlayId.empty() ? definition.appStoreId : definition.googlePlayId;
        product.availableToPurchase = true;
        product.price = definition.testPrice;
        product.isoCurrencyCode = "USD";
        // Two decimals are always written: 4.99 becomes "$4.99" and 5 becomes "$5.00".
        product.localizedPrice = fmt::format("${:.2f}", definition.testPrice);
        products.push_back(std::move(product));
    }
    // Must come after the products are built, because the loaded purchases copy their details from
    // them.
    LoadUnfinished();
    dispatcher([this, guard] {
        if (!*guard) return;
        if (products.empty()) {
            if (callbacks.onInitializeFailed) {
                callbacks.onInitializeFailed(StoreInitFailure::NoProductsAvailable);
            }
            return;
        }
        // Set before the callback so that the game can look up products and start purchases from
        // inside `onInitialized`.
        initialized = true;
        if (callbacks.onInitialized) callbacks.onInitialized();
        // Like a real store, purchases the game never confirmed come back at every start.
        for (const StoreProduct& purchase : std::vector(unfinished)) {
            // The loop walks a copy because `onPurchase` may confirm a purchase, which erases from
            // `unfinished`. The flag is read again each round, as a callback may also destroy the
            // store.
            if (!*guard) return;
            if (callbacks.onPurchase) callbacks.onPurchase(purchase);
        }
        // If the game confirmed everything during the replay, nothing is reported here;
        // `ConfirmPendingPurchase` has posted its own reports.
        if (*guard && !unfinished.empty()) ReportPurchases();
    });
}

const StoreProduct* SandboxStore::FindProduct(std::string_view id) const {
    // Products exist before the start-up task has run, but they stay hidden until `initialized` is
    // set.
    if (!initialized) return nullptr;
    for (const StoreProduct& product : products) {
        if (product.id == id) return &product;
    }
    return nullptr;
}

void SandboxStore::InitiatePurchase(std::string_view productId) {
    const auto guard = alive;
    // Takes the product by value, so the posted report does not depend on the product list staying
    // unchanged.
    auto fail = [this, guard](StoreProduct product, PurchaseFailure failure) {
        dispatcher([this, guard, product = std::move(product), failure] {
            if (*guard && callbacks.onPurchaseFailed) callbacks.onPurchaseFailed(product, failure);
        });
    };
    const StoreProduct* product = FindProduct(productId);
    // Tested before `product`, which is null in this case too; the other order would report an
    // unready store as an unknown product.
    if (!initialized) {
        fail(StoreProduct{.id = std::string(productId)}, PurchaseFailure::PurchasingUnavailable);
        return;
    }
    if (!product) {
        fail(StoreProduct{.id = std::string(productId)}, PurchaseFailure::ProductUnavailable);
        return;
    }
    if (purchasing) {
        fail(*product, PurchaseFailure::ExistingPurchasePending);
        return;
    }
    // Only `Answer` clears this, so a second request is refused with ExistingPurchasePending for
    // as long as the dialog is open.
    purchasing = true;
    // The tasks and the dialog's answer run later, when the text behind the view may be gone, so
    // they keep their own string.
    std::string id(productId);
    if (!queued.empty()) {
        const TestPurchaseChoice choice = queued.front();
        queued.pop_front();
        dispatcher([this, guard, id, choice] {
            if (*guard) Answer(id, choice);
        });
        return;
    }
    if (!dialog) {
        dispatcher([this, guard, id] {
            if (*guard) Answer(id, TestPurchaseChoice::Buy);
        });
        return;
    }
    dialog(*product, [this, guard, id](TestPurchaseChoice choice) {
        if (*guard) Answer(id, choice);
    });
}

void SandboxStore::Answer(std::string productId, TestPurchaseChoice choice) {
    // Cleared before any callback, so the game can start the next purchase from inside
    // `onPurchase` or `onPurchaseFailed`.
    purchasing = false;
    // Looked up again by id because the product list may have been rebuilt while the dialog was
    // open.
    const StoreProduct* product = FindProduct(productId);
    if (!product) return;
    switch (choice) {
        case TestPurchaseChoice::Buy: {
            const StoreProduct purchase = NewPurchase(*product);
            // Recorded and saved before the game hears of it: a confirmation made inside
            // `onPurchase` then finds the entry, and a game that stops before confirming gets the
            // purchase back at the next start. The local copy stays valid even if that
            // confirmation erases the entry.
            unfinished.push_back(purchase);
            SaveUnfinished();
            Engine::LogInfo(Engine::LogChannel::Platform, "store: test purchase of {}",
                            purchase.id);
            if (callbacks.onPurchase) callbacks.onPurchase(purchase);
            ReportPurchases();
            return;
        }
        case TestPurchaseChoice::Cancel:
            if (callbacks.onPurchaseFailed) {
                callbacks.onPurchaseFailed(*product, PurchaseFailure::UserCancelled);
            }
            return;
        case TestPurchaseChoice::Decline:
            if (callbacks.onPurchaseFailed) {
                callbacks.onPurchaseFailed(*product, PurchaseFailure::PaymentDeclined);
            }
            return;
    }
}

StoreProduct SandboxStore::NewPurchase(const StoreProduct& product) {
    StoreProduct purchase = product;
    purchase.transactionId = "sandbox-" + RandomHex(16);
    // The receipt is built from the transaction id, so that id has to be set first.
    purchase.receipt = ReceiptOf(purchase);
    return purchase;
}

void SandboxStore::ConfirmPendingPurchase(const StoreProduct& purchase) {
    const auto before = unfinished.size();
    std::erase_if(unfinished, [&](const StoreProduct& entry) {
        // Matching by transaction keeps two unfinished purchases of the same product apart;
        // confirming one leaves the other.
        return entry.transactionId == purchase.transactionId;
    });
    // An unknown or already confirmed transaction changes nothing, so it causes no write and no
    // report.
    if (unfinished.size() == before) return;
    SaveUnfinished();
    // The game confirms from its own code: the list reaches it on the loop, like every report.
    dispatcher([this, guard = alive] {
        if (*guard) ReportPurchases();
    });
}

void SandboxStore::ReportPurchases() {
    // Sends the whole list, not the change, so confirming the last purchase reports an empty list.
    if (callbacks.onPurchasesUpdated) callbacks.onPurchasesUpdated(unfinished);
}

void SandboxStore::SetTestPurchaseDialog(TestPurchaseDialog newDialog) {
    dialog = std::move(newDialog);
}

void SandboxStore::QueueOutcome(TestPurchaseChoice choice) {
    queued.push_back(choice);
}

void SandboxStore::AddUnfinishedPurchase(std::string_view productId) {
    StoreProduct product;
    // Before the store is initialized no product is found, so the entry holds little more than its
    // id. It is saved all the same, and the next sandbox `Initialize` reloads it with the
    // product's details. No callback is made from here.
    if (const StoreProduct* known = FindProduct(productId)) {
        product = *known;
    } else {
        product.id = std::string(productId);
        product.availableToPurchase = true;
    }
    unfinished.push_back(NewPurchase(product));
    SaveUnfinished();
}

void SandboxStore::SaveUnfinished() const {
    json::array list;
    for (const StoreProduct& purchase : unfinished) {
        list.push_back(
            json::object{{"id", purchase.id}, {"transactionId", purchase.transactionId}});
    }
    // The file is replaced with the full list each time. If the write fails, the list in memory
    // still serves this run.
    if (!files.Write(kUnfinishedFile, json::serialize(list))) {
        Engine::LogError(Engine::LogChannel::Platform,
                         "store: could not keep unfinished purchases");
    }
}

void SandboxStore::LoadUnfinished() {
    // Cleared first, so a missing or unreadable file leaves an empty list and not the entries of
    // an earlier start.
    unfinished.clear();
    const auto text = files.Read(kUnfinishedFile);
    if (!text) return;
    boost::system::error_code error;
    const json::value parsed = json::parse(*text, error);
    if (error || !parsed.is_array()) return;
    for (const json::value& entry : parsed.as_array()) {
        const json::object* fields = entry.if_object();
        if (!fields) continue;
        // A missing field or one that is not a string becomes empty text, which makes the last
        // check of the loop drop the entry.
        auto text = [&](const char* key) -> std::string {
            const json::value* value = fields->if_contains(key);
            return value && value->is_string() ? std::string(value->get_string()) : "";
        };
        StoreProduct purchase;
        // Searches `products` directly because `FindProduct` returns null until `initialized` is
        // set, which at the first start happens after this.
        if (const StoreProduct* known = [&]() -> const StoreProduct* {
                for (const StoreProduct& product : products) {
                    if (product.id == text("id")) return &product;
                }
                return nullptr;
            }()) {
            purchase = *known;
        }
        // Set even when no product matched, so a purchase of a product no longer on offer still
        // comes back, without price or store id.
        purchase.id = text("id");
        purchase.transactionId = text("transactionId");
        // The receipt depends only on the two saved fields, so it comes out the same as when the
        // purchase was made.
        purchase.receipt = ReceiptOf(purchase);
        if (!purchase.id.empty() && !purchase.transactionId.empty()) unfinished.push_back(purchase);
    }
}

}  // namespace Velkar::Platform
