// How other screens reach the shop: the full-screen shop on a ship and tab, or straight at its
// diamond offers.
#pragma once

#include <memory>

#include "engine/task/task.h"
#include "records/shop/shop_enums.h"

namespace Velkar {
class SceneIAPData;
}  // namespace Velkar

namespace Velkar::ShopNavigation {

// Opens "s_iap" as a full-screen view shown at once; no data opens the default ship and tab.
Engine::Task<> OpenShop(std::shared_ptr<SceneIAPData> data = nullptr);
Engine::Task<> OpenShop(MerchantShipType ship, ShopType tab);
// The shop with its diamond shop popup over it.
Engine::Task<> OpenDiamondShop();

}  // namespace Velkar::ShopNavigation
