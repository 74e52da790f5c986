/*
 * Draws the hero trial's board: a row for each stage, the treasure chest at the end, and a bubble
 * that shows a chest's rewards. The board takes its data from its opener or the manager's cache,
 * and Redraw hands each row its stage record before the treasure chest counts the wins from those
 * rows. A chest click either shows the bubble or claims: it sends the request, marks the record as
 * claimed, shows the rewards and repaints the chest. Rows hold the board weakly and look it up
 * again whenever they need it, because it can close while a claim is waiting.
 */
#include "modes/herotrial/hero_trial_board.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>

#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"
#include "modes/common/chest_animation.h"
#include "modes/common/mode_screen.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/herotrial/hero_trial_quest_scene.h"
#include "modes/herotrial/popup_hero_trial_bountiful.h"
#include "modes/herotrial/popup_hero_trial_stage_enemies.h"
#include "modes/herotrial/trial_end_time.h"
#include "net/request/server_manager.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr float kFadeSeconds = 0.5F;
constexpr float kStaySeconds = 2.5F;

// The chest sprite names of the event boards: closed, glowing (ready) and opened.
std::string ChestSpriteName(int index, std::string_view look) {
    // The look becomes part of the pattern and only the index is formatted in: index 2 with "GLOW"
    // gives DeepBottomExplorer_chest_2_GLOW.
    return Engine::FormatText("DeepBottomExplorer_chest_{0}_" + std::string(look), index);
}

// The claimed items of an answer: merged into the save, told to analytics, then shown until the
// reward popup closes.
Engine::Task<> ShowClaimed(BaseResponse answer) {
    // Runs before the empty check, so an answer without rewards is still handled; it just skips
    // the analytics and the popup. The answer is taken by value because this task goes on after
    // its first wait.
    ServerManager::Instance().HandleRewardResponse(answer);
    if (answer.rewards.Empty()) co_return;
    AnalyticManager::AnalyticEarnCurrency(answer.rewards, std::string(Feature::hero_trial));
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer.rewards;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
}

std::weak_ptr<HeroTrialBountifulDetailScene> BoardOf(HeroTrialBountifulDetailScene* owner) {
    // A weak pointer lets a row outlive or wait past its board without keeping it alive.
    if (!owner) return {};
    return owner->Self<HeroTrialBountifulDetailScene>();
}

// The board while it is open; null once it has closed.
std::shared_ptr<HeroTrialBountifulDetailScene> LiveBoard(
    const std::weak_ptr<HeroTrialBountifulDetailScene>& board) {
    auto live = board.lock();
    if (!live || live->IsDestroyed()) return nullptr;
    return live;
}

}  // namespace

// ---- Reward bubble --------------------------------------------------------------------------

void HeroTrialStageRewardInfo::OnAwake() {
    group = GetNode()->Get<Engine::CanvasGroup>();
    if (!group) group = GetNode()->Add<Engine::CanvasGroup>();
    // The laid-out cell serves only as the template that Show copies, so it stays hidden itself.
    itemCell->SetActive(false);
}

void HeroTrialStageRewardInfo::OnDisable() {
    sequence.Kill();
}

int HeroTrialStageRewardInfo::ShownCells() const {
    // Spare cells stay in the list but inactive, so the list's size would count too many.
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const auto& cell) {
        return cell->GetNode()->ActiveSelf();
    }));
}

void HeroTrialStageRewardInfo::Show(const std::vector<Item>& rewards, bool isClaimed,
                                    glm::vec3 position) {
    // A fade-out still running from the last bubble would otherwise reach its callback and switch
    // this new one off.
    sequence.Kill();
    GetNode()->SetWorldPosition(position + glm::vec3(0, kAbove, 0));
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    GetNode()->SetActive(true);
    txtInfo->SetText(ScreenTexts::Tr(isClaimed ? "STRING_MILESTONE_REWARD_INFO_CLAIMED"
                                               : "STRING_MILESTONE_REWARD_INFO"));
    auto prefab = itemCell->Get<AllItemView>();
    // Cells are reused and the list only grows. After five rewards, a chest with two refills cells
    // 0 and 1 and hides cells 2 to 4.
    while (cells.size() < rewards.size()) {
        auto copy = Engine::Instantiate(itemCell.Ptr(), itemCell->Parent()->Self<Engine::Node>());
        cells.push_back(copy->Get<AllItemView>());
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool shown = i < rewards.size();
        cells[i]->GetNode()->SetActive(shown);
        if (shown) cells[i]->Init(rewards[i].itemId, rewards[i].number);
    }
    // Each showing starts from transparent, wherever the last fade stopped. The bubble fades in
    // for 0.5 s, stays for 2.5 s and then fades out for 0.5 s, so it is gone after about 3.5 s
    // unless another call cuts in.
    group->alpha = 0;
    sequence = Engine::Sequence();
    sequence.Append(Engine::FadeTo(*group, 1, kFadeSeconds))
        .AppendInterval(kStaySeconds)
        .AppendCallback([this] { Hide(false); });
    sequence.SetLink(*this);
}

