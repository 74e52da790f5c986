/*
 * Each way into the shop ends in one scene-manager call that views the shop scene. The
 * ship-and-tab overload and the diamond entry only fill a fresh data record, which tells the scene
 * what to open on, and pass it on.
 */
#include "shop/screen/shop_navigation.h"

#include "screens/manager/scene_manager.h"
#include "shop/screen/scene_iap.h"

namespace Velkar::ShopNavigation {

Engine::Task<> OpenShop(std::shared_ptr<SceneIAPData> data) {
    co_await SceneManager::Instance().AsyncView(std::string(SceneIAP::kScene), true,
                                                std::move(data), true);
}

Engine::Task<> OpenShop(MerchantShipType ship, ShopType tab) {
    auto data = std::make_shared<SceneIAPData>();
    data->openShipType = ship;
    data->openShopType = tab;
    co_await OpenShop(std::move(data));
}

Engine::Task<> OpenDiamondShop() {
    auto data = std::make_shared<SceneIAPData>();
    data->openPopupDiamondShopAtStart = true;
    co_await OpenShop(std::move(data));
}

}  // namespace Velkar::ShopNavigation
