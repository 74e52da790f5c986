#include "shop/offers/flash_sale_helper.h"

#include <random>
#include <vector>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "records/core/user.h"

namespace Velkar::FlashSaleHelper {
namespace {

// The booster bundles of the save still on sale.
std::vector<TriggerOfferData> LiveBoosters() {
    std::vector<TriggerOfferData> live;
    const User* save = GameData::TrySave();
    if (!save || !save->flashSale) return live;
    const std::int64_t now = GameData::ServerUnixMsNow();
    for (const auto& offer : save->flashSale->boosterOffers)
        if (offer && offer->endTime > now) live.push_back(*offer);
    return live;
}

}  // namespace

bool CheckAvailableFlashSale() {
    return !LiveBoosters().empty();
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

std::optional<TriggerOfferData> GetRandomeBosterBundle() {
    const std::vector<TriggerOfferData> live = LiveBoosters();
    if (live.empty()) return std::nullopt;
    static std::minstd_rand pick(std::random_device{}());
    return live[std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(pick)];
}

std::optional<TriggerOfferData> GetRandomBosterSelectBundle() {
    return std::nullopt;
}

void OpenFlashSale(const std::string& id, BundleType bundleType, const std::string& titleKey,
                   bool localize) {
    Pending("shop", "open the flash-sale popup of offer " + id);
}

}  // namespace Velkar::FlashSaleHelper
