/*
 * Shows how far the player has come in the event and leads on to its chest reviews and stage
 * board. On opening, it takes the caller's data and, if the trial manager exists, asks for the
 * event anew, staying invisible until the answer arrives and closing if none does. The answer goes
 * into dataCopy, from which RefreshView draws the progress, the start button and the countdown.
 * Coming back to the top of the stack redraws from that same copy without a request.
 */
#include "modes/herotrial/popup_hero_trial_bountiful.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/canvas.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/lodge/hero_ui.h"
#include "modes/common/mode_screen.h"
#include "modes/herotrial/hero_trial_board.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/herotrial/trial_end_time.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/events/event_helper.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

// The review popup takes its items as Refs, so each one is copied into a new Ref. The review
// therefore keeps its list when CopyFrom later replaces allStagesReward.
std::vector<Engine::Ref<Item>> ItemRefs(const std::vector<Item>& items) {
    std::vector<Engine::Ref<Item>> refs;
    refs.reserve(items.size());
    for (const Item& item : items) refs.push_back(Engine::MakeRef<Item>(item));
    return refs;
}

}  // namespace

// Leaves isShowStartButton as it was, because the value comes from whoever opened the popup and
// not from the response.
void PopupHeroTrialBountifulScene::PopupHeroTrialBountifulSceneData::CopyFrom(
    const HeroTrialResponse& response) {
    allStagesReward = response.allStagesReward;
    treasureChest = response.treasureChest;
    stages = response.stages;
    quests = response.quests;
    totalStageWin = response.totalStageWin;
    endTime = response.endTime;
}

// A null stage counts towards the total but not as claimed. Ten stages with three claimed and an
// untouched treasure chest give 3 of 10 and 0 of 1.
PopupHeroTrialBountifulScene::Progress PopupHeroTrialBountifulScene::CountProgress(
    const PopupHeroTrialBountifulSceneData& data) {
    Progress progress;
    progress.stageCount = static_cast<int>(data.stages.size());
    progress.claimedStages = static_cast<int>(
        std::count_if(data.stages.begin(), data.stages.end(),
                      [](const auto& stage) { return stage && stage->isClaimed; }));
    progress.treasureClaimed = data.treasureChest && data.treasureChest->isClaimed ? 1 : 0;
    return progress;
}

void PopupHeroTrialBountifulScene::OnAwake() {
    closeButton->onClick = [] { SceneManager::Instance().Close(); };
    diamondChestButton->onClick = Call(&PopupHeroTrialBountifulScene::OnTapTreasureChest);
    rewardChestButton->onClick = Call(&PopupHeroTrialBountifulScene::OnTapRewardChest);
    startButton->onClick = Call(&PopupHeroTrialBountifulScene::onClickStart);
}

// The same pointer is tried as both kinds of data. A failed cast clears levelUpData but leaves
// dataCopy alone, so dataCopy is never null and the other methods use it unchecked.
void PopupHeroTrialBountifulScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    levelUpData = std::dynamic_pointer_cast<LevelUpSceneData>(data);
    if (auto copy = std::dynamic_pointer_cast<PopupHeroTrialBountifulSceneData>(data))
        dataCopy = std::move(copy);
    startButton->GetNode()->SetActive(true);
    IsAsyncComplete = true;
    RequestData();
}

void PopupHeroTrialBountifulScene::OnTopView() {
    Controller::OnTopView();
    // The popup can reach the top before any event is in; without this check it would draw 0/0 and
    // count down to an end time of 0.
    if (dataCopy->HasEvent()) RefreshView();
}

