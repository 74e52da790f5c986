// The free rewards: videos watched pay configured rewards, counted by the server and reset at a
// time shown as a countdown.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "services/ads/free_ad_rewards.h"
#include "services/ads/item_watch_ads.h"

namespace Velkar {

struct FreeAdRewardProgress;

// One row per configured entry of the save's free-ad progress; the ad that fills a row claims it.
class PanelFreeReward : public FreeAdRewardRows<Engine::Component> {
public:
    void UpdateUI();
    void Refresh();
    const std::vector<std::shared_ptr<ItemWatchAds>>& Rows() const { return itemAdsPool; }

    float offsetResetBackground = 30;

protected:
    void OnEnable() override;
    void RedrawRows() override { UpdateUI(); }

private:
    Engine::Task<> Countdown();

    VELKAR_BIND(ItemWatchAds, rowTemplate);
    VELKAR_BIND(Engine::Node, watchAdsContainer);
    VELKAR_BIND(Engine::Label, txtResetIn);
    VELKAR_BIND(Engine::Node, img_reset_banner);
    VELKAR_BIND(Engine::UiImage, img_banner);
    VELKAR_BIND(Engine::Node, txtEmpty);

    std::vector<std::shared_ptr<ItemWatchAds>> itemAdsPool;
};

class FreeRewardScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_Free_Reward";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    // Opens a screen as a view, shown at once, and waits until it is loaded.
    static Engine::Task<> OpenScene(std::string sceneName, bool fullScene,
                                    std::shared_ptr<Data> data);
    PanelFreeReward& Panel() { return *freeReward; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(PanelFreeReward, freeReward);
    VELKAR_BIND(Engine::Button, btnBack);
};

}  // namespace Velkar
