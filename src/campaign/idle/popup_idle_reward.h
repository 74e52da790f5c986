// The idle-loot popup: what the idle battle has earned so far, the earning rates of the stage,
// the idle time against its VIP maximum, and the claim, once or doubled after an ad.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/texts/end_countdown.h"

namespace Velkar {

class AllItemView;

class PopupIdleReward : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_idleReward";
    // Without an answer the loot is asked for again after this long.
    static constexpr std::int64_t kRetryMs = 10'000;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

    // The popup's own short amounts.
    static std::string ForMatMoney(double number);

    void OnCollectReward();
    void OnCollectLater();
    void Onx2RewardClick();

    int MultiReward() const { return multiReward; }
    const std::vector<Item>& CurrentIdleReward() const { return currentIdleReward; }

protected:
    void OnAwake() override;
    void Update() override;

private:
    Engine::Task<> RefreshData(std::string ss);
    Engine::Task<> Claim();
    Engine::Task<bool> SyncClaim(int multiple);
    void ShowRates();
    void FillCells();
    void ShowEndsIn(std::int64_t endTime);

    VELKAR_BIND(Label, txtGold);
    VELKAR_BIND(Label, txtExp);
    VELKAR_BIND(Label, txtPower);
    VELKAR_BIND(UiImage, iconGold);
    VELKAR_BIND(UiImage, iconExp);
    VELKAR_BIND(UiImage, iconPower);
    VELKAR_BIND(Label, txtCoolDown);
    VELKAR_BIND(Label, txtMaxIdle);
    VELKAR_BIND(Engine::Node, panelEndsIn);
    VELKAR_BIND(Label, txtEndsIn);
    VELKAR_BIND(Engine::Node, rewardPanel);
    VELKAR_BIND(Engine::Node, itemPrefab);
    VELKAR_BIND(Label, txtEmpty);
    VELKAR_BIND(Button, btnCollect);
    VELKAR_BIND(Button, btnCollectLater);
    VELKAR_BIND(Button, btnX2);
    VELKAR_BIND(Button, btnClose);

    int multiReward = 1;
    std::int64_t end_event_time = 0;
    EndCountdown endsIn;
    std::vector<Item> currentIdleReward;
    std::string currentSessionRefreshView;
    bool refreshing = false;
    bool enableAdsx2 = false;
    bool claiming = false;
    int passes = 0;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    std::vector<AllItemView*> itemPool;
};

}  // namespace Velkar
