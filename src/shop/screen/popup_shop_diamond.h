// The screens that sell one shop type's bundles from wherever its currency is spent: the list of
// hidden-gem bundles, the popup that shows it, and the simple list of the hidden-gem shop screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/shop/bundle_config.h"
#include "screens/manager/controller.h"

namespace Velkar {

class BundleView;

// Every hidden-gem bundle of the configuration, in configuration order, in bundle cells under
// the template's parent; placed in a screen's layout and filled each time it becomes active.
class PanelDiamondShop : public Engine::Component {
public:
    VELKAR_CLONE(PanelDiamondShop)
    void InitView();
    const std::vector<IAPConfig>& Bundles() const { return configShop; }
    const std::vector<std::shared_ptr<BundleView>>& Cells() const { return bundleViewPool; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    void GetShopConfig();

    VELKAR_BIND(Engine::Node, bundleView);

    // Taken once, when the list is created.
    std::vector<IAPConfig> configShop;
    std::vector<std::shared_ptr<BundleView>> bundleViewPool;
};

class PopupShopDiamond : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupShopDiamond";
    // The live popup, or none.
    static PopupShopDiamond* instance;

    class PopupData : public Data {
    public:
        std::function<void()> onCloseCallback;
    };

    ~PopupShopDiamond() override;
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void Refresh();
    bool IsShowing() const;
    const std::vector<std::shared_ptr<BundleView>>& Cells() const { return list->Cells(); }
    const PanelDiamondShop& List() const { return *list; }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    // The hidden-gem bundles; the popup fills it again when opened and when asked to refresh.
    VELKAR_BIND(PanelDiamondShop, list);
    VELKAR_BIND(Engine::Button, closeButton);

    std::shared_ptr<PopupData> popupData;
};

// A further namespace: the currency stores' save record is also named ShopItem.
namespace ShopUi {

// One bundle of the shop-item screen.
class ShopItem : public Engine::Component {
public:
    VELKAR_CLONE(ShopItem)
    std::function<void(const IAPConfig&, ShopItem&)> OnClick;

    void SetData(IAPConfig value) { data = std::move(value); }
    void SetSprite(const Engine::Sprite* sprite);
    void SetText(std::string text);
    void ActiveButton(bool isShow, std::string text);
    void ResetUI();
    const IAPConfig& Data() const { return data; }
    const std::string& Text() const { return txtMain->Text(); }
    const std::string& ButtonText() const { return txtBtnMain->Text(); }
    void Tap();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, imgMain);
    VELKAR_BIND(Engine::Label, txtMain);
    VELKAR_BIND(Engine::Button, btnMain);
    VELKAR_BIND(Engine::Label, txtBtnMain);
    VELKAR_BIND(Engine::UiImage, imgPrice);
    IAPConfig data;
};

}  // namespace ShopUi

// Lists the bundles of one shop type in simple cells; each opens the bundle details.
class ShopItemScene : public Controller {
public:
    class ShopItemData : public Data {
    public:
        ShopType type = ShopType::HiddenGem;
    };

    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    const std::vector<std::shared_ptr<ShopUi::ShopItem>>& Cells() const { return currentInstances; }

protected:
    void OnAwake() override;
    void Fill();
    Engine::Task<> OnTapItem(IAPConfig bundle);

private:
    VELKAR_BIND(Engine::Node, shopItemPrefab);
    VELKAR_BIND(Engine::Node, loadingObject);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Node, emptyState);

    ShopType currentType = ShopType::HiddenGem;
    std::vector<std::shared_ptr<ShopUi::ShopItem>> currentInstances;
};

class ShopHiddenGemScene : public ShopItemScene {
public:
    static constexpr std::string_view kScene = "s_shop_hiddengem";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
};

}  // namespace Velkar