void HeroTrialStageRewardInfo::Hide(bool imediately) {
    // Whatever fade or wait is pending ends here, so the immediate path cannot be followed by a
    // late callback and the slow path does not compete with a running fade-in.
    sequence.Kill();
    if (imediately) {
        GetNode()->SetActive(false);
        return;
    }
    sequence = Engine::Sequence();
    // The node is switched off only after the fade, as an inactive bubble would vanish at once.
    sequence.Append(Engine::FadeTo(*group, 0, kFadeSeconds)).AppendCallback([this] {
        GetNode()->SetActive(false);
    });
    sequence.SetLink(*this);
}

// ---- A stage --------------------------------------------------------------------------------

void HeroTrialStage::OnAwake() {
    chestButton->onClick = Call(&HeroTrialStage::OnChestButtonClicked);
    // The claim button and the chest share one handler, which picks between showing and claiming
    // from the stage's record.
    claimButton->onClick = Call(&HeroTrialStage::OnChestButtonClicked);
    challengeButton->onClick = Call(&HeroTrialStage::onClickChallengeButton);
    victoriousButton->onClick = Call(&HeroTrialStage::onClickVictoriousButton);
}

void HeroTrialStage::Init(Ref<::Velkar::UserHeroTrialStageResponse> userHeroTrialStage,
                          HeroTrialBountifulDetailScene* heroTrialBountifulDetailScene) {
    UserHeroTrialStage = std::move(userHeroTrialStage);
    board = BoardOf(heroTrialBountifulDetailScene);
    stageId = UserHeroTrialStage->stage;
    // The sprite indexes must be set before this call; Redraw does so when it creates the row.
    bgImage->SetSprite(Engine::FormatText("DeepBottomExplorer_bg_{0}", bgSrpiteIndex));
    stageText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_HR_STAGE"), stageId));
    UpdateChest();
    UpdateChestAnim();
}

bool HeroTrialStage::ChallengeShown() const {
    return challengeButton->GetNode()->ActiveSelf();
}
bool HeroTrialStage::ClaimShown() const {
    return claimButton->GetNode()->ActiveSelf();
}
bool HeroTrialStage::PassedShown() const {
    return victoriousButton->GetNode()->ActiveSelf();
}

void HeroTrialStage::resetButton() {
    challengeButton->GetNode()->SetActive(false);
    claimButton->GetNode()->SetActive(false);
    victoriousButton->GetNode()->SetActive(false);
}

void HeroTrialStage::UpdateChest() {
    // All three buttons go off first, so each branch has to switch on just its own. A won and
    // claimed stage shows the passed button, a won one the claim button, and any other the
    // challenge button.
    resetButton();
    const auto& stage = *UserHeroTrialStage;
    // The hint beside the chest says what the stage waits for.
    if (stage.hasWon && stage.isClaimed) {
        chestSprite = ChestSpriteName(chestSpriteIndex, "OPEN");
        victoriousButton->GetNode()->SetActive(true);
        stageHint->SetTextKey("STRING_HR_STAGE_HINT_CLAIMED");
    } else if (stage.hasWon) {
        chestSprite = ChestSpriteName(chestSpriteIndex, "GLOW");
        claimButton->GetNode()->SetActive(true);
        stageHint->SetTextKey("STRING_HR_STAGE_HINT_READY");
    } else {
        chestSprite = ChestSpriteName(chestSpriteIndex, "CLOSE");
        challengeButton->GetNode()->SetActive(true);
        stageHint->SetTextKey("STRING_HR_STAGE_HINT");
    }
    chestImage->SetSprite(chestSprite);
}

