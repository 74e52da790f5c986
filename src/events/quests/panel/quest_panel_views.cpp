/*
 * Turns rows of quest data into the widgets of the quest page and passes taps back. Each list
 * pulls fresh rows from its delegate, keeps a copy, and has ContainerUtilities::UpdateContainer
 * set up its cells through SetData. Taps travel the other way, from a cell to its list and on to
 * the list's delegate, so the views ask for claims but never record one themselves. Without a
 * delegate the lists do not load. LockQuest stands apart: it reads the player's save and leads to
 * the battle lobby.
 */
#include "events/quests/panel/quest_panel_views.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "events/quests/all_quest_util.h"
#include "records/core/user.h"
#include "records/events/quest_save.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "services/battle_model/lobby_data.h"
#include "services/quests/all_quest_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

namespace {

// Used for display only; whether a quest is complete is decided on the undivided numbers.
constexpr int kStagesPerArea = 1000;

}  // namespace

// ---- PageView ------------------------------------------------------------------------------

void PageView::OnAwake() {
    // The handler reads currentData at the time of the tap, so a cell that is given another day
    // reports the new index without being wired again.
    mainButton->onClick = [this] {
        if (delegate && hasData) delegate->OnClickPage(currentData.index);
    };
    lockButton->onClick = [this] {
        if (!delegate || !hasData) return;
        lockButton->GetNode()->SetActive(false);
        delegate->OnClickLockPage(currentData.index);
    };
}

void PageView::Tap() {
    // Goes through the button's own handler, so it takes the same path as a real tap; before
    // OnAwake has set the handlers it does nothing.
    Engine::Button& button = currentData.unlocked ? *mainButton : *lockButton;
    if (button.onClick) button.onClick();
}

// The delegate is stored before Refresh because OnRefresh asks it for the current page. The
// pointer is not owned and is used again on later taps, so the list must outlive its use here.
void PageView::SetData(IQuestPageViewDelegate* pages, ViewData data) {
    delegate = pages;
    currentData = data;
    hasData = true;
    Refresh();
}

void PageView::Refresh() {
    if (hasData) OnRefresh();
}

// The chosen tab is highlighted whether locked or not, and the normal look is left for open tabs
// that are not chosen. A locked tab that is not chosen shows neither, just its lock; once chosen
// it gains the lock icon as well. With no delegate, page 0 counts as chosen.
void PageView::OnRefresh() {
    const int current = delegate ? delegate->CurrentPage() : 0;
    const bool chosen = currentData.index == current;
    lockObject->SetActive(!currentData.unlocked);
    lockButton->GetNode()->SetActive(!currentData.unlocked);
    highlightObject->SetActive(chosen);
    normalObject->SetActive(!chosen && currentData.unlocked);
    // Indexes start at 0 and day numbers at 1, so index 2 is shown as day 3.
    mainText->SetText(
        Engine::FormatText(AllQuestUtil::Text("STRING_DAY_FORMAX"), currentData.index + 1));
    reddotObject->SetActive(currentData.reddot);
    iconLockButton->SetActive(!currentData.unlocked && chosen);
}

// ---- ListPageView --------------------------------------------------------------------------

void ListPageView::ReloadView() {
    if (!Delegate) return;
    // Returns to the delegate's default page, dropping the player's choice. It must be set before
    // Fill, since the cells read it through CurrentPage.
    currentPage = Delegate->PageDefault();
    currentData = Delegate->GetPagesData();
    Fill();
}

// Keeps the chosen page and fetches just the tab rows again, for example after a badge has
// changed.
void ListPageView::RefreshView() {
    if (!Delegate) return;
    currentData = Delegate->GetPagesData();
    Fill();
}

void ListPageView::Fill() {
    ContainerUtilities::UpdateContainer<PageView, PageData>(
        cells, pagePrefab.Ptr(), *pageList, currentData,
        [this](PageView& cell, const PageData& page) {
            // Sets the width alone; the height stays as the cell already has it.
            if (auto rect = cell.GetNode()->Get<Engine::RectTransform>())
                rect->SetSizeDelta({cellSize, rect->SizeDelta().y});
            cell.SetData(this, page);
        });
}

// A tap on the chosen tab is ignored. Otherwise currentPage changes first, so the refreshed tabs
// highlight the new day, and the delegate is told last, when CurrentPage already gives the new
// index.
void ListPageView::OnClickPage(int index) {
    if (index == currentPage) return;
    currentPage = index;
    RefreshView();
    if (Delegate) Delegate->OnChangePage(index);
}

