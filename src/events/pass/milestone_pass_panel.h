// The milestone track that several events share: one row per milestone with its free and
// premium reward cells, and the progress side bar. It only shows what its owner hands it and
// reports which cell was tapped; the owner decides between a claim and a tooltip.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/values/ordered_map.h"
#include "events/pass/battle_pass_progress_side_bar.h"
#include "records/core/items.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// One milestone as the panel sees it.
struct BaseMilestoneConfig {
    int id = 0;
    // Points needed to reach it.
    int milestone = 0;
    std::vector<Item> freeRewards;
    std::vector<Item> premiumRewards;
    // A rotating light behind the free, and behind the premium, cells.
    bool showEffect = false;
    bool showEffectPremium = false;

    // From a milestone row that carries all six fields under these names (the fortune wheel's).
    template <class Row>
    static BaseMilestoneConfig FromMilestoneRow(const Row& row) {
        return {row.id,         row.milestone,        row.freeRewards, row.premiumRewards,
                row.showEffect, row.showEffectPremium};
    }
    // The wisdom event's milestones light both rows at ids 1, 5, 10, 15 ...
    static bool WisdomLight(int id) { return id == 1 || (id != 0 && id % 5 == 0); }
    template <class Record>
    static BaseMilestoneConfig FromWisdomMilestone(const Record& record) {
        const bool light = WisdomLight(record.id);
        return {record.id, record.milestone, record.freeRewards, record.premiumRewards, light,
                light};
    }
};

// What an owner hands the panel.
struct MilestonePassPanelModel {
    std::vector<BaseMilestoneConfig> milestoneConfigs;
    // Ids of claimed milestones; one list serves both rows.
    std::vector<int> listMilestoneClaimed;
    bool isPremium = false;
    // The player's points (the whole part of the event's points currency).
    int currentMilestone = 0;

    // From records that carry `isClaimed` besides the milestone fields (the wisdom event's):
    // the claimed list is the claimed records' ids in record order.
    template <class Record>
    static MilestonePassPanelModel FromWisdomMilestones(const std::vector<Record>& records,
                                                        bool isPremium, int currentMilestone) {
        MilestonePassPanelModel model;
        model.isPremium = isPremium;
        model.currentMilestone = currentMilestone;
        for (const Record& record : records) {
            model.milestoneConfigs.push_back(BaseMilestoneConfig::FromWisdomMilestone(record));
            if (record.isClaimed) model.listMilestoneClaimed.push_back(record.id);
        }
        return model;
    }
};

// The reward cells of one row of a milestone (free or premium).
struct MilestonePassElementView {
    std::shared_ptr<AllItemView> itemPrefab;
    std::shared_ptr<Engine::Node> itemContainer;
    std::vector<std::shared_ptr<AllItemView>> itemPool;
};

// One milestone: the free row, the premium row and a background that lights once reached.
// The pass shops' reward rows are the same view.
class MilestonePassItemView : public Engine::Component {
public:
    VELKAR_CLONE(MilestonePassItemView)

    struct MilestoneItemViewData {
        bool isUnlockPremium = false;
        std::vector<Item> freeRewards;
        std::vector<Item> premiumRewards;
        bool isClaimed = false;
        bool isPremiumClaimed = false;
        bool showEffect = false;
        bool showEffectPremium = false;
        // The points reach the milestone.
        bool canClaim = false;
        // The milestone id.
        int index = 0;
        // Something of the model is claimed.
        bool claimedAny = false;
    };
    // The marks of one reward cell.
    struct CellMarks {
        bool lock = false;
        bool reddot = false;
        bool check = false;
    };
    static CellMarks MarksOf(const MilestoneItemViewData& data, bool isPremium);

    using OnClickItem = std::function<void(int id, bool isPremium)>;
    void OnInit(const MilestoneItemViewData& viewData, OnClickItem onClickItem);
    const MilestoneItemViewData& CurrentData() const { return currentData; }
    const std::vector<std::shared_ptr<AllItemView>>& Cells(bool isPremium) const {
        return (isPremium ? premiumView : freeView).itemPool;
    }

protected:
    void OnAwake() override;

private:
    void InitElement(MilestonePassElementView& progressView, const MilestoneItemViewData& viewData,
                     bool isPremium, bool showEffect);

    VELKAR_BIND(Engine::Node, freeItemContainer);
    VELKAR_BIND(Engine::Node, premiumItemContainer);
    VELKAR_BIND(Engine::Node, activeBg);
    VELKAR_BIND(Engine::Node, deactiveBg);
    VELKAR_BIND(AllItemView, itemPrefab);

    MilestonePassElementView freeView;
    MilestonePassElementView premiumView;
    MilestoneItemViewData currentData;
    OnClickItem onClickItem;
};

class MilestonePassPanel : public Engine::Component {
public:
    VELKAR_CLONE(MilestonePassPanel)

    // Set before SetDataView: the views receive it when they are filled.
    void OnClickItemReward(MilestonePassItemView::OnClickItem action);
    // Shows the model; milestone ids must be unique within it.
    void SetDataView(MilestonePassPanelModel model);
    // The points of every milestone, in id-map order.
    std::vector<int> GetMilestoneList() const;
    MilestonePassItemView::MilestoneItemViewData ExportBattlePassShopItemViewData(int id) const;
    // Plain form of the same, for owners and tests.
    static MilestonePassItemView::MilestoneItemViewData ViewData(
        const MilestonePassPanelModel& model, const BaseMilestoneConfig& config);

    const std::vector<std::shared_ptr<MilestonePassItemView>>& Rows() const {
        return milestonePool;
    }
    BattlePassProgressSideBar& SideBar() const { return *progressSideBar; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(MilestonePassItemView, milestoneViewPrefab);
    VELKAR_BIND(BattlePassProgressSideBar, progressSideBar);

    MilestonePassPanelModel model;
    MilestonePassItemView::OnClickItem onClickRewardItem;
    Engine::OrderedMap<int, BaseMilestoneConfig> milestoneConfigRef;
    std::vector<std::shared_ptr<MilestonePassItemView>> milestonePool;
};

}  // namespace Velkar
