// The fast rewards: a block of idle loot at once, a few times a day; the first uses may be free,
// later ones cost gems or a few rewarded ads.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupFastRewards : public Controller {
public:
    static constexpr std::string_view kScene = "s_fastRewards";
    static constexpr std::string_view kCostItem = "HG";
    // The description's figure: minutes of idle loot one use grants.
    static constexpr int kDescriptionMinutes = 120;
    static constexpr int kAdsPerOpening = 2;
    static constexpr double kTapIntervalMs = 1000;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    void UpdateUi();
    void DisableAds(bool isDisable);
    void ListenerBtnUse();
    void ListenerBtnAds();
    Engine::Task<> ClaimFastReward();

    int ValueCost() const { return valueCost; }
    int MaxFastReward() const { return maxFastReward; }

protected:
    void OnAwake() override;

private:
    int UsesMade() const;
    void OnClose();

    VELKAR_BIND(Label, txtDes);
    VELKAR_BIND(Label, txtRemain);
    VELKAR_BIND(Label, txtReset);
    VELKAR_BIND(Label, txtCost);
    VELKAR_BIND(UiImage, resourceIcon);
    VELKAR_BIND(Label, txtBtnAdsLabel);
    VELKAR_BIND(Label, txtAdsRemain);
    VELKAR_BIND(Button, btnUse);
    VELKAR_BIND(Button, btnAds);
    VELKAR_BIND(Button, btnCoolDown);
    VELKAR_BIND(Button, btnCancel);
    VELKAR_BIND(Button, btnClose);

    int maxFastReward = 0;
    int valueCost = 0;
    int availableAds = kAdsPerOpening;
    bool enableAdsGodSpeed = false;
    bool isWatchAds = false;
    double lastTimeClick = -1e9;
};

}  // namespace Velkar
