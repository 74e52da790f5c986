/*
 * Joins the page tabs, quest list, chest bar and reward preview of a quest screen into one panel.
 * The panel is the Delegate of these views and has a Delegate of its own, which supplies the data
 * and carries out the claims. PrepareData takes a snapshot into currentData, and the getters
 * answer the views from it, adding live quest progress from AllQuestManager. A claim waits for the
 * answer, shows the rewards and then calls RefreshView, which takes a new snapshot.
 */
#include "events/quests/panel/quest_panel.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/values/number.h"
#include "events/quests/all_quest_util.h"
#include "records/events/quest_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/quests/all_quest_manager.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// Both claim coroutines rethrow, and their errors end up here as a warning. A canceled task is
// left out of the log.
void LogFailure(const Engine::Task<>& task) {
    if (task.Failed() && !task.IsCanceled())
        Engine::LogWarning(Engine::LogChannel::Ui, "a quest panel claim ended in an error");
}

}  // namespace

void QuestPanel::OnAwake() {
    Init();
}

void QuestPanel::OnStart() {
    ReloadView();
}

void QuestPanel::Init() {
    // Runs the wiring once, however often Init is called. Views that are not bound are skipped.
    if (init) return;
    if (questUnitView) questUnitView->Delegate = this;
    if (questPageView) questPageView->Delegate = this;
    if (questChestRewardView) questChestRewardView->Delegate = this;
    if (reviewPageRewardView) reviewPageRewardView->Delegate = this;
    init = true;
}

bool QuestPanel::PrepareData() {
    // The old snapshot is dropped first, so without a Delegate the getters return empty results
    // and not stale ones.
    currentData.reset();
    if (!Delegate) return false;
    currentData = Delegate->GetData();
    return true;
}

void QuestPanel::ReloadView() {
    // The snapshot has to be renewed before the views reload, because the getters they are given
    // through their Delegate read currentData.
    if (!Delegate || !PrepareData()) return;
    if (questPageView) questPageView->ReloadView();
    if (questUnitView) questUnitView->ReloadView();
    if (questChestRewardView) questChestRewardView->ReloadView();
    OnChangePage(CurrentPage());
}

// Unlike ReloadView this does not go through OnChangePage, so whichever of the quest list and the
// reward preview is showing stays in place. The preview is reloaded only while its node is active.
void QuestPanel::RefreshView() {
    if (!Delegate || !PrepareData()) return;
    if (questPageView) questPageView->RefreshView();
    if (questUnitView) questUnitView->RefreshView();
    if (questChestRewardView) questChestRewardView->RefreshView();
    if (reviewPageRewardView && reviewPageRewardView->GetNode()->ActiveSelf())
        reviewPageRewardView->ReloadView();
}

// Null when there is no snapshot, the index is out of range or the page id has no quest list. The
// pointer leads into currentData, so it must not be kept past the next PrepareData.
const std::vector<QuestPanelData::QuestData>* QuestPanel::PageQuests(int index) const {
    if (!currentData || index < 0 || index >= static_cast<int>(currentData->pageList.size()))
        return nullptr;
    const auto found =
        currentData->dictPageListQuest.find(currentData->pageList[std::size_t(index)].id);
    return found == currentData->dictPageListQuest.end() ? nullptr : &found->second;
}

std::vector<QuestPageData> QuestPanel::GetPagesData() {
    std::vector<QuestPageData> pages;
    if (!Delegate || !currentData) return pages;
    const std::string group = Delegate->GetGroup();
    for (std::size_t i = 0; i < currentData->pageList.size(); ++i) {
        const QuestPanelData::PageData& page = currentData->pageList[i];
        bool reddot = false;
        // A locked page gets no red dot, even if one of its quests is complete and unclaimed.
        if (page.unlocked) {
            if (const auto* quests = PageQuests(static_cast<int>(i))) {
                std::vector<std::string> ids;
                for (const auto& quest : *quests) ids.push_back(quest.questId);
                reddot = AllQuestUtil::HaveAnyCompleteWithClaimYet(group, &ids);
            }
        }
        pages.push_back({static_cast<int>(i), page.unlocked, reddot});
    }
    return pages;
}

void QuestPanel::OnChangePage(int index) {
    if (questUnitView) {
        questUnitView->ReloadView();
        questUnitView->GetNode()->SetActive(true);
    }
    if (reviewPageRewardView) reviewPageRewardView->GetNode()->SetActive(false);
    if (img_bg_panel) img_bg_panel->colour = glm::vec4(1, 1, 1, 1);
}

// The counterpart of OnChangePage: the background turns black and the reward preview takes the
// place of the quest list.
void QuestPanel::OnChangeLockPage(int index) {
    if (img_bg_panel) img_bg_panel->colour = glm::vec4(0, 0, 0, 1);
    if (reviewPageRewardView) {
        reviewPageRewardView->GetNode()->SetActive(true);
        reviewPageRewardView->ReloadView();
    }
    if (questUnitView) questUnitView->GetNode()->SetActive(false);
}