void PopupHeroTrialBountifulScene::SetShown(bool shown) {
    auto group = GetNode()->Get<Engine::CanvasGroup>();
    if (!group) group = GetNode()->Add<Engine::CanvasGroup>();
    // Alpha alone would leave the invisible buttons open to taps, so input is switched together
    // with it.
    group->alpha = shown ? 1.F : 0.F;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

Engine::Task<> PopupHeroTrialBountifulScene::RequestData() {
    HeroTrialManager* manager = HeroTrialManager::TryInstance();
    if (!manager) {
        // With no manager to ask, the data given on opening is drawn if it holds an event.
        if (dataCopy->HasEvent()) RefreshView();
        co_return;
    }
    // Hidden until the trial's service answers with a fresh event.
    SetShown(false);
    // Has to come before GetHeroTrialData, the call it is meant to affect.
    manager->ForceCallAtNext();
    const std::shared_ptr<HeroTrialResponse> event = co_await manager->GetHeroTrialData();
    if (!event) {
        // The service has shown the error box; a popup left hidden on the stack would only
        // swallow the next back key, so it closes.
        SceneManager::Instance().Close(std::string(kScene));
        co_return;
    }
    // Nothing is awaited between this and RefreshView, so the popup reappears with its new values.
    SetShown(true);
    dataCopy->CopyFrom(*event);
    RefreshView();
}

void PopupHeroTrialBountifulScene::RefreshView() {
    const Progress progress = CountProgress(*dataCopy);
    // An event without stages gives 0 instead of a division by zero. The cast keeps 3 of 10 at
    // 0.3, where integer division would give 0.
    rewardChestProgress->SetProgress(
        progress.stageCount > 0 ? static_cast<float>(progress.claimedStages) / progress.stageCount
                                : 0.0F);
    rewardChestText->SetText(
        Engine::FormatText("{0}/{1}", progress.claimedStages, progress.stageCount));
    diamondChestProgress->SetProgress(static_cast<float>(progress.treasureClaimed));
    diamondChestText->SetText(Engine::FormatText("{0}/1", progress.treasureClaimed));

    ReddotManager& badges = ReddotManager::Instance();
    if (badges.IsRegistered(ReddotName::HeroTrialLibrary))
        badges.CheckReddot(ReddotName::HeroTrialLibrary);
    // One dot stands for two badges: either a stage or a quest lights it, and it goes out only
    // when both are clear.
    starRedDot->SetActive(badges.HaveReddot(ReddotName::HeroTrialStage) ||
                          badges.HaveReddot(ReddotName::HeroTrialQuest));
    // Data from the hero screen decides over the start button when there is any; otherwise the
    // popup's own flag does, which is true by default.
    startButton->GetNode()->SetActive(levelUpData ? levelUpData->isShowStartButton
                                                  : dataCopy->isShowStartButton);
    ShowEndTime();
}

void PopupHeroTrialBountifulScene::ShowEndTime() {
    ShowTrialEndTime(*this, endTimeText.Ptr(), dataCopy->endTime, countdown,
                     Call(&PopupHeroTrialBountifulScene::OnEventEnded));
}

void PopupHeroTrialBountifulScene::OnEventEnded() {
    if (levelUpData) {
        // The hero screen is held weakly and may be gone when the event ends; then only the popup
        // is closed.
        if (auto hero = levelUpData->levelUpScene.lock()) hero->hideAdventureButton();
    }
    SceneManager::Instance().Close(std::string(kScene));
}

void PopupHeroTrialBountifulScene::ShowReview(const std::vector<Item>& items) {
    auto review = std::make_shared<PopupReviewReward::PopupReviewRewardData>();
    review->ListItems = ItemRefs(items);
    SceneManager::Instance().Popup(std::string(PopupReviewReward::kScene), review);
}

void PopupHeroTrialBountifulScene::OnTapTreasureChest() {
    const auto& chest = dataCopy->treasureChest;
    // A missing chest is answered like a claimed one, with the message and no review.
    if (!chest || chest->isClaimed) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_HR_RECEIVE_ALL_REWARD"));
        return;
    }
    ShowReview(chest->rewards);
}

void PopupHeroTrialBountifulScene::OnTapRewardChest() {
    // This reward has no claimed flag in dataCopy, so the empty list alone leads to the message.
    if (dataCopy->allStagesReward.empty()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_HR_RECEIVE_ALL_REWARD"));
        return;
    }
    ShowReview(dataCopy->allStagesReward);
}

// The board is built from the cached event and not from dataCopy. When the cache yields none, the
// popup still closes and nothing opens in its place.
void PopupHeroTrialBountifulScene::onClickStart() {
    SceneManager::Instance().Close(std::string(kScene));
    auto board = HeroTrialBountifulDetailScene::FromCache();
    if (!board) return;
    // Runs detached because this popup has just been told to close and should not carry the
    // board's opening.
    Engine::RunDetached(SceneManager::Instance().AsyncView(std::string(kBoardScene), true, board),
                        "the hero trial's stage board");
}

}  // namespace Velkar
