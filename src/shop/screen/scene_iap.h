// The shop screen "s_iap": merchant ships, each with tabs, fetched whole from the server every
// time it opens or refreshes. Any screen opens it with a SceneIAPData; other features refresh the
// open shop through Instance().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/shop/shop_enums.h"
#include "records/shop/store_wire.h"
#include "screens/manager/controller.h"

namespace Velkar {

class BasePanelShip;

// A popup to open over the shop.
enum class PopupShopIAP { FortuneWheelPack = 0, None = 1 };

// How a screen asks for the shop.
class SceneIAPData : public Data {
public:
    MerchantShipType openShipType = MerchantShipType::Merchant;
    // -1 (Unknown) opens the ship's remembered tab, else its first.
    ShopType openShopType = ShopType::PlayerVipProgress;
    PopupShopIAP popupShopIAP = PopupShopIAP::None;
    // Opens the diamond shop popup over the shop.
    bool openPopupDiamondShopAtStart = false;
};

// The toggle of one ship; one of its two buttons shows at a time.
class ToggleShip : public Engine::Component {
public:
    VELKAR_CLONE(ToggleShip)
    MerchantShipType merchantShipType = MerchantShipType::Unknow;
    std::function<void(MerchantShipType)> EventToggleOn;

    MerchantShipType Type() const { return merchantShipType; }
    void UpdateUI(bool isActive);
    void OnRefresh();
    bool IsActive() const { return activeButton->GetNode()->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, inactiveButton);
    VELKAR_BIND(Engine::Button, activeButton);
    VELKAR_BIND(Engine::Node, reddot);
};

// The toggle of one tab inside a ship panel.
class ToggleShop : public Engine::Component {
public:
    VELKAR_CLONE(ToggleShop)
    ShopType shopType = ShopType::Unknown;
    std::function<void(ShopType)> EventToggleOn;

    ShopType Type() const { return shopType; }
    bool IsOn() const { return isOn; }
    // Turns the toggle on without raising its event.
    void MannualToggleOn();
    void TurnOff();
    // Widens the toggle so that its name is drawn whole at the tab style's size, on or off;
    // never narrower than the layout made it.
    void FitWidthToName();
    void OnRefresh();
    void ResetEvent() { EventToggleOn = nullptr; }

protected:
    void OnAwake() override;

private:
    void Show();

    VELKAR_BIND(Engine::Button, toggle);
    VELKAR_BIND(Engine::Node, reddot);
    bool isOn = false;
    // The width the layout gave the toggle; -1 until first fitted.
    float leastWidth = -1;
};

class SceneIAP : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_iap";
    static constexpr std::string_view kLoadingKey = "s_iap";
    // The currency the bar of the screen shows.
    static constexpr std::string_view kCurrency = "HG";

    static SceneIAP* Instance();

    ~SceneIAP() override;
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;
    void OnEvent(const EventBase& event) override;
    std::string RegisterName() const override { return "SceneIAP"; }

    // Fetches the ships and re-shows the screen with `data`; dropped while a fetch runs.
    void Refresh(std::shared_ptr<SceneIAPData> data = nullptr);
    // Fetches again and re-opens the ship and tab on screen (after a purchase or claim).
    void RefreshCurrentShop();
    // Asked by a ship panel that cannot show what it was given: fetches again with the default
    // open-data, and after a second such request in a row shows the ship's first tab instead of
    // asking the server the same again.
    void RefreshDefault();
    void RefreshReddot();
    void ShowShipPanel(MerchantShipType shipType, ShopType shopType);

    // The first tab of a type over all ships of the held answer; none without a shop screen or
    // an answer.
    static const MerchantShipTabResponse* TryGetShipTabData(ShopType shopType);
    static void ShowDiamondShopPoup();
    static void ShowPopupIAP(PopupShopIAP popup);
    // The pass behind a pass tab takes the tab's state each time the ships arrive; each pass
    // sets its keeper when its feature registers. A tab without a keeper keeps nothing.
    using TabDataKeeper = std::function<void(const MerchantShipTabResponse& tab)>;
    static void SetTabDataKeeper(ShopType shopType, TabDataKeeper keeper);

    const std::optional<IAPShipRespone>& ShipRespone() const { return shipRespone; }
    MerchantShipType CurrentShip() const { return currentShip; }
    bool IsRefreshing() const { return isRefreshing; }
    BasePanelShip* PanelOf(MerchantShipType type) const;
    ToggleShip* ToggleOf(MerchantShipType type) const;
    const std::string& CurrencyText() const { return currencyAmount->Text(); }
    // The holder of the currency bar's effect that is lit; none when no effect is its currency's.
    const Engine::Node* CurrentEffect() const { return currentEffect.get(); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<bool> UpdateShipData();
    Engine::Task<> RunRefresh(std::shared_ptr<SceneIAPData> data);
    void SetShipResponeData(IAPShipRespone answer);
    void RefreshUI(std::shared_ptr<SceneIAPData> data);
    void RefreshToggles();
    void UpdateCurrency();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::UiImage, currencyIcon);
    VELKAR_BIND(Engine::Node, currencyEffects);
    VELKAR_BIND(Engine::Label, currencyAmount);
    VELKAR_BIND(Engine::Button, currencyPlus);
    VELKAR_BIND(Engine::Node, shipToggles);
    VELKAR_BIND(Engine::Node, shipPanels);

    std::vector<std::shared_ptr<ToggleShip>> toggleShipList;
    std::vector<std::shared_ptr<BasePanelShip>> panelShipList;
    std::optional<IAPShipRespone> shipRespone;
    MerchantShipType currentShip = MerchantShipType::Unknow;
    bool isRefreshing = false;
    int defaultRefreshes = 0;
    // The first tab is being shown after a second answer without the default one.
    bool showingFirstTab = false;
    EventSubscription itemChanges;
    std::shared_ptr<Engine::Node> currentEffect;
};

}  // namespace Velkar
