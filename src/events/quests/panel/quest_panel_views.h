// The four parts of a quest page: the strip of day tabs, the quest list of the chosen day, the
// bar of points chests, and the reward preview of a locked day; plus the quest screen's lock
// overlay. Each part is driven through a small delegate that the quest panel implements.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// ---- Day tabs ------------------------------------------------------------------------------

struct QuestPageData {
    int index = 0;
    bool unlocked = false;
    bool reddot = false;
};

class IListPageViewDelegate {
public:
    virtual ~IListPageViewDelegate() = default;
    virtual void OnChangePage(int index) = 0;
    virtual void OnChangeLockPage(int index) = 0;
    virtual int PageDefault() = 0;
    virtual std::vector<QuestPageData> GetPagesData() = 0;
};

class IQuestPageViewDelegate {
public:
    virtual ~IQuestPageViewDelegate() = default;
    virtual void OnClickPage(int index) = 0;
    virtual void OnClickLockPage(int index) = 0;
    virtual int CurrentPage() = 0;
};

// One day tab: locked, chosen or plain, with its badge.
class PageView : public Engine::Component {
public:
    VELKAR_CLONE(PageView)
    using ViewData = QuestPageData;

    void SetData(IQuestPageViewDelegate* delegate, ViewData data);
    void Refresh();
    // What a tap on the tab does: the lock button of a locked day, else the main button.
    void Tap();
    const ViewData& CurrentData() const { return currentData; }

protected:
    void OnAwake() override;
    virtual void OnRefresh();

private:
    VELKAR_BIND(Engine::Node, lockObject);
    VELKAR_BIND(Engine::Node, highlightObject);
    VELKAR_BIND(Engine::Node, normalObject);
    VELKAR_BIND(Engine::Node, reddotObject);
    VELKAR_BIND(Engine::Button, mainButton);
    VELKAR_BIND(Engine::Button, lockButton);
    VELKAR_BIND(Engine::Node, iconLockButton);
    VELKAR_BIND(Engine::Label, mainText);

    IQuestPageViewDelegate* delegate = nullptr;
    ViewData currentData;
    bool hasData = false;
};

// The strip of day tabs; a tap on another day chooses it and tells the delegate.
class ListPageView : public Engine::Component, public IQuestPageViewDelegate {
public:
    VELKAR_CLONE(ListPageView)
    using PageData = QuestPageData;

    IListPageViewDelegate* Delegate = nullptr;
    float cellSize = 100;

    void ReloadView();
    void RefreshView();
    int CurrentPage() override { return currentPage; }
    void OnClickPage(int index) override;
    void OnClickLockPage(int index) override;
    const std::vector<PageData>& CurrentData() const { return currentData; }
    PageView* Cell(int index) const;

private:
    void Fill();

    VELKAR_BIND(Engine::Node, pageList);
    VELKAR_BIND(PageView, pagePrefab);

    std::vector<std::shared_ptr<PageView>> cells;
    int currentPage = 0;
    std::vector<PageData> currentData;
};

// ---- Quest list ----------------------------------------------------------------------------

struct QuestViewData {
    std::string questGroup;
    std::string questId;
    std::string questType;
    int progress = 0;
    int requiredNumber = 0;
    std::vector<std::string> requires_;
    bool isClaimed = false;
    std::vector<Item> rewards;
};

class IListQuestUnitViewDelegate {
public:
    virtual ~IListQuestUnitViewDelegate() = default;
    virtual void OnClaim(const std::string& questGroup, const std::string& questId) = 0;
    virtual std::vector<QuestViewData> GetQuestUnitData() = 0;
};

class IQuestUnitViewDelegate {
public:
    virtual ~IQuestUnitViewDelegate() = default;
    virtual void OnClaim(const std::string& questGroup, const std::string& questId) = 0;
};

// One quest of the panel: its sentence, rewards, progress and Go, Claim or Complete.
class QuestUnitView : public Engine::Component {
public:
    VELKAR_CLONE(QuestUnitView)
    using ViewData = QuestViewData;

    void SetData(IQuestUnitViewDelegate* targetDelegate, ViewData questData);
    void OnClickClaim();
    void OnClickGo();
    const ViewData& CurrentData() const { return currentData; }

    // The bar's current and total: whole areas for "CompleteArea".
    static std::pair<int, int> ShownProgress(const ViewData& data);

protected:
    void OnAwake() override;

private:
    void Refresh();

    VELKAR_BIND(Engine::Button, claimButton);
    VELKAR_BIND(Engine::Button, goButton);
    VELKAR_BIND(Engine::Node, completeButton);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(ProgressBarUI, progressBar);
    VELKAR_BIND(Engine::Node, rewardList);
    VELKAR_BIND(AllItemView, rewardPrefab);

    std::vector<std::shared_ptr<AllItemView>> rewardPool;
    ViewData currentData;
    bool hasData = false;
    IQuestUnitViewDelegate* targetDelegate = nullptr;
};

// The quests of the chosen day, claimable first, then unfinished, then claimed.
class ListQuestUnitView : public Engine::Component, public IQuestUnitViewDelegate {
public:
    VELKAR_CLONE(ListQuestUnitView)
    using QuestData = QuestViewData;

