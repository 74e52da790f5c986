// A reusable quest page: day tabs, the chosen day's quests with Claim and Go, a bar of points
// chests and the reward preview of a locked day. It knows no event: a host screen gives it its
// data and performs the claims; the panel reads each quest's live state from the pushed quest
// table and shows the reward popup after a claim.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/panel.h"
#include "events/quests/panel/quest_panel_views.h"
#include "records/net/base_response.h"

namespace Velkar {

class QuestPanel;

class IQuestPanelDelegate {
public:
    virtual ~IQuestPanelDelegate() = default;
    // Claims one quest, or one chest, on the server; nothing when it did not happen (the host
    // has told the player why).
    virtual Engine::Task<std::optional<BaseResponse>> OnClaim(std::string questId) = 0;
    virtual Engine::Task<std::optional<BaseResponse>> OnClaimChest(int index) = 0;
    virtual struct QuestPanelData GetData() = 0;
    // The quest group whose keyed records the panel reads ("ChallengeWisdom").
    virtual std::string GetGroup() = 0;
};

struct QuestPanelData {
    struct PageData {
        std::string id;
        bool unlocked = false;
    };
    struct QuestData {
        std::string questId;
        std::vector<Item> rewards;
    };
    struct MileStoneData {
        int requirePoint = 0;
        std::vector<Item> rewards;
        bool claimed = false;
    };
    // The points currency and the player's amount of it.
    Item mileStonePoint;
    std::vector<MileStoneData> mileStoneList;
    std::vector<PageData> pageList;
    std::map<std::string, std::vector<QuestData>> dictPageListQuest;
};

class QuestPanel : public Engine::Component,
                   public IListPageViewDelegate,
                   public IListQuestUnitViewDelegate,
                   public IListMileStoneChestRewardView,
                   public IReviewPageRewardView {
public:
    VELKAR_CLONE(QuestPanel)
    using Data = QuestPanelData;

    IQuestPanelDelegate* Delegate = nullptr;

    void ReloadView();
    void RefreshView();

    // Day tabs.
    void OnChangePage(int index) override;
    void OnChangeLockPage(int index) override;
    int PageDefault() override { return 0; }
    std::vector<QuestPageData> GetPagesData() override;
    // Quest list.
    void OnClaim(const std::string& questGroup, const std::string& questId) override;
    std::vector<QuestViewData> GetQuestUnitData() override;
    // Chest bar.
    std::vector<MileStoneChestRewardData> GetMileStoneRewards() override;
    void OnClaimMileStoneReward(int index) override;
    int CurrentPoint() override;
    std::string ItemId() override;
    // Locked day preview.
    std::vector<Item> AllListItem() override;
    int CurrentPage() override;

    const std::optional<Data>& CurrentData() const { return currentData; }
    bool QuestListShown() const;
    ListPageView& Pages() const { return *questPageView; }
    ListQuestUnitView& Quests() const { return *questUnitView; }
    ListMileStoneChestRewardView& Chests() const { return *questChestRewardView; }
    ReviewPageRewardView& Preview() const { return *reviewPageRewardView; }

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void Init();
    bool PrepareData();
    const std::vector<QuestPanelData::QuestData>* PageQuests(int index) const;
    Engine::Task<> ClaimQuest(std::string questGroup, std::string questId);
    Engine::Task<> ClaimChest(int index);
    Engine::Task<> ShowRewards(BaseResponse response);

    VELKAR_BIND(ListQuestUnitView, questUnitView);
    VELKAR_BIND(ListPageView, questPageView);
    VELKAR_BIND(ListMileStoneChestRewardView, questChestRewardView);
    VELKAR_BIND(ReviewPageRewardView, reviewPageRewardView);
    VELKAR_BIND(Engine::Panel, img_bg_panel);

    std::optional<Data> currentData;
    bool init = false;
    bool claiming = false;
};

}  // namespace Velkar
