// Popups that list every configured bundle of one shop tab, and the bundle cell whose picture
// its layout fixes. Features derive their own bundle popup by giving the scene name and setting
// the tab in the layout.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "records/shop/shop_enums.h"
#include "screens/manager/controller.h"
#include "shop/bundles/bundle_cells.h"

namespace Velkar {

struct IAPConfig;

// A bundle cell that keeps the picture of its layout.
class CustomIconBundleView : public BundleView {
public:
    VELKAR_CLONE(CustomIconBundleView)
    void SetBundleIcon() override;
};

class BasePopupShopIAP : public Controller {
public:
    ShopType shopType = ShopType::Unknown;

    // Every bundle of the tab, in configuration order.
    static std::vector<Engine::Ref<IAPConfig>> GetShopConfig(ShopType shopType);

    void OnActive(std::shared_ptr<Data> data) override;
    const std::vector<std::shared_ptr<BundleView>>& Cells() const { return bundleViewPool; }

protected:
    void OnAwake() override;

private:
    void InitView();

    VELKAR_BIND(BundleView, bundleView);
    VELKAR_BIND(Velkar::Button, closeButton);

    std::vector<Engine::Ref<IAPConfig>> configShop;
    std::vector<std::shared_ptr<BundleView>> bundleViewPool;
};

// The fortune wheel's coin packs.
class PopupFortuneWheelIAP : public BasePopupShopIAP {
public:
    static constexpr std::string_view kScene = "s_popupIAPFortuneWheel";
    std::string SceneName() const override { return std::string(kScene); }
};

}  // namespace Velkar