// Locked days are chosen in the same way and share currentPage; the separate callback lets the
// delegate show something else for them.
void ListPageView::OnClickLockPage(int index) {
    if (index == currentPage) return;
    currentPage = index;
    RefreshView();
    if (Delegate) Delegate->OnChangeLockPage(index);
}

// Both sizes are checked: a cell beyond the current rows is not handed out, and a row without a
// cell gives null.
PageView* ListPageView::Cell(int index) const {
    if (index < 0 || index >= static_cast<int>(currentData.size()) ||
        index >= static_cast<int>(cells.size()))
        return nullptr;
    return cells[static_cast<std::size_t>(index)].get();
}

// ---- QuestUnitView -------------------------------------------------------------------------

void QuestUnitView::OnAwake() {
    claimButton->onClick = Call(&QuestUnitView::OnClickClaim);
    goButton->onClick = Call(&QuestUnitView::OnClickGo);
}

void QuestUnitView::SetData(IQuestUnitViewDelegate* delegate, ViewData questData) {
    targetDelegate = delegate;
    currentData = std::move(questData);
    hasData = true;
    Refresh();
}

// CompleteArea numbers are cut down to whole areas by integer division: 3005 of 5001 becomes 3 of
// 5. Other types pass through unchanged.
std::pair<int, int> QuestUnitView::ShownProgress(const ViewData& data) {
    if (data.questType == "CompleteArea")
        return {data.progress / kStagesPerArea, data.requiredNumber / kStagesPerArea};
    return {data.progress, data.requiredNumber};
}

void QuestUnitView::Refresh() {
    if (!hasData) return;
    goButton->GetNode()->SetActive(false);
    claimButton->GetNode()->SetActive(false);
    completeButton->SetActive(false);
    descriptionText->SetText(
        AllQuestUtil::GetDescriptionText(currentData.questGroup, currentData.questId, false));
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardPool, rewardPrefab.Ptr(), *rewardList, currentData.rewards,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
    // Compares the raw numbers, not the shown ones: with 5000 of 5001 the bar reads 5 of 5 while
    // the quest is still unfinished.
    const bool reached = currentData.progress >= currentData.requiredNumber;
    goButton->GetNode()->SetActive(!reached);
    // Go and Claim need opposite values of reached, so they never show together. At 10 of 10
    // unclaimed the row offers Claim; once claimed, Complete takes its place.
    claimButton->GetNode()->SetActive(!currentData.isClaimed && reached);
    completeButton->SetActive(currentData.isClaimed);
    const auto [current, total] = ShownProgress(currentData);
    progressBar->SetProgress(static_cast<float>(current), static_cast<float>(total));
}

void QuestUnitView::OnClickClaim() {
    if (targetDelegate && hasData)
        targetDelegate->OnClaim(currentData.questGroup, currentData.questId);
}

void QuestUnitView::OnClickGo() {
    if (!hasData) return;
    // The callback captures nothing, so it does not depend on this row still existing when the
    // task ends. A canceled task is not logged as a failure.
    AllQuestUtil::GoHandler(currentData.questType).Then([](const Engine::Task<>& task) {
        if (task.Failed() && !task.IsCanceled())
            Engine::LogWarning(Engine::LogChannel::Ui, "the quest's Go did not open its screen");
    });
}

// ---- ListQuestUnitView ---------------------------------------------------------------------

int ListQuestUnitView::SortKey(const QuestData& quest) {
    // Reads the keeper's record rather than the row's own copied fields. Without a keeper or a
    // record the quest sorts as in progress.
    const AllQuestManager* keeper = AllQuestManager::TryInstance();
    const auto record = keeper ? keeper->GetQuestData(quest.questGroup, quest.questId) : nullptr;
    if (!record) return 1;
    // Claimed is tested before complete, because a claimed quest has normally met its target too
    // and would otherwise sort to the top.
    if (record->isClaimed) return 2;
    return record->IsComplete() ? 0 : 1;
}

// Callers must have checked Delegate.
void ListQuestUnitView::Prepare() {
    currentData = Delegate->GetQuestUnitData();
    hasData = true;
    if (sortQuest) {
        // The stable sort keeps the delegate's order among equal keys: keys 2, 0, 1 for cw-1,
        // cw-2, cw-3 give cw-2, cw-3, cw-1.
        Utilities::StableSort(currentData, [](const QuestData& a, const QuestData& b) {
            return SortKey(a) < SortKey(b);
        });
    }
}

void ListQuestUnitView::ReloadView() {
    if (!Delegate) return;
    Prepare();
    Fill(false);
}

void ListQuestUnitView::RefreshView() {
    // A refresh before the first ReloadView does nothing, as there is no earlier list or scroll
    // position to keep.
    if (!Delegate || !hasData) return;
    Prepare();
    Fill(true);
}

