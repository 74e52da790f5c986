// The flash sales of the player as the menus and popups see them: availability, random picks,
// the popup's opening and the shared price text of a bundle. Every operation reads the save and
// the configuration as they stand; none reaches the server.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/shop/shop_save.h"

namespace Velkar::Engine {
class Label;
}

namespace Velkar::FlashSaleHelper {

// Some pushed flash sale is still on sale.
bool CheckAvailableFlashSale();
// A flash sale is on sale while its end lies strictly after `now`; an end of 0 has ended.
bool IsLive(const TriggerOfferData& sale, std::int64_t now);
std::optional<TriggerOfferData> GetMinFlashSale();
bool CheckAvailableBoosterBundle();
bool CheckAvailableBoosterSelectBundle();
std::optional<TriggerOfferData> GetMinOfferSelect();
std::optional<TriggerOfferData> GetMinOfferBundle();
// A random live entry of every pushed sale, none when none is live.
std::optional<TriggerOfferData> GetRandomeBosterBundle();
// A random live entry of the sales the last push added.
std::optional<TriggerOfferData> GetRandomeNewBosterBundle();
std::optional<TriggerOfferData> GetRandomBosterSelectBundle();
// The live pushed sales, and the live selectable ones of the save, in list order.
std::vector<TriggerOfferData> GetListOfferAvailable();
std::vector<TriggerOfferData> GetListSelectAvailable();
void RemoveOffer(const std::string& offerId, bool isBooster);
// Opens the flash-sale popup; nothing while the tutorial runs or for an unknown bundle.
void OpenFlashSale(const std::string& id, BundleType bundleType, const std::string& titleKey,
                   bool localize);
// The price text of a bundle: "Free" and money texts as written, an item cost as its amount
// with group separators; the store's price wins once it knows the product.
void SetPriceText(Engine::Label& priceText, const std::string& iapId);
std::string PriceText(const std::string& iapId);

}  // namespace Velkar::FlashSaleHelper
