/*
 * Fills a milestone track from a model its owner supplies. SetDataView checks and stores the
 * model, then fills one pooled row per milestone id, and each row fills its free and premium cells
 * through InitElement. ViewData turns the model and one milestone into what a row shows, and
 * MarksOf turns that into lock, dot and check marks. Taps travel back from a cell through its row
 * to the owner's handler, carrying the milestone id and which of the two rows was hit.
 */
#include "events/pass/milestone_pass_panel.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "events/pass/battle_pass_progress_side_bar.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

// ---- Row ----

MilestonePassItemView::CellMarks MilestonePassItemView::MarksOf(const MilestoneItemViewData& data,
                                                                bool isPremium) {
    // An unreached milestone locks both cells. A reached one puts the dot on the free cell, while
    // the premium cell gets the dot with premium and the lock without it.
    CellMarks marks;
    if (data.canClaim) {
        marks.lock = isPremium && !data.isUnlockPremium;
        marks.reddot = !isPremium || data.isUnlockPremium;
    } else {
        marks.lock = true;
    }
    // Claimed overrides everything decided above and leaves the check mark alone.
    if (isPremium ? data.isPremiumClaimed : data.isClaimed) marks = {false, false, true};
    return marks;
}

void MilestonePassItemView::OnAwake() {
    itemPrefab->GetNode()->SetActive(false);
    // Both views share one cell prefab but keep their own container and pool. OnInit dereferences
    // these containers, so this has to run before it.
    freeView.itemPrefab = premiumView.itemPrefab = itemPrefab.Ptr();
    freeView.itemContainer = freeItemContainer.Ptr();
    premiumView.itemContainer = premiumItemContainer.Ptr();
}

void MilestonePassItemView::OnInit(const MilestoneItemViewData& viewData, OnClickItem onClick) {
    currentData = viewData;
    onClickItem = std::move(onClick);
    InitElement(freeView, currentData, false, currentData.showEffect);
    InitElement(premiumView, currentData, true, currentData.showEffectPremium);
    // The background follows the points alone; claiming does not change it.
    activeBg->SetActive(currentData.canClaim);
    deactiveBg->SetActive(!currentData.canClaim);
}

void MilestonePassItemView::InitElement(MilestonePassElementView& progressView,
                                        const MilestoneItemViewData& viewData, bool isPremium,
                                        bool showEffect) {
    const std::vector<Item>& rewards = isPremium ? viewData.premiumRewards : viewData.freeRewards;
    const CellMarks marks = MarksOf(viewData, isPremium);
    // The cells belong to this row's pools, so a strong reference in their tap callbacks would let
    // row and cells keep each other alive.
    std::weak_ptr<MilestonePassItemView> weak = Self<MilestonePassItemView>();
    const int index = viewData.index;
    try {
        ContainerUtilities::UpdateContainer<AllItemView, Item>(
            progressView.itemPool, progressView.itemPrefab, *progressView.itemContainer, rewards,
            [&](AllItemView& cell, const Item& item) {
                // The id and the row kind are captured by value for this fill, but the handler is
                // looked up at tap time, so a tap uses the row's current one.
                cell.Init(item.itemId, item.number, [weak, index, isPremium] {
                    auto self = weak.lock();
                    if (self && !self->IsDestroyed() && self->onClickItem)
                        self->onClickItem(index, isPremium);
                });
                // Pooled cells can carry marks from an earlier fill, so each mark is set even when
                // it is false.
                cell.LightRotate(showEffect);
                cell.Lock(marks.lock);
                cell.Reddot(marks.reddot);
                cell.Check(marks.check);
            });
    } catch (const std::exception& error) {
        // A row that cannot be filled stays as far as it got; the rest of the panel goes on.
        Engine::LogError(Engine::LogChannel::General, "milestone {} {} row: {}", index,
                         isPremium ? "premium" : "free", error.what());
    }
}

// ---- Panel ----

void MilestonePassPanel::OnAwake() {
    milestoneViewPrefab->GetNode()->SetActive(false);
}

void MilestonePassPanel::OnClickItemReward(MilestonePassItemView::OnClickItem action) {
    onClickRewardItem = std::move(action);
}

MilestonePassItemView::MilestoneItemViewData MilestonePassPanel::ViewData(
    const MilestonePassPanelModel& model, const BaseMilestoneConfig& config) {
    const auto& claimed = model.listMilestoneClaimed;
    const bool isClaimed = std::find(claimed.begin(), claimed.end(), config.id) != claimed.end();
    MilestonePassItemView::MilestoneItemViewData data;
    // Reaching the exact score is enough: 100 points can claim a milestone of 100.
    data.canClaim = model.currentMilestone >= config.milestone;
    data.claimedAny = !claimed.empty();
    data.freeRewards = config.freeRewards;
    data.premiumRewards = config.premiumRewards;
    data.showEffect = config.showEffect;
    data.showEffectPremium = config.showEffectPremium;
    data.index = config.id;
    data.isClaimed = isClaimed;
    // One claimed list serves both rows: the premium row shows claimed only with premium.
    data.isPremiumClaimed = model.isPremium && isClaimed;
    data.isUnlockPremium = model.isPremium;
    return data;
}

MilestonePassItemView::MilestoneItemViewData MilestonePassPanel::ExportBattlePassShopItemViewData(
    int id) const {
    return ViewData(model, milestoneConfigRef.At(id));
}

std::vector<int> MilestonePassPanel::GetMilestoneList() const {
    std::vector<int> points;
    for (const auto& [id, config] : milestoneConfigRef) points.push_back(config.milestone);
    return points;
}

void MilestonePassPanel::SetDataView(MilestonePassPanelModel newModel) {
    Engine::OrderedMap<int, BaseMilestoneConfig> byId;
    std::vector<int> ids;
    for (const auto& config : newModel.milestoneConfigs) {
        // A repeated id is refused before any member changes, so the exception leaves the previous
        // model and rows in place.
        if (byId.Contains(config.id))
            throw std::invalid_argument("milestone id " + std::to_string(config.id) +
                                        " is given twice");
        byId.Set(config.id, config);
        ids.push_back(config.id);
    }
    // The model and the map must both be replaced before the rows are filled, because the filler
    // reads them through ExportBattlePassShopItemViewData.
    model = std::move(newModel);
    milestoneConfigRef = std::move(byId);
    const auto click = onClickRewardItem;
    ContainerUtilities::UpdateContainer<MilestonePassItemView, int>(
        milestonePool, milestoneViewPrefab.Ptr(), *milestoneViewPrefab->GetNode()->Parent(), ids,
        [this, &click](MilestonePassItemView& row, const int& id) {
            row.OnInit(ExportBattlePassShopItemViewData(id), click);
        });
    // The side bar expects at least one score, so without milestones it is hidden and not filled.
    if (ids.empty()) {
        progressSideBar->GetNode()->SetActive(false);
        return;
    }
    progressSideBar->GetNode()->SetActive(true);
    // The bar pairs scores with ids by position, so milestoneConfigRef has to iterate in the same
    // order as ids for a marker to show the right claim state.
    progressSideBar->OnInit(
        {model.currentMilestone, GetMilestoneList(), model.listMilestoneClaimed, ids});
    progressSideBar->GetNode()->SetAsLastSibling();
}

}  // namespace Velkar