bool QuestPanel::QuestListShown() const {
    return questUnitView && questUnitView->GetNode()->ActiveSelf();
}

std::vector<QuestViewData> QuestPanel::GetQuestUnitData() {
    std::vector<QuestViewData> rows;
    const auto* quests = PageQuests(CurrentPage());
    if (!Delegate || !quests) return rows;
    const std::string group = Delegate->GetGroup();
    const AllQuestManager* keeper = AllQuestManager::TryInstance();
    for (const QuestPanelData::QuestData& quest : *quests) {
        QuestViewData row;
        row.questGroup = group;
        row.questId = quest.questId;
        row.rewards = quest.rewards;
        // Rewards come from the snapshot, but type, target, progress and claimed state come from
        // the live record. Without a record the row is still added, with those fields left at
        // their defaults.
        if (const auto record = keeper ? keeper->GetQuestData(group, quest.questId) : nullptr) {
            row.questType = record->type;
            row.requiredNumber = record->requiredNumber;
            row.requires_ = record->requires_;
            row.progress = record->progress;
            row.isClaimed = record->isClaimed;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void QuestPanel::OnClaim(const std::string& questGroup, const std::string& questId) {
    ClaimQuest(questGroup, questId).Then(LogFailure);
}

// The strings are taken by value because the coroutine may outlive the references that OnClaim
// received.
Engine::Task<> QuestPanel::ClaimQuest(std::string questGroup, std::string questId) {
    // ClaimChest checks the same flag, so only one request, for a quest or a chest, waits for its
    // answer at a time.
    if (!Delegate || claiming) co_return;
    claiming = true;
    std::optional<BaseResponse> answer;
    {
        // The inner scope ends the loading session before the reward popup opens.
        LoadingSession loading;
        try {
            answer = co_await Delegate->OnClaim(questId);
        } catch (...) {
            // Without this reset a failed request would leave the flag set and block every later
            // claim.
            claiming = false;
            throw;
        }
    }
    claiming = false;
    // No answer means nothing was claimed as far as the panel knows: no popup, no claimed mark and
    // no refresh.
    if (!answer) co_return;
    // Marked before RefreshView, since GetQuestUnitData reads isClaimed from this manager.
    if (AllQuestManager* keeper = AllQuestManager::TryInstance())
        keeper->SetClaimed(questGroup, questId, true);
    co_await ShowRewards(std::move(*answer));
    RefreshView();
}

void QuestPanel::OnClaimMileStoneReward(int index) {
    ClaimChest(index).Then(LogFailure);
}

Engine::Task<> QuestPanel::ClaimChest(int index) {
    if (!Delegate || claiming) co_return;
    claiming = true;
    std::optional<BaseResponse> answer;
    {
        LoadingSession loading;
        try {
            answer = co_await Delegate->OnClaimChest(index);
        } catch (...) {
            claiming = false;
            throw;
        }
    }
    claiming = false;
    if (!answer) co_return;
    co_await ShowRewards(std::move(*answer));
    // No claimed mark is set here, as it is for a quest: the chest's claimed state comes with the
    // new snapshot.
    RefreshView();
}

// A claim that brought nothing shows no reward popup: an empty one would only ask for a tap.
Engine::Task<> QuestPanel::ShowRewards(BaseResponse response) {
    SceneManager* screens = SceneManager::TryInstance();
    if (!screens || response.rewards.Empty()) co_return;
    auto data = std::make_shared<PopupReward::PopupRewardData>();
    data->DictRewardItems = response.rewards;
    co_await screens->PopupAndClose(std::string(PopupReward::kScene), data);
}

// With 120 points a chest at 100 counts as reached and one at 150 does not; the claimed state is
// passed on separately.
std::vector<MileStoneChestRewardData> QuestPanel::GetMileStoneRewards() {
    std::vector<MileStoneChestRewardData> rows;
    if (!currentData) return rows;
    const int points = CurrentPoint();
    for (const QuestPanelData::MileStoneData& chest : currentData->mileStoneList)
        rows.push_back(
            {chest.requirePoint, points >= chest.requirePoint, chest.rewards, chest.claimed});
    return rows;
}

int QuestPanel::CurrentPoint() {
    // The fraction is dropped, so 99.9 points count as 99 and do not reach a chest at 100.
    return currentData ? Engine::TruncateToInt(currentData->mileStonePoint.number) : 0;
}

std::string QuestPanel::ItemId() {
    return currentData ? currentData->mileStonePoint.itemId : std::string();
}

// Rewards of the current page are listed quest by quest without merging, so an item given by two
// quests appears twice.
std::vector<Item> QuestPanel::AllListItem() {
    std::vector<Item> items;
    if (const auto* quests = PageQuests(CurrentPage())) {
        for (const auto& quest : *quests)
            items.insert(items.end(), quest.rewards.begin(), quest.rewards.end());
    }
    return items;
}

int QuestPanel::CurrentPage() {
    // Without a page view the panel works on page 0, which lets a screen without tabs still list
    // its first page.
    return questPageView ? questPageView->CurrentPage() : 0;
}

}  // namespace Velkar
