// The arena reward popup "s_popupRewardItemsConfirm": the player's rank, the daily and season
// rewards of that rank and the time left in the season. It follows every reload of the arena
// data while it is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/save_records.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// One reward line: a title and the item cell, marked with the season multiplier above 1.
class RewardItemPanel : public Engine::Component {
public:
    VELKAR_CLONE(RewardItemPanel)
    void Init(const RewardsItemData& data);

private:
    VELKAR_BIND(Engine::Label, txt_reward);
    VELKAR_BIND(AllItemView, rewardItem);
};

class PopupRewardsItemConfirm : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_popupRewardItemsConfirm";

    class PopupRewardsItemConfirmData : public Data {
    public:
        std::vector<Ref<RewardsItemData>> rewardsItem;
        int rank = 0;
        std::int64_t endTime = 0;
        // From the cached arena data: the rank, its daily and season rewards, the season end.
        static std::shared_ptr<PopupRewardsItemConfirmData> CreateFromSave();
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnEvent(const EventBase& eventBase) override;
    std::string RegisterName() const override { return "PopupRewardsItemConfirm"; }

    const std::string& RankText() const { return txt_rank->Text(); }
    const std::string& EndTimeText() const { return txt_end_time->Text(); }
    bool CountdownShown() const;
    int LineCount() const;

protected:
    void OnAwake() override;
    void OnHidden() override;
    void OnObjectDestroyed() override;

private:
    void Draw(int rank, const std::vector<Ref<RewardsItemData>>& lines, std::int64_t endTime);
    Engine::Task<> Countdown(std::int64_t endTime);

    VELKAR_BIND(Engine::Node, rewardItem_prefab);
    VELKAR_BIND(Engine::Button, btn_confirm);
    VELKAR_BIND(Engine::Label, txt_end_time);
    VELKAR_BIND(Engine::Label, txt_rank);
    VELKAR_BIND(Engine::Node, panel_dailyTime);
    std::vector<std::shared_ptr<RewardItemPanel>> pool;
    std::vector<Ref<RewardsItemData>> lines;
    std::int64_t _endTime = 0;
    bool registered = false;
};

using PopupRewardsItemConfirmData = PopupRewardsItemConfirm::PopupRewardsItemConfirmData;

}  // namespace Velkar
