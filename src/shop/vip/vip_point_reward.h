// The ladder of VIP log-in point milestones: each pays a reward at its point threshold, and the
// milestones are claimed strictly in order, one per press.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/events/reward_row_state.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// Declares a state rule, a row component and the popup that holds the rows. The rule works out one
// milestone's button state from its config row, the claimed count and the collected points. A row
// is given such a state in Init along with a tap callback, so it does not need to know the popup's
// type. The popup's claim is a task and may therefore finish later than the press that began it.
struct VipPointRewardConfig;

namespace VipPointRules {
// The state of milestone `row` for the claimed count and the points collected.
TypeCompleteButton StateOf(const VipPointRewardConfig& row, int totalClaimed, int totalPointLogin);
}  // namespace VipPointRules

class VipPointRewardItem : public Engine::Component {
public:
    // The config row comes by reference and is only forward declared here, so code that reads its
    // fields must include the full record.
    VELKAR_CLONE(VipPointRewardItem)
    void Init(const VipPointRewardConfig& data, TypeCompleteButton typeButton,
              std::function<void()> onTapButton, int dayLogin);
    void ResetItem();
    void OnTapbutonClaim();
    TypeCompleteButton State() const { return state; }
    std::size_t RewardCellCount() const { return cells.size(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Button, btnClaim);
    VELKAR_BIND(Button, btnInprogress);
    VELKAR_BIND(Button, btnCompleted);
    VELKAR_BIND(Engine::Node, parentPrefab);
    VELKAR_BIND(Engine::Label, textBtnClaim);
    VELKAR_BIND(Engine::Label, txtTitleItem);
    VELKAR_BIND(Engine::Label, txtDayLogin);
    VELKAR_BIND(Engine::Label, txtRequirePoint);
    VELKAR_BIND(AllItemView, inventoryPrefab);
    VELKAR_BIND(Engine::Node, fxPrefab);
    VELKAR_BIND(Engine::Node, wrapItem);

    std::function<void()> onTapButton;
    // RewardCellCount reports this list's size, so the list has to match the reward cells the row
    // really holds.
    std::vector<std::shared_ptr<AllItemView>> cells;
    bool isStart = false;
    // Until something assigns it, a row reports InComplete through State.
    TypeCompleteButton state = TypeCompleteButton::InComplete;
};

class PopupVipPointReward : public Controller {
public:
    static constexpr std::string_view kScene = "s_VIP_point_reward";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    Engine::Task<> Claim();
    // Hands out the popup's own list and not a copy: don't keep the reference past the popup's
    // life or iterate it while the list is being rebuilt.
    const std::vector<std::shared_ptr<VipPointRewardItem>>& Rows() const { return listItems; }

protected:
    void OnAwake() override;

private:
    void RefreshList();
    void ShowTopBar();

    VELKAR_BIND(Button, btnBack);
    VELKAR_BIND(Engine::Node, parentDayPrefab);
    VELKAR_BIND(VipPointRewardItem, vipPointRewardItem);
    VELKAR_BIND(Engine::Label, txtPointLogin);

    std::vector<std::shared_ptr<VipPointRewardItem>> listItems;
};

}  // namespace Velkar
