// The panels inside the shop screen: a ship panel shows the tab toggles of its ship and exactly
// one tab panel; a tab panel fills itself from its tab record. The layout names each panel's
// ship or tab type in its node tag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "records/shop/shop_enums.h"
#include "records/shop/store_wire.h"

namespace Velkar {

namespace Engine {
class SizeFitter;
}  // namespace Engine

class BundleView;
class ToggleShop;

// One tab of a ship. Every tab panel first calls this Show (record kept, panel shown, shop
// badges refreshed), counts its timed tab down to SceneIAP::Refresh, and after a purchase or
// claim calls SceneIAP::RefreshCurrentShop.
class BasePanelShop : public Engine::Component {
public:
    ShopType Type() const { return shopType; }
    void SetType(ShopType type) { shopType = type; }
    virtual void Show(Engine::Ref<MerchantShipTabResponse> tab);
    const Engine::Ref<MerchantShipTabResponse>& Tab() const { return merchantShipTabResponse; }

protected:
    void OnAwake() override;

    ShopType shopType = ShopType::Unknown;
    Engine::Ref<MerchantShipTabResponse> merchantShipTabResponse;
};

// A ship: its tab strip, the tab panels and its badges.
class BasePanelShip : public Engine::Component {
public:
    Velkar::MerchantShipType MerchantShipType() const { return merchantShipType; }
    ShopType CurrentShop() const { return currentShop; }
    void SetShipType(Velkar::MerchantShipType type) { merchantShipType = type; }
    const Engine::Ref<MerchantShipResponse>& Ship() const { return merchantShipResponse; }

    virtual void Show(Engine::Ref<MerchantShipResponse> ship, ShopType shopType);
    virtual void ShowShopPanel(ShopType shopType);
    virtual void RefreshReddot() {}
    // Shows the first tab whose toggle is shown, without asking the server.
    void ShowFirstTab();

    ToggleShop* ToggleOf(ShopType type) const;
    // The tab toggles in strip order, shown or not.
    const std::vector<std::shared_ptr<ToggleShop>>& Toggles() const { return toggleShopList; }
    BasePanelShop* ShownPanel() const;

protected:
    void OnAwake() override;
    void RefreshToggles();
    // The badge objects of a ship panel by their red-dot names.
    void ShowBadge(const char* node, int reddotName);

    Velkar::MerchantShipType merchantShipType = Velkar::MerchantShipType::Unknow;
    std::vector<std::shared_ptr<ToggleShop>> toggleShopList;
    std::vector<std::shared_ptr<BasePanelShop>> panelShopList;
    Engine::Ref<MerchantShipResponse> merchantShipResponse;
    ShopType currentShop = ShopType::Unknown;
    bool isInitShow = false;
};

class PanelVisitingMerchant : public BasePanelShip {
public:
    VELKAR_CLONE(PanelVisitingMerchant)
    void Show(Engine::Ref<MerchantShipResponse> ship, ShopType shopType) override;
    void RefreshReddot() override;
};

class PanelMerchantShip : public BasePanelShip {
public:
    VELKAR_CLONE(PanelMerchantShip)
    void Show(Engine::Ref<MerchantShipResponse> ship, ShopType shopType) override;
    void RefreshReddot() override;
};

class PanelBattlePassShip : public BasePanelShip {
public:
    VELKAR_CLONE(PanelBattlePassShip)
    void Show(Engine::Ref<MerchantShipResponse> ship, ShopType shopType) override;
    void RefreshReddot() override;
};

class PanelMonthlyCardShip : public BasePanelShip {
public:
    VELKAR_CLONE(PanelMonthlyCardShip)
    void RefreshReddot() override;
};

// A tab that lists the offers the server sent for it in bundle cells, in server order, and
// counts down to the tab's reset, else its end.
class PanelOfferShop : public BasePanelShop {
public:
    VELKAR_CLONE(PanelOfferShop)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    const std::vector<std::shared_ptr<BundleView>>& Cells() const { return bundlePool; }

protected:
    void OnAwake() override;

private:
    Engine::Task<> Fill();
    Engine::Task<> Countdown();
    void OnTimerEnd();

    VELKAR_BIND(Engine::Node, bundleView);
    VELKAR_BIND(Engine::Label, refreshText);
    VELKAR_BIND(Engine::Node, emptyState);

    // The panel's fitters, rebuilt one a frame once the list is filled.
    std::vector<std::shared_ptr<Engine::SizeFitter>> contentSizeFitters;
    std::vector<std::shared_ptr<BundleView>> bundlePool;
    std::int64_t endsAt = 0;
};

}  // namespace Velkar
