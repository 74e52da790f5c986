// The booster bundles of the player's flash sales, as the menu's offer buttons see them.
#pragma once

#include <optional>
#include <string>

#include "records/shop/shop_save.h"

namespace Velkar::FlashSaleHelper {

// A booster bundle of the save is still on sale.
bool CheckAvailableFlashSale();
// The booster bundle that ends first; its countdown is not shown yet.
std::optional<TriggerOfferData> GetMinFlashSale();
bool CheckAvailableBoosterBundle();
bool CheckAvailableBoosterSelectBundle();
std::optional<TriggerOfferData> GetMinOfferSelect();
// Any booster bundle still on sale, none when there is none.
std::optional<TriggerOfferData> GetRandomeBosterBundle();
std::optional<TriggerOfferData> GetRandomBosterSelectBundle();
void OpenFlashSale(const std::string& id, BundleType bundleType, const std::string& titleKey,
                   bool localize);

}  // namespace Velkar::FlashSaleHelper
