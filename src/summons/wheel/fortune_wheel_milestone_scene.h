// The fortune wheel's milestones of points, each with a free and a premium reward row, on the
// shared milestone track, and the button that offers the premium pass.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "events/pass/milestone_pass_panel.h"
#include "screens/manager/controller.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

class FortuneWheelMilestoneScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_fortuneWheelMilestone";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void RefreshUI();
    Engine::Task<> OnClickRewardItem(int id, bool isPremium);
    Engine::Task<> OnClickGetPremiumPass();

    // For checks.
    bool PremiumOffered() const { return getPremiumPassButton->IsInteractable(); }
    MilestonePassPanel& Panel() const { return *milestonePassPanel; }

protected:
    void OnAwake() override;

private:
    void SetMilestonePanelView();

    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(MilestonePassPanel, milestonePassPanel);
    VELKAR_BIND(Engine::Button, getPremiumPassButton);
    VELKAR_BIND(Engine::Button, backButton);
};

}  // namespace Velkar
