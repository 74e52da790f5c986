// The spend gift's screen: the payment points, a progress segment and a card per milestone, and
// the time left.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// The segment of milestone i on the points track.
class ConsumptionMilestoneProgress : public Engine::Component {
public:
    VELKAR_CLONE(ConsumptionMilestoneProgress)
    void Fill(int index);

private:
    VELKAR_BIND(Engine::Label, txtMilestone);
    VELKAR_BIND(Engine::Node, baseBar);
    // Visible only once the points have passed this milestone, and never on the last segment.
    VELKAR_BIND(Engine::Node, fill);
    // Lit as soon as the points equal the milestone.
    VELKAR_BIND(Engine::Node, node);
};

// The card of milestone i: its rewards and its claim.
class ConsumptionMilestoneItem : public Engine::Component {
public:
    VELKAR_CLONE(ConsumptionMilestoneItem)
    void Fill(int index);
    // Claims and redraws the card; a call made while another is running returns at once.
    Engine::Task<> Collect();
    int Index() const { return index; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtMilestone);
    // Hidden on awake; it serves only as the pattern for rewardCells.
    VELKAR_BIND(AllItemView, rewardTemplate);
    VELKAR_BIND(Engine::Node, belowMilestone);
    VELKAR_BIND(Engine::Node, btnClaimed);
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Node, highlight);

    // Kept between calls of Fill, which updates this list for the new rewards.
    std::vector<std::shared_ptr<AllItemView>> rewardCells;
    // Set by Fill and read by Collect, so a card must be filled before its tap means the right
    // milestone.
    int index = 0;
    bool isClaim = false;
    // True while a claim is under way, its popup included.
    bool collecting = false;
};

// Owns the segments and cards, which match by position: both lists are filled with the same count
// and index.
class ConsumptionScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_consumption";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    // Redraws everything from the current data and can be called repeatedly.
    void ShowMilestones();
    const std::vector<std::shared_ptr<ConsumptionMilestoneItem>>& Cards() const { return cards; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Label, txtPoints);
    VELKAR_BIND(Engine::Label, txtEndIn);
    VELKAR_BIND(Engine::Node, bgEndIn);
    VELKAR_BIND(ConsumptionMilestoneProgress, segmentTemplate);
    VELKAR_BIND(ConsumptionMilestoneItem, cardTemplate);
    VELKAR_BIND(Engine::Node, txtEmpty);

    std::vector<std::shared_ptr<ConsumptionMilestoneProgress>> segments;
    std::vector<std::shared_ptr<ConsumptionMilestoneItem>> cards;
    // Zero when there is no data or no end, and the label then reads as unlimited.
    std::int64_t eventEndTime = 0;
};

}  // namespace Velkar
