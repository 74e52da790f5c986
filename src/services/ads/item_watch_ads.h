// The free-ad rewards: one row per configured reward with the ads watched so far, and the popup
// that lists them under the rewarded-ad offer. A row's button shows an ad while the row needs
// more and claims it once it is full.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "records/core/record_types.h"
#include "screens/manager/controller.h"
#include "services/ads/free_ad_rewards.h"

namespace Velkar {

class AllItemView;
struct FreeAdRewardConfig;
struct FreeAdRewardProgress;

// How a row looks for its progress.
struct WatchAdsRowState {
    std::string progressText;
    float fraction = 0;
    bool interactable = true;
    bool highlight = true;
    std::string buttonKey;
};
// A claimed row keeps a "Collect" button that cannot be pressed; a full row that is not claimed
// yet (a claim that failed) claims on its button, so the reward is not lost; any other row
// shows another ad.
WatchAdsRowState WatchAdsRowOf(const FreeAdRewardProgress& progress,
                               const FreeAdRewardConfig& config);

// One row of the free-ad reward list.
class ItemWatchAds : public Engine::Component {
public:
    VELKAR_CLONE(ItemWatchAds)

    std::function<void(ItemWatchAds&)> OnClickWatchAds;
    Ref<FreeAdRewardProgress> data;
    Ref<FreeAdRewardConfig> freeAdRewardConfig;

    void SetData(std::function<void(ItemWatchAds&)> onClick, Ref<FreeAdRewardProgress> progress,
                 Ref<FreeAdRewardConfig> config);
    void OnTapWatchAds();
    void UpdateStage() {}
    // The index-th piece of `text` split at "-".
    static std::string GetNameFromReward(std::string_view text, int index);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, rewardItemView);
    VELKAR_BIND(Engine::Label, txtContent);
    VELKAR_BIND(Engine::Label, txtProgress);
    VELKAR_BIND(Engine::Label, txtTextBtn);
    VELKAR_BIND(Engine::Bar, progress);
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Node, fxButton);
};

// Screen "s_popupwatchads": the reward of the rewarded-ad offer, then the free-ad rewards.
class PopupWatchAds : public FreeAdRewardRows<Controller> {
public:
    static constexpr std::string_view kScene = "s_popupwatchads";
    // Three rows of 200 with their gaps show before the list scrolls; fewer leave no bare band.
    static constexpr float kMostListHeight = 648;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    const std::vector<std::shared_ptr<ItemWatchAds>>& Rows() const { return rows; }

protected:
    void OnAwake() override;
    void RedrawRows() override { Refresh(); }

private:
    void Refresh();

    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, watchAdsButton);
    VELKAR_BIND(Engine::Node, inventoryItem);
    VELKAR_BIND(Engine::Label, remainCountText);
    VELKAR_BIND(Engine::Node, rowTemplate);
    VELKAR_BIND(Engine::Label, txtEmpty);
    VELKAR_BIND(Engine::ScrollView, rewardList);

    std::vector<std::shared_ptr<ItemWatchAds>> rows;
};

}  // namespace Velkar
