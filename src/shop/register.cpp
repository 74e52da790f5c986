#include "shop/register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "platform/services/store.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "shop/purchase/iap_progress_player_manager.h"
#include "shop/purchase/popup_confirm_purchase.h"
#include "shop/purchase/popup_test_purchase.h"
#include "shop/purchase/subscription_widgets.h"
#include "shop/vip/popup_vip_info.h"

namespace Velkar {
namespace {

SceneManager& Screens(Engine::SceneLoader& scenes) {
    if (auto* manager = SceneManager::TryInstance()) return *manager;
    return *SceneManager::Create(scenes, {});
}

Engine::Task<> ShowTestPurchase(Engine::SceneLoader* scenes) {
    auto data = std::make_shared<PopupTestPurchase::TestPurchaseData>();
    data->productId = "bundle_gems_m";
    data->bundleName = "Pouch of Gems";
    data->price = "$4.99";
    co_await Screens(*scenes).Popup(std::string(PopupTestPurchase::kScene), data);
}

Engine::Task<> ShowConfirmPurchase(Engine::SceneLoader* scenes) {
    auto data = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    data->messageKey = "STRING_SAMPLE_CONFIRM_SPEND";
    data->itemId = "HG";
    data->itemCount = 200;
    co_await Screens(*scenes).Popup(std::string(PopupConfirmPurchase::kScene), data);
}

Engine::Task<> ShowVipInfo(Engine::SceneLoader* scenes, int level) {
    auto data = std::make_shared<PopupVipInfo::PopupVipInfoData>();
    data->vipLevel = level;
    co_await Screens(*scenes).Popup(std::string(PopupVipInfo::kScene), data);
}

}  // namespace

void RegisterShop(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery,
                  ShopServices services) {
    ShopServices::Set(services);
    if (auto* sandbox = dynamic_cast<Platform::SandboxStore*>(services.store)) {
        sandbox->SetTestPurchaseDialog(
            [](const Platform::StoreProduct& product,
               std::function<void(Platform::TestPurchaseChoice)> answer) {
                PopupTestPurchase::Ask(product, std::move(answer));
            });
    }
    SingleTonInGameHandleManager::Instance().RegisterManager<IAPProgressPlayerManager>(
        "IAPProgressPlayerManager");
    layouts.RegisterController<PopupTestPurchase>("PopupTestPurchase");
    layouts.RegisterController<PopupConfirmPurchase>("PopupConfirmPurchase");
    layouts.RegisterController<PopupVipInfo>("PopupVipInfo");
    layouts.RegisterController<VipBenefitView>("VipBenefitView");
    layouts.RegisterController<ButtonPurchaseSubscription>("ButtonPurchaseSubscription");
    layouts.RegisterController<BonusSubscriptionItem>("BonusSubscriptionItem");
    layouts.RegisterScene(scenes, std::string(PopupVipInfo::kScene), "shop/s_popupVipInfo");
    layouts.RegisterScene(scenes, std::string(PopupConfirmPurchase::kScene),
                          "shop/popup_confirm_purchase");
    layouts.RegisterScene(scenes, std::string(PopupTestPurchase::kScene),
                          "shop/popup_test_purchase");
    if (!gallery) return;
    Engine::SceneLoader* loader = &scenes;
    gallery->Add(std::string(PopupTestPurchase::kScene),
                 [loader] { return ShowTestPurchase(loader); });
    gallery->Add(std::string(PopupConfirmPurchase::kScene),
                 [loader] { return ShowConfirmPurchase(loader); });
    const std::string vip(PopupVipInfo::kScene);
    gallery->Add(vip, [loader] { return ShowVipInfo(loader, 3); });
    gallery->AddState(vip, "noReward", []() -> Engine::Task<> {
        if (auto* popup = dynamic_cast<PopupVipInfo*>(SceneManager::Instance().Top()))
            popup->ListenerClickBtnNext();
        co_return;
    });
}

}  // namespace Velkar
