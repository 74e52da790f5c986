// The offers tab of the shop: daily deals, hidden-gem deals and the player's trigger offers in
// bundle cells, each counting down to its reset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "records/shop/bundle_config.h"
#include "shop/screen/ship_panels.h"

namespace Velkar {

class BundleItem;

// One tab view of the offers panel.
struct IapViewConfig {
    ShopType Index = ShopType::DailyDeal;
    std::shared_ptr<Engine::Node> MainPanel;
    std::shared_ptr<Engine::Node> BundleItemPrefab;
    std::shared_ptr<Engine::Label> TextRefreshTime;
    std::shared_ptr<Engine::Node> RedDot;
    std::vector<std::shared_ptr<BundleItem>> ListBundleItems;
};

class PanelSpecialOffer : public Engine::Component {
public:
    VELKAR_CLONE(PanelSpecialOffer)

    void OnTabActive(ShopType index, bool isOn);
    void ChangeToggleOn(ShopType index);
    void ResetView();
    void OnPurchaseIapSuccess();

    ShopType TabIndex() const { return tabIndex; }
    const IapViewConfig& View(ShopType index) const;
    // The reset text of a time left: hours under a day, else days too.
    static std::string ResetTime(std::int64_t leftMs);

protected:
    void OnAwake() override;

private:
    IapViewConfig& ViewOf(ShopType index);
    void FillView(ShopType index);
    void RefreshResetText();
    void RefreshBadges();
    Engine::Task<> Countdown();

    VELKAR_BIND(Engine::Tabs, listToggle);
    VELKAR_BIND(Engine::Node, offerRedDot);
    VELKAR_BIND(Engine::Node, emptyOffers);

    IapViewConfig dailyDealViewConfig;
    IapViewConfig hiddenGemViewConfig;
    IapViewConfig specialOfferViewConfig;
    ShopType tabIndex = ShopType::Unknown;
    bool counting = false;
};

// The shop tab that shows the offers panel on its own inner tab.
class PanelSpecialOfferTab : public BasePanelShop {
public:
    VELKAR_CLONE(PanelSpecialOfferTab)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    PanelSpecialOffer& Offers() const { return *specialOffer->Get<PanelSpecialOffer>(); }

private:
    VELKAR_BIND(Engine::Node, specialOffer);
};

}  // namespace Velkar
