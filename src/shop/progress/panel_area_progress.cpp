/*
 * Turns a group of packages into milestone rows, a scroll target and side bar markers, for
 * campaign areas or tower floors. The tab's Show starts Load, which fetches the group and hands it
 * to the panel's Init; Init remembers the row to scroll to, and OnEnable scrolls there. A purchase
 * travels the other way, from the row's button through the row's and the panel's OnBuySuccess to
 * the tab, which refreshes the current shop.
 */
#include "shop/progress/panel_area_progress.h"

#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "records/shop/store_wire.h"
#include "screens/overlay/overlay_message_box.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "shop/screen/scene_iap.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {
namespace {

constexpr double kScrollSeconds = 1.0;

}  // namespace

void CampaignProgressMilestoneView::OnInitButton(ShopButton& button, ProgressMilestoneViewData&) {
    // The button stores this callback, so it holds the row weakly rather than letting the row's
    // own button keep it alive.
    std::weak_ptr<CampaignProgressMilestoneView> weak = Self<CampaignProgressMilestoneView>();
    button.OnIAPPurchaseSuccess = [weak](const std::string& packageId) {
        if (auto self = weak.lock(); self && self->OnBuySuccess) self->OnBuySuccess(packageId);
    };
}

std::string_view PanelCampaignProgress::ProgressType() const {
    return IapPlayerProgressType::PLAYER_AREA_PROGRESS;
}

std::string_view PanelTowerProgress::ProgressType() const {
    return IapPlayerProgressType::PLAYER_TOWER_PROGRESS;
}

void PanelCampaignProgress::Init(Engine::Ref<UserProgressPackageResponse> data) {
    currentData = std::move(data);
    milestoneViewPrefab->GetNode()->SetTemplate(true);
    // A null group gives no rows, so the target becomes -1 and the bar's total 0. Passing false
    // keeps the order of first occurrence: milestones 3, 1, 2 stay 3, 1, 2.
    const auto rows = currentData ? MilestoneRules::Rows(*currentData, MilestoneKey(), false)
                                  : std::vector<MilestoneRules::Row>{};
    currentTargetScroll.reset();
    const std::string type(ProgressType());
    std::weak_ptr<PanelCampaignProgress> weak = Self<PanelCampaignProgress>();
    ContainerUtilities::UpdateContainer<CampaignProgressMilestoneView, MilestoneRules::Row>(
        milestonePool, milestoneViewPrefab.Ptr(), *milestoneViewPrefab->GetNode()->Parent(), rows,
        [weak, type](CampaignProgressMilestoneView& view, const MilestoneRules::Row& row) {
            auto data = std::make_shared<ProgressMilestoneView::ProgressMilestoneViewData>();
            data->free = row.free;
            data->premium = row.premium;
            // The type is marked as changed before the purchase is passed on, because the panel's
            // callback leads to a shop refresh. The type is captured by value, so the mark is set
            // even when the panel is gone.
            view.OnBuySuccess = [weak, type](const std::string& packageId) {
                if (auto* progress = IAPProgressPlayerManager::TryInstance())
                    progress->SetChangeProgressData(type);
                if (auto self = weak.lock(); self && self->OnBuySuccess)
                    self->OnBuySuccess(packageId);
            };
            view.Init(data);
        });
    targetRow = MilestoneRules::ScrollTarget(rows);
    // Indexing the pool with a row number relies on the pool holding the views in the same order
    // as rows.
    if (targetRow >= 0)
        currentTargetScroll = milestonePool[targetRow]->GetNode()->Self<Engine::Node>();
    ProgressTextSideBar::TextSideBarData side;
    side.current = MilestoneRules::Reached(rows);
    side.total = static_cast<int>(rows.size());
    side.textKey = std::string(MarkerKey());
    for (const auto& row : rows) side.milestones.push_back(row.milestone);
    progressSideBar->Init(side);
    progressSideBar->GetNode()->SetAsLastSibling();
}

// Init starts no scroll itself, so new data on a panel that is already enabled leaves the scroll
// position to the player.
void PanelCampaignProgress::OnEnable() {
    if (currentTargetScroll) StartRoutine(ScrollToTarget());
}

Engine::Task<> PanelCampaignProgress::ScrollToTarget() {
    co_await Engine::NextFrame();
    // Checked again because an Init during the awaited frame may have cleared the target.
    if (!currentTargetScroll) co_return;
    if (auto rect = currentTargetScroll->Get<Engine::RectTransform>())
        ScrollRectUtil::ScrollToYPos(*scrollRect, *rect, static_cast<float>(kScrollSeconds));
}

void PanelProgressTab::OnAwake() {
    BasePanelShop::OnAwake();
    progressPanel->OnBuySuccess = [](const std::string&) {
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
    };
}

void PanelProgressTab::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    BasePanelShop::Show(std::move(tab));
    StartRoutine(Load());
}

Engine::Task<> PanelProgressTab::Load() {
    auto* progress = IAPProgressPlayerManager::TryInstance();
    if (!progress) co_return;
    // The enumerator's name is the request key, so renaming the enumerator changes what is asked
    // for.
    const std::string type = std::string(Engine::EnumName(shopType));
    const void* key = this;
    OverlayMessageBox::Instance().ShowLoadingPopupWithTextLoading(key);
    Engine::Ref<IapUserPackageProgressResponse> group;
    // The popup has to come down on both ways out, so a failed fetch hides it with the same key
    // before the error goes on.
    try {
        group = co_await progress->GetProgressData(type);
    } catch (...) {
        OverlayMessageBox::Instance().HideLoadingPopup(key);
        throw;
    }
    OverlayMessageBox::Instance().HideLoadingPopup(key);
    if (group) progressPanel->Init(group->packageData);
}

}  // namespace Velkar