void ListQuestUnitView::Fill(bool keepScroll) {
    // Read before the cells are updated, since a changed content size may move the position.
    const float position = questScroll->VerticalNormalizedPosition();
    Engine::RectTransform* content = questScroll->Content();
    if (!content) return;
    ContainerUtilities::UpdateContainer<QuestUnitView, QuestData>(
        cells, questPrefab.Ptr(), *content->GetNode(), currentData,
        [this](QuestUnitView& cell, const QuestData& quest) { cell.SetData(this, quest); });
    // A refresh puts the player back where they were; a reload, as for another day, starts from
    // position 1.
    questScroll->SetVerticalNormalizedPosition(keepScroll ? position : 1);
}

void ListQuestUnitView::OnClaim(const std::string& questGroup, const std::string& questId) {
    if (Delegate) Delegate->OnClaim(questGroup, questId);
}

QuestUnitView* ListQuestUnitView::Cell(int index) const {
    if (index < 0 || index >= static_cast<int>(currentData.size()) ||
        index >= static_cast<int>(cells.size()))
        return nullptr;
    return cells[static_cast<std::size_t>(index)].get();
}

// ---- MileStoneChestRewardView --------------------------------------------------------------

void MileStoneChestRewardView::OnAwake() {
    mainButton->onClick = Call(&MileStoneChestRewardView::OnTap);
}

bool MileStoneChestRewardView::ShowsSpecial() const {
    // Both are needed: the template must allow the special look and the row must be the last
    // chest.
    return haveSpecialChest && currentData.isSpecial;
}

void MileStoneChestRewardView::SetData(ViewData data, std::function<void()> claim) {
    currentData = std::move(data);
    onClick = std::move(claim);
    const bool special = ShowsSpecial();
    specialChestObject->SetActive(special);
    normalChestObject->SetActive(!special);
    // Claimed is tested first, so a chest that is both unlocked and claimed shows as opened.
    look = currentData.isClaimed ? Look::Opened : currentData.isUnlock ? Look::Ready : Look::Closed;
    // The shown chest has one child per look: closed, ready and opened.
    Engine::Node& chest = special ? *specialChestObject : *normalChestObject;
    // The order must match the Look enum, whose value is compared with the index below.
    const char* names[] = {"closed", "ready", "opened"};
    for (int i = 0; i < 3; ++i) {
        if (const auto state = chest.Find(names[i])) state->SetActive(i == static_cast<int>(look));
    }
    pointText->SetText(std::to_string(currentData.point));
}

void MileStoneChestRewardView::OnTap() {
    // A chest that cannot be claimed now, locked or already opened, shows its rewards in a tooltip
    // instead of calling the claim.
    if (!currentData.isUnlock || currentData.isClaimed) {
        if (auto* tip = ToolTipController::TryInstance())
            tip->ShowTooltipItem(currentData.rewards, true);
        return;
    }
    if (onClick) onClick();
}

// ---- ListMileStoneChestRewardView ----------------------------------------------------------

float ListMileStoneChestRewardView::Fraction(int targetPoint, int total) {
    // Guards the division against a total of zero or less.
    if (total < 1) return 0;
    // The casts avoid integer division: 50 of 400 gives 0.125 rather than 0. The clamp keeps a
    // target above the total on the track.
    return std::clamp(static_cast<float>(targetPoint) / static_cast<float>(total), 0.f, 1.f);
}

void ListMileStoneChestRewardView::ReloadView() {
    if (!Delegate) return;
    currentData = Delegate->GetMileStoneRewards();
    Refresh();
}

void ListMileStoneChestRewardView::RefreshView() {
    ReloadView();
}