void HeroTrialStage::UpdateChestAnim() {
    const auto& stage = *UserHeroTrialStage;
    // Only a chest that is won and not yet claimed shakes; the other states play the default
    // animation.
    animState = std::string(stage.hasWon && !stage.isClaimed ? ChestAnimation::kShake
                                                             : ChestAnimation::kDefault);
    ChestAnimation::Play(*chestImage->GetNode(), animState);
}

void HeroTrialStage::onClickChallengeButton() {
    auto open = std::make_shared<PopupHeroTrialStageEnemies::PopupHeroTrialStageEnemiesData>();
    open->enemies = UserHeroTrialStage->enemies;
    open->stageId = stageId;
    Engine::RunDetached(
        SceneManager::Instance().Popup(std::string(PopupHeroTrialStageEnemies::kScene), open),
        "the stage's enemies");
}

void HeroTrialStage::onClickVictoriousButton() {
    ToastMessageController::Show(ScreenTexts::Tr("STRING_HR_PASS_THIS_STAGE"));
}

Engine::Task<> HeroTrialStage::OnChestButtonClicked() {
    // Held locally because a redraw during the waits below may give this row another record; the
    // claimed flag must land on the one that was clicked.
    const Ref<::Velkar::UserHeroTrialStageResponse> stage = UserHeroTrialStage;
    const glm::vec3 at = chestButton->GetNode()->WorldPosition();
    // A stage not yet won only previews its rewards, and no request is sent.
    if (!stage->hasWon) {
        SoundManager::PlayUi(UiClipId::UI_tap, this);
        if (const auto live = LiveBoard(board)) live->RewardInfo().Show(stage->rewards, false, at);
        co_return;
    }
    SoundManager::PlayUi(UiClipId::UI_collect_btn, this);
    if (stage->isClaimed) {
        if (const auto live = LiveBoard(board)) live->RewardInfo().Show(stage->rewards, true, at);
        co_return;
    }
    HeroTrialManager* manager = HeroTrialManager::TryInstance();
    if (!manager) co_return;
    {
        // The guard lives to the end of this block, so it spans both the request and the reward
        // popup.
        const CanvasEventsOff input(LiveBoard(board).get());
        const auto answer = co_await manager->GetRewardInStage(stageId);
        // A refused claim leaves the chest as it was and says nothing.
        if (answer) {
            // Set before the rewards are shown, so a redraw while the popup is open already finds
            // this record claimed.
            stage->isClaimed = true;
            co_await ShowClaimed(*answer);
        }
    }
    // The row may have been destroyed during the waits, so its widgets are touched only if it was
    // not.
    if (!IsDestroyed()) UpdateChest();
}

// ---- The treasure chest ---------------------------------------------------------------------

void HeroTrialFinalStage::OnAwake() {
    chestButton->onClick = Call(&HeroTrialFinalStage::OnChestButtonClicked);
}

void HeroTrialFinalStage::Init(Ref<UserHeroTrialChestRewardResponse> chest,
                               HeroTrialBountifulDetailScene* owner) {
    chestData = std::move(chest);
    board = BoardOf(owner);
    // A board without a treasure chest gives id 0 here; the click handler stops early in that
    // case.
    stageId = chestData ? chestData->id : 0;
    int won = 0;
    int cards = 0;
    if (owner) {
        for (const auto& view : owner->Stages()) {
            // Spare rows are inactive but keep the record of an earlier redraw, so they must not
            // count. With four active rows of which three are won, the text reads 3/4 and
            // progressIndex is 3.
            if (!view->GetNode()->ActiveSelf() || !view->UserHeroTrialStageResponse()) continue;
            ++cards;
            if (view->UserHeroTrialStageResponse()->hasWon) ++won;
        }
    }
    progressIndex = won;
    progressText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_HR_TREASURE_CHEST_PROGRESS"),
                                             Engine::FormatText("{0}/{1}", won, cards)));
    UpdateChestImage();
}

void HeroTrialFinalStage::UpdateChestImage() {
    // The chest glows and shakes when enough stages are won and it is unclaimed, is open and still
    // once claimed, and otherwise stays closed and still.
    const bool ready = progressIndex == HeroTrialRules::kStagesForTreasure;
    const bool claimed = chestData && chestData->isClaimed;
    chestSprite = ChestSpriteName(chestSpriteIndex, ready ? (claimed ? "OPEN" : "GLOW") : "CLOSE");
    chestImage->SetSprite(chestSprite);
    animState = std::string(ready && !claimed ? ChestAnimation::kShake : ChestAnimation::kDefault);
    ChestAnimation::Play(*chestImage->GetNode(), animState);
}

