// The hero journey: a one-time pass sold in the shop. Every player sees its steps, each with a
// campaign or tower requirement and a reward; once the pass is bought, each step whose
// requirement is met can be claimed once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "shop/screen/ship_panels.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct HeroJourneyData;
struct JourneyConfig;
struct JourneyData;
struct MerchantShipTabPackageResponse;
struct User;

namespace HeroJourneyRules {
// The progress and the target of a step: areas passed or tower floors cleared.
std::pair<int, int> Progress(const JourneyConfig& config, int nextAreaStage, const User& save);
// Whether the pass is bought and some configured step is reached and unclaimed.
bool HaveReddot(const User& save, int nextAreaStage);
}  // namespace HeroJourneyRules

class JourneyItem : public Engine::Component {
public:
    VELKAR_CLONE(JourneyItem)
    std::function<void(JourneyItem&, Engine::Ref<JourneyData>)> OnClickClaim;

    void SetData(Engine::Ref<JourneyConfig> config, Engine::Ref<JourneyData> data);
    void UpdateUI();
    bool NeedClaim() const { return needClaim; }
    Engine::RectTransform* Rect() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, rewardPrefab);
    VELKAR_BIND(Engine::Node, containerRewards);
    VELKAR_BIND(Engine::Label, txtContent);
    VELKAR_BIND(Engine::Label, txtRequire);
    VELKAR_BIND(Button, btnClaim);
    VELKAR_BIND(Engine::Node, objClaimed);
    VELKAR_BIND(Engine::Node, claimReddot);
    // Stands where the claim was once the step's reward is taken.
    VELKAR_BIND(Engine::Node, claimedPlate);

    Engine::Ref<JourneyData> data;
    Engine::Ref<JourneyConfig> config;
    std::vector<std::shared_ptr<AllItemView>> pool;
    bool needClaim = false;
};

class PanelHerojourney : public BasePanelShop {
public:
    VELKAR_CLONE(PanelHerojourney)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    Engine::Task<> OnClickClaim(std::shared_ptr<JourneyItem> item, Engine::Ref<JourneyData> data);
    Engine::Task<> OnTabBuy();
    // The sum of one item over the rewards of every configured step.
    static float AllItemCanEarn(const std::string& itemId);
    const std::vector<std::shared_ptr<JourneyItem>>& Steps() const { return journeyPool; }

protected:
    void OnAwake() override;

private:
    void UpdateUI();
    std::string PassId() const;

    VELKAR_BIND(Engine::ScrollView, viewSrollRect);
    VELKAR_BIND(JourneyItem, journeyPrefab);
    VELKAR_BIND(Engine::Node, journeysContainer);
    VELKAR_BIND(Engine::Node, panelPurchase);
    VELKAR_BIND(Button, btnBuy);
    VELKAR_BIND(Engine::Label, txtBuy);

    std::vector<std::shared_ptr<JourneyItem>> journeyPool;
    Engine::Ref<MerchantShipTabPackageResponse> packageData;
};

}  // namespace Velkar
