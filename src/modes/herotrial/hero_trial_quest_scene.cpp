/*
 * Draws the trial's quests as a pool of rows cloned from a hidden template, and runs the claim of
 * a quest's reward. Opening the popup, a refresh or reset signal from the quest manager and the
 * end of a claim all lead to FillRows, which takes the quests from the trial manager's cached
 * response, or from the opening data when there is none. A claim tap starts in the row, which
 * marks its quest claimed, and goes on to the scene, which asks the server and takes the mark back
 * if no answer comes.
 */
#include "modes/herotrial/hero_trial_quest_scene.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "events/quests/quest_manager.h"
#include "modes/common/mode_screen.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/herotrial/trial_end_time.h"
#include "net/request/server_manager.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

// The quest window: its title and time above the list, its margin below, and the list's rows.
constexpr float kWindowChrome = 240;
// Added to the window's chrome in FillRows, so the fixed part of the height is 240 + 28 = 268.
constexpr float kListPadding = 28;
constexpr float kRowHeight = 230;
constexpr float kRowGap = 16;
constexpr int kLeastRowsRoom = 2;
constexpr int kMostRowsShown = 4;

// Fades a whole row through one CanvasGroup instead of graphic by graphic. The group is added on
// first use, so the layout need not carry one.
void SetAlpha(Engine::Node& node, float alpha) {
    auto group = node.Get<Engine::CanvasGroup>();
    if (!group) group = node.Add<Engine::CanvasGroup>();
    group->alpha = alpha;
}

}  // namespace

// ---- A quest row ----------------------------------------------------------------------------

void HeroTrialQuestViewItem::OnAwake() {
    btnClaim->onClick = [this] { OnClaimButton(); };
    // The button of an incomplete quest only plays a sound; it never starts a claim.
    btnIncomplete->onClick = [this] { SoundManager::PlayUi(UiClipId::UI_incomplete_btn, this); };
}

// Rows are pooled, so every state is set again here: a row last shown faded and completed may now
// stand for an open quest. With requireNumber 4, an unclaimed quest shows the claim button at
// progress 4 and the incomplete one at 3. The quest must not be null; FillRows drops null entries
// beforehand.
void HeroTrialQuestViewItem::Fill(Ref<UserHeroTrialQuestResponse> shown,
                                  std::function<void(HeroTrialQuestViewItem&)> onClaim) {
    quest = std::move(shown);
    claimAction = std::move(onClaim);
    btnClaim->GetNode()->SetActive(false);
    completedMark->SetActive(false);
    btnIncomplete->GetNode()->SetActive(true);
    SetAlpha(*GetNode(), 1);
    // Opens the tap latch again, so a row refilled after a failed claim can be tapped once more.
    isCollect = false;
    txtDescription->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_HR_QUEST_DESC"), quest->requireNumber));
    rewardCell->Init(quest->reward.itemId, quest->reward.number);
    if (quest->isClaimed) {
        completedMark->SetActive(true);
        btnClaim->GetNode()->SetActive(false);
        btnIncomplete->GetNode()->SetActive(false);
        SetAlpha(*GetNode(), kClaimedAlpha);
    } else {
        // Rows still to claim come before the claimed ones.
        GetNode()->SetAsFirstSibling();
        completedMark->SetActive(false);
        SetAlpha(*GetNode(), 1);
        btnClaim->GetNode()->SetActive(quest->progress >= quest->requireNumber);
        btnIncomplete->GetNode()->SetActive(quest->progress < quest->requireNumber);
    }
    // The label shows the raw count while the bar stops at the goal: progress 7 of 5 reads 7
    // beside a bar at 5 of 5.
    txtPoints->SetText(std::to_string(quest->progress));
    progressBar->SetProgress(static_cast<float>(std::min(quest->progress, quest->requireNumber)),
                             static_cast<float>(quest->requireNumber));
}

// Reads the flag that Fill left on the button, so a later change to the quest shows here only
// after the next Fill.
bool HeroTrialQuestViewItem::ClaimShown() const {
    return btnClaim->GetNode()->ActiveSelf();
}
bool HeroTrialQuestViewItem::CompletedShown() const {
    return completedMark->ActiveSelf();
}
bool HeroTrialQuestViewItem::IncompleteShown() const {
    return btnIncomplete->GetNode()->ActiveSelf();
}
// Share of the goal reached, at most 1: 3 of 4 gives 0.75 and 7 of 4 gives 1. An unfilled row or a
// goal of zero gives 0, which also keeps the division from a zero divisor.
float HeroTrialQuestViewItem::Progress() const {
    return quest && quest->requireNumber > 0
               ? static_cast<float>(std::min(quest->progress, quest->requireNumber)) /
                     static_cast<float>(quest->requireNumber)
               : 0.F;
}

// Lets one tap through per Fill; a second tap on the same row returns at the latch.
void HeroTrialQuestViewItem::OnClaimButton() {
    if (isCollect || !quest) return;
    isCollect = true;
    quest->isClaimed = true;
    if (claimAction) claimAction(*this);
}

// ---- The quest popup ------------------------------------------------------------------------

void HeroTrialQuestScene::OnAwake() {
    // The template stays inactive beside its clones, which is how Rows tells it from a shown row.
    questPrefab->SetActive(false);
    btnBack->onClick = [this] {
        SceneManager::Instance().Close(kScene);
        PlayUiSound(UiClipId::UI_pop_close);
    };
    if (QuestManager* quests = QuestManager::TryInstance()) {
        forcedRefresh = quests->ForceRefreshCampaignViewAction.Connect([this] { FillRows(); });
        questReset = quests->OnResetQuest.Connect([this] { FillRows(); });
    }
}

