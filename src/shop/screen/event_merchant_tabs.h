// The shop tabs of timed events: one highlighted package on top and the rest below, with an end
// countdown that closes the event's own screens when the event ends; the hero-trial variant with
// its step bar and banner; and a second layout that lists offers with their own end dates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "shop/bundles/bundle_cells.h"
#include "shop/screen/ship_panels.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

enum class EventOfferShopType {
    TokensHunterShop = 0,
    CollectHeroesShop = 1,
    DeepBottomExplorer = 2,
    NewcomerGiftPack = 3,
    HeroTrial = 4,
    FortuneWheel = 5,
    MysticalTreasure = 6,
    ImmortalIsland = 7,
};

namespace EventTabRules {
// Days left to an end, a part of a day counting as a whole one.
int DaysLeft(std::int64_t endMs, std::int64_t nowMs);
// The hero-trial bar: the step number after "_" of the last special package, minus one, over
// five; none when no special package names a step.
std::optional<float> HeroTrialFill(const MerchantShipTabResponse& tab);
}  // namespace EventTabRules

class PanelVisitingMerchantTab : public BasePanelShop {
public:
    VELKAR_CLONE(PanelVisitingMerchantTab)
    EventOfferShopType eventOfferShopType = EventOfferShopType::TokensHunterShop;
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    void OnEndEvent();
    const std::vector<std::shared_ptr<BundleView>>& TopCells() const { return specialBundlePool; }
    const std::vector<std::shared_ptr<BundleView>>& Cells() const { return bundleViewPool; }

protected:
    void OnAwake() override;

private:
    void Init();

    VELKAR_BIND(Engine::Label, eventEndInText);
    VELKAR_BIND(BundleView, specialBundleView);
    VELKAR_BIND(BundleView, bundleView);

    std::vector<std::shared_ptr<BundleView>> specialBundlePool;
    std::vector<std::shared_ptr<BundleView>> bundleViewPool;
};

class PannelHeroTrialShop : public PanelVisitingMerchantTab {
public:
    VELKAR_CLONE(PannelHeroTrialShop)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    float NumberProgress() const { return numberProgress; }

private:
    VELKAR_BIND(Engine::UiImage, imgProgress);
    VELKAR_BIND(Engine::UiImage, imgBanner);
    float numberProgress = 0;
};

class BundleViewV2 : public Engine::Component {
public:
    VELKAR_CLONE(BundleViewV2)
    void InitView(Engine::Ref<MerchantOfferResponse> offer);
    Engine::Task<> OnClickBundle();

protected:
    void OnAwake() override;

private:
    // The steps of binding a cell to its offer, in the order they run.
    void SetDefaultBundleState();
    void SetBundlePurchaseLimit();
    void SetBundleReward();
    void SetBundlePrice();
    void SetEndInText();
    void SetBundleSale();
    // Whole days left until the offer's end, a started day counting as one.
    int GetTimeLeft() const;
    static bool IsMaxPurchaseLimit(int left);

    VELKAR_BIND(Engine::UiImage, bundleBackground);
    VELKAR_BIND(Engine::Label, bundleNameText);
    VELKAR_BIND(Engine::Label, saleText);
    VELKAR_BIND(Engine::Label, endInText);
    VELKAR_BIND(Engine::Label, limitText);
    VELKAR_BIND(Engine::Label, priceText);
    VELKAR_BIND(AllItemView, reward);
    VELKAR_BIND(Velkar::Button, buyButton);
    VELKAR_BIND(Engine::Node, soldOut);
    VELKAR_BIND(Engine::Node, saleTag);

    std::vector<std::shared_ptr<AllItemView>> rewardPool;
    Engine::Ref<IAPConfig> config;
    Engine::Ref<MerchantOfferResponse> merchantOfferResponse;
};

class PanelVisitingMerchantTabV2 : public BasePanelShop {
public:
    VELKAR_CLONE(PanelVisitingMerchantTabV2)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    const std::vector<std::shared_ptr<BundleViewV2>>& Cells() const { return bundleViewPool; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(BundleViewV2, bundleView);
    std::vector<std::shared_ptr<BundleViewV2>> bundleViewPool;
};

}  // namespace Velkar
