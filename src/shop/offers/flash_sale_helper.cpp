/*
 * Answers questions about the player's flash sales by filtering the saved lists against server
 * time, and builds the popup data and price text for a bundle. Pushed chooses between all pushed
 * sales and the newly added ones, Live copies out those still running, and Pick draws one at
 * random. The selectable offers and RemoveOffer work on a separate part of the save, flashSale
 * instead of flashSaleNew. Nothing is cached here, so two calls in a row can differ as sales run
 * out.
 */
#include "shop/offers/flash_sale_helper.h"

#include <random>
#include <stdexcept>
#include <vector>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/chance.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "screens/manager/scene_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/offers/flash_sale_scene.h"
#include "shop/purchase/iap_manager.h"

namespace Velkar::FlashSaleHelper {
namespace {

constexpr std::string_view kFlashSaleScene = "s_FlashSale";

// Returns copies, so callers may keep them after the save's lists change. A null list gives an
// empty result, which lets callers pass on a missing save unchecked.
std::vector<TriggerOfferData> Live(const std::vector<Ref<TriggerOfferData>>* list) {
    std::vector<TriggerOfferData> live;
    if (list == nullptr) return live;
    // The time is read once, so all entries are judged against the same moment.
    const std::int64_t now = GameData::ServerUnixMsNow();
    for (const auto& sale : *list) {
        if (sale && IsLive(*sale, now)) live.push_back(*sale);
    }
    return live;
}

// The result points into the save and is good only until flashSaleNew is replaced; filter or copy
// it at once.
const std::vector<Ref<TriggerOfferData>>* Pushed(bool added) {
    const User* save = GameData::TrySave();
    if (!save || !save->flashSaleNew) return nullptr;
    return added ? &save->flashSaleNew->newFlashSales : &save->flashSaleNew->allFlashSales;
}

// The distribution includes both ends, hence size - 1. The empty case must leave first, because 0
// - 1 would wrap to a huge unsigned index.
std::optional<TriggerOfferData> Pick(const std::vector<TriggerOfferData>& live) {
    if (live.empty()) return std::nullopt;
    return live[std::uniform_int_distribution<std::size_t>(
        0, live.size() - 1)(Engine::SharedRandom())];
}

}  // namespace

bool IsLive(const TriggerOfferData& sale, std::int64_t now) {
    return sale.endTime > now;
}

bool CheckAvailableFlashSale() {
    const auto* all = Pushed(false);
    if (all == nullptr || all->empty()) return false;
    return !Live(all).empty();
}

std::optional<TriggerOfferData> GetMinFlashSale() {
    return std::nullopt;
}

bool CheckAvailableBoosterBundle() {
    return false;
}

bool CheckAvailableBoosterSelectBundle() {
    return false;
}

std::optional<TriggerOfferData> GetMinOfferSelect() {
    return std::nullopt;
}

std::optional<TriggerOfferData> GetMinOfferBundle() {
    return std::nullopt;
}

// The list is filtered a second time after the check. If the last sale ends in between, Pick gets
// an empty list and returns none.
std::optional<TriggerOfferData> GetRandomeBosterBundle() {
    if (!CheckAvailableFlashSale()) return std::nullopt;
    return Pick(Live(Pushed(false)));
}

// The check covers all pushed sales, but the draw is made from the newly added ones, so the result
// can be empty while older sales still run.
std::optional<TriggerOfferData> GetRandomeNewBosterBundle() {
    if (!CheckAvailableFlashSale()) return std::nullopt;
    return Pick(Live(Pushed(true)));
}

std::optional<TriggerOfferData> GetRandomBosterSelectBundle() {
    return std::nullopt;
}

std::vector<TriggerOfferData> GetListOfferAvailable() {
    return Live(Pushed(false));
}

std::vector<TriggerOfferData> GetListSelectAvailable() {
    const User* save = GameData::TrySave();
    return Live(save && save->flashSale ? &save->flashSale->selectableBoosterOffers : nullptr);
}

void RemoveOffer(const std::string& offerId, bool isBooster) {
    User* save = GameData::TrySave();
    if (!save || !save->flashSale) return;
    auto& list =
        isBooster ? save->flashSale->boosterOffers : save->flashSale->selectableBoosterOffers;
    // Removes each entry with this id, not just the first, and steps over null entries. The pushed
    // lists in flashSaleNew are not touched.
    std::erase_if(list, [&offerId](const auto& sale) { return sale && sale->id == offerId; });
}

void OpenFlashSale(const std::string& id, BundleType bundleType, const std::string& titleKey,
                   bool localize) {
    if (const auto* tutorial = TutorialManager::Instance(); tutorial && tutorial->IsActive())
        return;
    const ConfigAll* config = GameData::TryConfig();
    // The scene receives only the id, not the row, so an id without a configuration row is turned
    // away before the popup is requested.
    if (config == nullptr || !config->IAPConfigRef.Contains(id)) return;
    SceneManager* screens = SceneManager::TryInstance();
    if (screens == nullptr) return;
    auto data = std::make_shared<FlashSaleScene::FlashSaleSceneData>();
    data->keyTitle = titleKey;
    data->type = bundleType;
    data->iapId = id;
    data->isApplyLocalize = localize;
    (void)screens->AsyncView(std::string(kFlashSaleScene), true, std::move(data), true);
}

std::string PriceText(const std::string& iapId) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->IAPConfigRef.Find(iapId) : nullptr;
    // An unknown bundle leaves here, before the store is asked, so its text is "No iap " plus the
    // id.
    if (!row || !*row) {
        Engine::LogError(Engine::LogChannel::General, "no bundle {} to price", iapId);
        return "No iap " + iapId;
    }
    const std::string& price = (*row)->price;
    std::string text;
    // Free and dollar prices stay as written. Other texts are parsed as an item cost, whose amount
    // loses any fraction in the cast: 1500.7 is formatted from 1500.
    if (price == IAPManager::Free || price.starts_with('$')) {
        text = price;
    } else {
        Item cost;
        try {
            // A malformed price is logged instead of thrown on, so the function goes on and the
            // store's price can still replace the text.
            cost = Utilities::ParseStringToItem(price);
        } catch (const std::invalid_argument&) {
            Engine::LogError(Engine::LogChannel::General, "bundle {} has the price {}", iapId,
                             price);
        }
        text = Engine::FormatText("{0:N0}", static_cast<std::int64_t>(cost.number));
    }
    if (auto* iap = IAPManager::TryInstance()) {
        if (const auto* product = iap->GetProductMetaDataByBundleId(iapId))
            text = product->localizedPrice;
    }
    return text;
}

void SetPriceText(Engine::Label& priceText, const std::string& iapId) {
    priceText.SetText(PriceText(iapId));
}

}  // namespace Velkar::FlashSaleHelper