void HeroTrialQuestScene::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    if (auto quests = std::dynamic_pointer_cast<HeroTrialQuestSceneData>(open))
        data = std::move(quests);
    // FillRows and ShowEndTime dereference data without a check, so it has to exist before they
    // run.
    if (!data) data = std::make_shared<HeroTrialQuestSceneData>();
    FillRows();
    IsAsyncComplete = true;
    ShowEndTime();
    PlayUiSound(UiClipId::UI_pop);
}

void HeroTrialQuestScene::OnHidden() {
    Controller::OnHidden();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
    Engine::RunDetached(CheckSyncData(), "the quest sync");
}

void HeroTrialQuestScene::FillRows() {
    std::vector<Ref<UserHeroTrialQuestResponse>> quests;
    HeroTrialManager* manager = HeroTrialManager::TryInstance();
    // A cached response wins even when its quest list is empty; the opening data counts only when
    // there is no response at all.
    const auto& source = manager && manager->CachedResponse() ? manager->CachedResponse()->quests
                                                              : data->heroTrialQuest;
    for (const auto& quest : source)
        if (quest) quests.push_back(quest);
    // The pool only grows. With five rows and three quests, the last two are deactivated below and
    // kept for later.
    while (pool.size() < quests.size()) {
        auto copy =
            Engine::Instantiate(questPrefab.Ptr(), questPrefab->Parent()->Self<Engine::Node>());
        pool.push_back(copy->Get<HeroTrialQuestViewItem>());
    }
    // Rows keep the quests' order, then each unclaimed one in turn moves to the top: the open
    // quests come first, the last of them on top, and the claimed ones follow in order.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pool[i]->GetNode()->SetActive(i < quests.size());
        if (i < quests.size()) pool[i]->GetNode()->SetAsLastSibling();
    }
    // Has to follow the ordering loop, since Fill moves open rows to the front as it goes. With A
    // open, B claimed and C open, the order A, B, C becomes C, A, B.
    for (std::size_t i = 0; i < quests.size(); ++i)
        pool[i]->Fill(quests[i], [this](HeroTrialQuestViewItem& row) { OnClaimClick(row); });
    emptyState->SetActive(quests.empty());
    // The window holds the rows there are, so three quests leave no bare band under them; the
    // empty state keeps the room of two.
    const RowsFit fit{.rowHeight = kRowHeight,
                      .gap = kRowGap,
                      .chrome = kWindowChrome + kListPadding,
                      .fewest = kLeastRowsRoom,
                      .most = kMostRowsShown};
    FittedHeight::SetRectHeight(*questWindow, fit.Height(static_cast<int>(quests.size())));
    // Releases the lock that Claim takes; both ways out of Claim after its request pass through
    // here.
    isProcess = false;
}

float HeroTrialQuestScene::WindowHeight() const {
    auto rect = questWindow->Get<Engine::RectTransform>();
    return rect ? rect->SizeDelta().y : 0;
}

// Walks the template's siblings and not the pool, because the pool keeps the quests' order while
// the nodes are reordered. The pointers do not own their rows.
std::vector<HeroTrialQuestViewItem*> HeroTrialQuestScene::Rows() const {
    std::vector<HeroTrialQuestViewItem*> rows;
    Engine::Node* parent = questPrefab->Parent();
    for (const auto& child : parent->Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto row = child->Get<HeroTrialQuestViewItem>()) rows.push_back(row.get());
    }
    return rows;
}

// Only the quest is handed on, since the row may be filled with another one while the claim waits.
void HeroTrialQuestScene::OnClaimClick(HeroTrialQuestViewItem& row) {
    if (isProcess || !row.Quest()) return;
    StartRoutine(Claim(row.Quest()));
}

Engine::Task<> HeroTrialQuestScene::Claim(Ref<UserHeroTrialQuestResponse> quest) {
    HeroTrialManager* manager = HeroTrialManager::TryInstance();
    if (!manager) co_return;
    isProcess = true;
    std::shared_ptr<HeroTrialClaimQuestResponse> answer;
    {
        // The block limits the guard to the request, so it is gone before the reward popup opens.
        CanvasEventsOff off(this);
        answer = co_await manager->GetRewardInQuest(quest->id);
    }
    if (!answer) {
        // The row marked its quest claimed before asking; the server kept it open, so the
        // quest is open again here too.
        quest->isClaimed = false;
        FillRows();
        co_return;
    }
    // Claim can also be called without the row's button, so the mark is set here too.
    quest->isClaimed = true;
    ServerManager::Instance().HandleRewardResponse(*answer);
    if (!answer->rewards.Empty()) {
        AnalyticManager::AnalyticEarnCurrency(answer->rewards, std::string(Feature::hero_trial));
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = answer->rewards;
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    }
    FillRows();
}

Engine::Task<> HeroTrialQuestScene::CheckSyncData() {
    QuestManager* quests = QuestManager::TryInstance();
    if (!quests) co_return;
    if (needSyncDaily) {
        co_await quests->SyncDailyQuestData();
        needSyncDaily = false;
    }
    if (needSyncWeekly) {
        co_await quests->SyncWeeklyQuestData();
        needSyncWeekly = false;
    }
}

// The end time comes from the opening data even when the quests come from the cache.
void HeroTrialQuestScene::ShowEndTime() {
    ShowTrialEndTime(*this, endTimeText.Ptr(), data->endTime, countdown,
                     [] { SceneManager::Instance().Close(kScene); });
}

}  // namespace Velkar