    IListQuestUnitViewDelegate* Delegate = nullptr;
    float cellSize = 100;
    bool sortQuest = true;

    void ReloadView();
    void RefreshView();
    void OnClaim(const std::string& questGroup, const std::string& questId) override;
    const std::vector<QuestData>& CurrentData() const { return currentData; }
    QuestUnitView* Cell(int index) const;

    // 0 complete and unclaimed, 1 in progress, 2 claimed, by the pushed quest record; an entry
    // the keeper does not hold counts as in progress.
    static int SortKey(const QuestData& quest);

private:
    void Prepare();
    void Fill(bool keepScroll);

    VELKAR_BIND(Engine::ScrollView, questScroll);
    VELKAR_BIND(QuestUnitView, questPrefab);

    std::vector<std::shared_ptr<QuestUnitView>> cells;
    std::vector<QuestData> currentData;
    bool hasData = false;
};

// ---- Points chests -------------------------------------------------------------------------

struct MileStoneChestRewardData {
    int targetPoint = 0;
    bool unlock = false;
    std::vector<Item> rewards;
    bool isClaimed = false;
};

class IListMileStoneChestRewardView {
public:
    virtual ~IListMileStoneChestRewardView() = default;
    virtual std::vector<MileStoneChestRewardData> GetMileStoneRewards() = 0;
    virtual void OnClaimMileStoneReward(int index) = 0;
    virtual int CurrentPoint() = 0;
    virtual std::string ItemId() = 0;
};

// One chest on the points bar: closed while locked, ready to open, or opened.
class MileStoneChestRewardView : public Engine::Component {
public:
    VELKAR_CLONE(MileStoneChestRewardView)

    struct ViewData {
        int point = 0;
        bool isUnlock = false;
        bool isClaimed = false;
        bool isSpecial = false;
        std::vector<Item> rewards;
    };
    enum class Look { Closed, Ready, Opened };

    // Set on the template: the last chest may wear the special look.
    bool haveSpecialChest = true;

    void SetData(ViewData data, std::function<void()> onClick);
    const ViewData& CurrentData() const { return currentData; }
    Look CurrentLook() const { return look; }
    bool ShowsSpecial() const;

protected:
    void OnAwake() override;

private:
    void OnTap();

    VELKAR_BIND(Engine::Label, pointText);
    VELKAR_BIND(Engine::Node, normalChestObject);
    VELKAR_BIND(Engine::Node, specialChestObject);
    VELKAR_BIND(Engine::Button, mainButton);

    ViewData currentData;
    Look look = Look::Closed;
    std::function<void()> onClick;
};

// The points bar with its chests placed by their targets.
class ListMileStoneChestRewardView : public Engine::Component {
public:
    VELKAR_CLONE(ListMileStoneChestRewardView)

    IListMileStoneChestRewardView* Delegate = nullptr;

    void ReloadView();
    void RefreshView();
    void OnClickClaim(int index);
    const std::vector<MileStoneChestRewardData>& CurrentData() const { return currentData; }
    MileStoneChestRewardView* Chest(int index) const;
    // Where a chest stands along the track, from 0 at the start to 1 at the end.
    static float Fraction(int targetPoint, int total);

private:
    void Refresh();

    VELKAR_BIND(Engine::Node, chestTrack);
    VELKAR_BIND(Engine::Node, beginTransform);
    VELKAR_BIND(Engine::Node, endTransfrom);
    VELKAR_BIND(MileStoneChestRewardView, chestPrefab);
    VELKAR_BIND(ProgressBarUI, progressBarUI);
    VELKAR_BIND(Engine::UiImage, itemImage);
    VELKAR_BIND(Engine::Label, itemText);

    std::vector<std::shared_ptr<MileStoneChestRewardView>> chests;
    std::vector<MileStoneChestRewardData> currentData;
};

// ---- Locked day preview --------------------------------------------------------------------

class IReviewPageRewardView {
public:
    virtual ~IReviewPageRewardView() = default;
    virtual std::vector<Item> AllListItem() = 0;
    virtual int CurrentPage() = 0;
};

// The rewards a locked day holds, equal items added up.
class ReviewPageRewardView : public Engine::Component {
public:
    VELKAR_CLONE(ReviewPageRewardView)

    IReviewPageRewardView* Delegate = nullptr;

    void ReloadView();
    const std::vector<Item>& Shown() const { return shown; }
    // Items merged by id: the first of an id keeps its place and takes the later amounts.
    static std::vector<Item> Merge(const std::vector<Item>& items);

private:
    VELKAR_BIND(Engine::Label, txtDescription);
    VELKAR_BIND(Engine::Node, rewardList);
    VELKAR_BIND(AllItemView, rewardItem);

    std::vector<std::shared_ptr<AllItemView>> poolItems;
    std::vector<Item> shown;
};

// ---- Lock overlay --------------------------------------------------------------------------

// Covers today's quests until the player has won a battle today; its button leads to one.
class LockQuest : public Engine::Component {
public:
    VELKAR_CLONE(LockQuest)

    void InitLockQuest();
    void OnUnlockClick();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtWinbattleToUnlock);
    VELKAR_BIND(Engine::Button, btnUnlock);
};

}  // namespace Velkar