Engine::Task<> HeroTrialFinalStage::OnChestButtonClicked() {
    SoundManager::PlayUi(UiClipId::UI_collect_btn, this);
    const Ref<UserHeroTrialChestRewardResponse> chest = chestData;
    if (!chest) co_return;
    if (progressIndex < HeroTrialRules::kStagesForTreasure || chest->isClaimed) {
        SoundManager::PlayUi(UiClipId::UI_tap, this);
        if (const auto live = LiveBoard(board))
            live->RewardInfo().Show(chest->rewards, true, chestButton->GetNode()->WorldPosition());
        co_return;
    }
    {
        const CanvasEventsOff input(LiveBoard(board).get());
        HeroTrialClaimStageRequest request;
        // The treasure chest is claimed through the stage request, with the chest's own id in the
        // stage field.
        request.stage = chest->id;
        const HeroTrialClaimStageResponse answer =
            co_await ModeRequests::HeroTrialClaimStage(request);
        // A failed answer leaves the flag alone, so the chest keeps its look and can be clicked
        // again.
        if (!answer.Failed()) {
            chest->isClaimed = true;
            co_await ShowClaimed(answer);
        }
    }
    if (!IsDestroyed()) UpdateChestImage();
}

// ---- The board ------------------------------------------------------------------------------

std::shared_ptr<HeroTrialBountifulDetailScene::HeroTrialBountifulDetailData>
HeroTrialBountifulDetailScene::FromCache() {
    HeroTrialManager* manager = HeroTrialManager::TryInstance();
    const auto& cached = manager ? manager->CachedResponse() : nullptr;
    // Null means there is no manager or it has no answer yet; OnActive then falls back to an empty
    // board.
    if (!cached) return nullptr;
    auto open = std::make_shared<HeroTrialBountifulDetailData>();
    open->treasureChest = cached->treasureChest;
    open->stages = cached->stages;
    open->quests = cached->quests;
    open->totalStageWin = cached->totalStageWin;
    open->endTime = cached->endTime;
    return open;
}

void HeroTrialBountifulDetailScene::OnAwake() {
    stagePrefab->GetNode()->SetActive(false);
    btnProgress->onClick = Call(&HeroTrialBountifulDetailScene::onClickMenuButton);
    btnQuest->onClick = Call(&HeroTrialBountifulDetailScene::OnQuestClick);
    btnScrollToChest->onClick = Call(&HeroTrialBountifulDetailScene::onClickScrollToChestButton);
    btnBack->onClick = [this] {
        SceneManager::Instance().Close(kScene);
        PlayUiSound(UiClipId::UI_pop_close);
    };
}

void HeroTrialBountifulDetailScene::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    HideModeBarsFor(kScene);
    // A bubble left from the previous opening goes at once, without its fade.
    rewardInfo->Hide(true);
    // The opener's data comes first, then what the board kept from an earlier opening, then the
    // manager's cache, and last an empty record. From here on data is set, so Redraw does not
    // return early.
    if (auto board = std::dynamic_pointer_cast<HeroTrialBountifulDetailData>(open))
        data = std::move(board);
    if (!data) data = FromCache();
    if (!data) data = std::make_shared<HeroTrialBountifulDetailData>();
    Redraw();
    ShowEndTime();
    IsAsyncComplete = true;
}

void HeroTrialBountifulDetailScene::OnTopView() {
    Controller::OnTopView();
    SceneManager::Instance().Close(PopupHeroTrialStageEnemies::kScene);
    // Coming back to the top, the board takes the stages the manager now holds, so a fight won
    // meanwhile can show. Only the stages are replaced; the treasure chest and the end time stay
    // as they were.
    if (HeroTrialManager* manager = HeroTrialManager::TryInstance();
        manager && manager->CachedResponse() && data)
        data->stages = manager->CachedResponse()->stages;
    Redraw();
}

void HeroTrialBountifulDetailScene::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