void ListMileStoneChestRewardView::Refresh() {
    // With no chests, or a last target below 1, the bar has no scale, so everything on it is left
    // as it was.
    if (currentData.empty()) return;
    // The last chest sets the full length of the bar, so the rows should come in rising order of
    // target.
    const int total = currentData.back().targetPoint;
    if (total < 1) return;
    const int current = Delegate->CurrentPoint();
    // The track's two ends are anchor points of the track; a chest is anchored between them.
    const auto beginRect = beginTransform->Get<Engine::RectTransform>();
    const auto endRect = endTransfrom->Get<Engine::RectTransform>();
    // Without a rect the track falls back to its full width at half height.
    const glm::vec2 begin = beginRect ? beginRect->AnchorMin() : glm::vec2(0, 0.5f);
    const glm::vec2 end = endRect ? endRect->AnchorMin() : glm::vec2(1, 0.5f);
    const int last = static_cast<int>(currentData.size()) - 1;
    ContainerUtilities::UpdateContainer<MileStoneChestRewardView, MileStoneChestRewardData>(
        chests, chestPrefab.Ptr(), *chestTrack, currentData,
        [&, this](MileStoneChestRewardView& chest, const MileStoneChestRewardData& row, int i) {
            const float at = Fraction(row.targetPoint, total);
            if (auto rect = chest.GetNode()->Get<Engine::RectTransform>()) {
                const glm::vec2 anchor = begin + (end - begin) * at;
                // Equal minimum and maximum anchors pin the chest to one point, and the zero
                // offset below puts it exactly there. Targets 50, 100, 200 and 400 land at 0.125,
                // 0.25, 0.5 and 1 of the way.
                rect->SetAnchors(anchor, anchor);
                rect->SetAnchoredPosition({0, 0});
            }
            // The values are positional and follow ViewData, where the rewards come last, unlike
            // in the row. The click handler copies i because it outlives this call.
            chest.SetData({row.targetPoint, row.unlock, row.isClaimed, i == last, row.rewards},
                          [this, i] { OnClickClaim(i); });
        });
    progressBarUI->SetProgress(static_cast<float>(current), static_cast<float>(total));
    const std::string item = Delegate->ItemId();
    if (IconManager* icons = IconManager::TryInstance()) {
        if (const Engine::Sprite* icon = icons->GetItemIcon(item)) itemImage->SetSprite(*icon);
    }
    auto target = itemImage->GetNode()->Get<ItemAnimationReward>();
    // Added just once; later refreshes find the component and only set its item again.
    if (!target) target = itemImage->GetNode()->Add<ItemAnimationReward>();
    target->SetItems({item});
    itemText->SetText(std::to_string(current));
}

void ListMileStoneChestRewardView::OnClickClaim(int index) {
    if (Delegate) Delegate->OnClaimMileStoneReward(index);
}

MileStoneChestRewardView* ListMileStoneChestRewardView::Chest(int index) const {
    if (index < 0 || index >= static_cast<int>(currentData.size()) ||
        index >= static_cast<int>(chests.size()))
        return nullptr;
    return chests[static_cast<std::size_t>(index)].get();
}

// ---- ReviewPageRewardView ------------------------------------------------------------------

std::vector<Item> ReviewPageRewardView::Merge(const std::vector<Item>& items) {
    std::vector<Item> merged;
    for (const Item& item : items) {
        // A linear search keeps the order of first appearance, which a map keyed by id would lose.
        // For day d4, CUR2 300 and 150 become one entry of 450, and CWP 60 and 60 become 120.
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&item](const Item& m) { return m.itemId == item.itemId; });
        if (same != merged.end()) {
            same->number += item.number;
        } else {
            merged.push_back(item);
        }
    }
    return merged;
}

void ReviewPageRewardView::ReloadView() {
    if (!Delegate) return;
    shown = Merge(Delegate->AllListItem());
    // CurrentPage counts from 0, so the fourth tab, index 3, is announced as day 4.
    txtDescription->SetText(Engine::FormatText(AllQuestUtil::Text("STRING_LOGIN_X_DAY"),
                                               std::to_string(Delegate->CurrentPage() + 1)));
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        poolItems, rewardItem.Ptr(), *rewardList, shown,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

// ---- LockQuest -----------------------------------------------------------------------------

void LockQuest::OnAwake() {
    btnUnlock->onClick = Call(&LockQuest::OnUnlockClick);
}

void LockQuest::InitLockQuest() {
    // Hidden first, so the overlay stays away when the feature check below ends the method early.
    GetNode()->SetActive(false);
    if (!Utilities::CheckUnlockFeature("unlockQuest")) return;
    const User* save = GameData::TrySave();
    // A missing save or quest record counts as not unlocked, so the overlay is shown.
    const bool unlocked = save && save->quest && save->quest->isUnlockTodayQuest;
    GetNode()->SetActive(!unlocked);
}

void LockQuest::OnUnlockClick() {
    SceneManager& screens = SceneManager::Instance();
    // The current screen is closed before the lobby is requested; after this the method uses the
    // manager and no member of the overlay.
    screens.Close();
    screens
        .AsyncView(std::string(kLobbyBattleScene), true,
                   std::make_shared<LobbyViewData>(BattleState::BossLoop))
        .Then([](const Engine::Task<>& task) {
            if (task.Failed() && !task.IsCanceled())
                Engine::LogWarning(Engine::LogChannel::Ui, "the battle lobby did not open");
        });
}

}  // namespace Velkar
