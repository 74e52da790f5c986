// The campaign and tower progress offers: a free and a paid package per campaign area or tower
// floor, with a side bar of text markers. The advanced ship hosts them as tabs: the host fetches
// the group of its type and hands it to the panel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/scroll_view.h"
#include "shop/progress/milestone_views.h"
#include "shop/screen/ship_panels.h"

namespace Velkar {

struct UserProgressPackageResponse;

// A milestone row of a campaign or tower offer; a locked row's button stays locked.
class CampaignProgressMilestoneView : public ProgressMilestoneView {
public:
    VELKAR_CLONE(CampaignProgressMilestoneView)
    using CampaignProgressMilestoneViewData = ProgressMilestoneViewData;
    std::function<void(const std::string&)> OnBuySuccess;

protected:
    void OnInitButton(ShopButton& button, ProgressMilestoneViewData& data) override;
};

class TowerProgressMilestoneView : public CampaignProgressMilestoneView {
public:
    VELKAR_CLONE(TowerProgressMilestoneView)
    using TowerProgressMilestoneViewData = ProgressMilestoneViewData;
};

class CampaignProgressSideBar : public ProgressTextSideBar {
public:
    VELKAR_CLONE(CampaignProgressSideBar)
};

class TowerProgressSideBar : public ProgressTextSideBar {
public:
    VELKAR_CLONE(TowerProgressSideBar)
};

// The campaign panel ("area" milestones) or, with the tower's keys, the tower panel.
class PanelCampaignProgress : public Engine::Component {
public:
    VELKAR_CLONE(PanelCampaignProgress)
    std::function<void(const std::string&)> OnBuySuccess;

    void Init(Engine::Ref<UserProgressPackageResponse> data);
    int TargetRow() const { return targetRow; }
    const std::vector<std::shared_ptr<CampaignProgressMilestoneView>>& Rows() const {
        return milestonePool;
    }
    std::vector<std::string> Markers() const { return progressSideBar->ShownTexts(); }

protected:
    virtual std::string_view MilestoneKey() const { return "area"; }
    virtual std::string_view ProgressType() const;
    virtual std::string_view MarkerKey() const { return "STRING_COMPLETE_MAP"; }
    void OnEnable() override;

private:
    Engine::Task<> ScrollToTarget();

    VELKAR_BIND(CampaignProgressMilestoneView, milestoneViewPrefab);
    VELKAR_BIND(ProgressTextSideBar, progressSideBar);
    VELKAR_BIND(Engine::ScrollView, scrollRect);

    Engine::Ref<UserProgressPackageResponse> currentData;
    std::vector<std::shared_ptr<CampaignProgressMilestoneView>> milestonePool;
    std::shared_ptr<Engine::Node> currentTargetScroll;
    int targetRow = -1;
};

class PanelTowerProgress : public PanelCampaignProgress {
public:
    VELKAR_CLONE(PanelTowerProgress)

protected:
    std::string_view MilestoneKey() const override { return "floor"; }
    std::string_view ProgressType() const override;
    std::string_view MarkerKey() const override { return "STRING_COMPLETE_TOWER"; }
};

// The advanced ship's campaign or tower tab: fetches its group and shows it.
class PanelProgressTab : public BasePanelShop {
public:
    VELKAR_CLONE(PanelProgressTab)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;

protected:
    void OnAwake() override;

private:
    Engine::Task<> Load();

    VELKAR_BIND(PanelCampaignProgress, progressPanel);
};

}  // namespace Velkar