void HeroTrialBountifulDetailScene::Redraw() {
    if (!data) return;
    std::vector<Ref<::Velkar::UserHeroTrialStageResponse>> stages;
    // Empty records are dropped first, so row i always matches entry i of this list, which is also
    // the one the scroll target is worked out from.
    for (const auto& stage : data->stages)
        if (stage) stages.push_back(stage);
    while (stageViews.size() < stages.size()) {
        auto copy = Engine::Instantiate(stagePrefab->GetNode()->Self<Engine::Node>(),
                                        stagePrefab->GetNode()->Parent()->Self<Engine::Node>());
        auto view = copy->Get<HeroTrialStage>();
        // The chest and the ground take turns down the board.
        const int index = static_cast<int>(stageViews.size());
        // Chests repeat every three rows and grounds every two, so a pairing returns after six.
        // Row index 4 gets chest 2 (1 + 4 % 3) and ground 1 (1 + 4 % 2).
        view->chestSpriteIndex = 1 + index % 3;
        view->bgSrpiteIndex = 1 + index % 2;
        stageViews.push_back(view);
    }
    for (std::size_t i = 0; i < stageViews.size(); ++i) {
        Engine::Node& node = *stageViews[i]->GetNode();
        node.SetActive(i < stages.size());
        if (i < stages.size()) {
            // Moving each active row to the end in turn leaves them in stage order, whatever order
            // the copies were created in.
            node.SetAsLastSibling();
            stageViews[i]->Init(stages[i], this);
        }
    }
    // The treasure chest moves last, which keeps it after the stage rows, including ones just
    // added.
    finalStage->GetNode()->SetAsLastSibling();
    scrollTarget = HeroTrialRules::ScrollTarget(stages);
    StartRoutine(onClickScrollToChestButton());
    // Must follow the loop above, because it counts wins from the rows that are active and already
    // hold their new records.
    finalStage->Init(data->treasureChest, this);
    ReddotManager& badges = ReddotManager::Instance();
    // The badge is checked again only if it is registered, and before its state is read for the
    // dot.
    if (badges.IsRegistered(ReddotName::HeroTrialQuest))
        badges.CheckReddot(ReddotName::HeroTrialQuest);
    questRedDot->SetVisible(badges.HaveReddot(ReddotName::HeroTrialQuest));
}

Engine::Task<> HeroTrialBountifulDetailScene::onClickScrollToChestButton() {
    // A target outside the rows, such as a negative one, means there is nothing to scroll to.
    if (scrollTarget < 0 || scrollTarget >= static_cast<int>(stageViews.size())) co_return;
    // Copied because a redraw during the next frame may change the member. That frame also gives
    // rows just added or switched on time to be laid out before their position is used.
    const int target = scrollTarget;
    co_await Engine::NextFrame();
    if (target >= static_cast<int>(stageViews.size())) co_return;
    if (auto* rect = stageViews[static_cast<std::size_t>(target)]
                         ->GetNode()
                         ->Get<Engine::RectTransform>()
                         .get())
        ScrollRectUtil::ScrollToYPos(*scroll, *rect, kScrollSeconds);
}

Engine::Task<> HeroTrialBountifulDetailScene::onClickMenuButton() {
    SceneManager& screens = SceneManager::Instance();
    screens.Close(PopupHeroTrialBountifulScene::kScene);
    // The popup opens only after OnActive has finished, which sets this flag as its last step.
    co_await Engine::WaitUntil([this] { return IsAsyncComplete; });
    co_await Engine::NextFrame();
    auto open = std::make_shared<PopupHeroTrialBountifulScene::LevelUpSceneData>();
    open->isShowStartButton = false;
    co_await screens.AsyncView(std::string(PopupHeroTrialBountifulScene::kScene), false, open);
}

void HeroTrialBountifulDetailScene::OnQuestClick() {
    auto open = std::make_shared<HeroTrialQuestScene::HeroTrialQuestSceneData>();
    // The cached answer is preferred, since it can be newer than what the board was opened with;
    // the board's own copy serves when there is none.
    if (HeroTrialManager* manager = HeroTrialManager::TryInstance();
        manager && manager->CachedResponse()) {
        open->heroTrialQuest = manager->CachedResponse()->quests;
        open->endTime = manager->CachedResponse()->endTime;
    } else if (data) {
        open->heroTrialQuest = data->quests;
        open->endTime = data->endTime;
    }
    Engine::RunDetached(
        SceneManager::Instance().Popup(std::string(HeroTrialQuestScene::kScene), open),
        "the trial quests");
}

void HeroTrialBountifulDetailScene::ShowEndTime() {
    // The board closes through the callback passed here; without data the end time is 0.
    ShowTrialEndTime(*this, endTimeText.Ptr(), data ? data->endTime : 0, countdown,
                     [] { SceneManager::Instance().Close(kScene); });
}

}  // namespace Velkar
