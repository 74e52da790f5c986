/*
 * Shows the leader of each ladder and leads on to the boards and to claiming all rewards at once.
 * OnActive starts RequestData, which hides the blocks, waits for the manager's answer, fills the
 * blocks and then sets the badges, the claim-all button and the entrance. `IsReadyData` on a block
 * carries the result of the filling to the step that shows it. `allowAnimation` chooses between
 * the entrance and the finished picture: opening the wall sets it and claiming all clears it, so
 * the reload after a claim comes without movement.
 */
#include "modes/honour/wall_of_honor_scene.h"
#include "net/endpoints/events/reward_requests.h"

#include <algorithm>
#include <limits>

#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "modes/common/mode_screen.h"
#include "modes/honour/woh_leader_board_scene.h"
#include "modes/honour/woh_manager.h"
#include "net/request/server_manager.h"
#include "records/heroes/hero_enums.h"
#include "records/modes/modes_wire.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// The side ladders slide and the columns grow on separate timings.
constexpr double kSlideSeconds = 0.4;
// The score's left inset in its pill: clear of the race icon, or the right one without it.
constexpr float kScoreInsetByIcon = 60;
constexpr float kScoreInsetBare = 14;
constexpr double kGrowSeconds = 0.3;
// The columns start at 0, 0.1 and 0.2 seconds, so the last one is full 0.5 seconds after the
// growth begins.
constexpr double kGrowStagger = 0.1;

// Null for a node without a rect; the callers test for it and leave that part as it is.
std::shared_ptr<Engine::RectTransform> RectOf(Engine::Node& node) {
    return node.Get<Engine::RectTransform>();
}

}  // namespace

// ---- A leader block -------------------------------------------------------------------------

void WoHTopData::SetData(const UserLeaderBoardData& entry, ProgressionType ladder) {
    // Empty for a ladder that belongs to no race. The icon is hidden then, and the score's left
    // inset shrinks from 60 to 14, equal to the right one.
    const std::string_view race = WoHRules::RaceName(ladder);
    raceImage->GetNode()->SetActive(!race.empty());
    if (!race.empty()) {
        // A name the enum does not know becomes Unknown. If no icon is found for it, the image
        // keeps the sprite it had.
        const auto type =
            Engine::ParseEnum<RaceCharacterType>(race).value_or(RaceCharacterType::Unknown);
        if (IconManager* icons = IconManager::TryInstance())
            if (const auto* sprite = icons->GetRaceIcon(type)) raceImage->SetSprite(*sprite);
    }
    if (auto rect = RectOf(*pointText->GetNode())) {
        rect->Stretch(race.empty() ? kScoreInsetBare : kScoreInsetByIcon, 0, kScoreInsetBare, 0);
    }
    pointText->SetText(WoHRules::PointsText(ladder, entry.point));
    nickNameText->SetText(entry.nickName);
    avatarUi->SetData(entry.avatarId, entry.currentLevel, entry.frameId);
}

// ---- The wall -------------------------------------------------------------------------------

void WallOfHonorScene::OnAwake() {
    // Lower than any time the clock can give, so "not requested yet" cannot be mistaken for a real
    // time.
    lastTimeRequest = std::numeric_limits<double>::lowest();
    stageData->ButtonDetail().onClick = Call(&WallOfHonorScene::OnTapStageLb);
    worldTowerData->ButtonDetail().onClick = Call(&WallOfHonorScene::OnTapWorldTowerLb);
    humanData->ButtonDetail().onClick = Call(&WallOfHonorScene::OnTapHumanLb);
    beastData->ButtonDetail().onClick = Call(&WallOfHonorScene::OnTapBeastLb);
    machineData->ButtonDetail().onClick = Call(&WallOfHonorScene::OnTapMachineLb);
    claimAllButton->onClick = Call(&WallOfHonorScene::OnTapClaimAll);
    backButton->onClick = Call(&WallOfHonorScene::OnTapBackKey);
    mainController = this;
}

void WallOfHonorScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    HideModeBarsFor(kScene);
    IsAsyncComplete = true;
    // Has to be set before RequestData starts, which reads the flag before its first wait.
    allowAnimation = true;
    Engine::RunDetached(RequestData(), "the wall of honour");
}

// Badges can change while another screen lies over the wall, for example through a claim in the
// milestone popup, so they are read again here.
void WallOfHonorScene::OnTopView() {
    Controller::OnTopView();
    HideModeBarsFor(kScene);
    SetRedDots();
}

void WallOfHonorScene::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

// The stage block is also the fallback after the switch, so a value outside the listed ones still
// gives a valid reference.
WoHTopData& WallOfHonorScene::Block(ProgressionType ladder) const {
    switch (ladder) {
        case ProgressionType::humanProgression:
            return *humanData;
        case ProgressionType::beastProgression:
            return *beastData;
        case ProgressionType::machineProgression:
            return *machineData;
        case ProgressionType::worldTowerProgression:
            return *worldTowerData;
        case ProgressionType::stageProgression:
            break;
    }
    return *stageData;
}

bool WallOfHonorScene::ClaimAllShown() const {
    return claimAllButton->GetNode()->ActiveSelf();
}

// Hides the blocks and the empty note together, so neither an old leader nor the note shows while
// the request runs.
void WallOfHonorScene::ResetView() {
    for (const ProgressionType ladder : WoHRules::WallOrder())
        Block(ladder).BaseView().SetActive(false);
    emptyWall->SetActive(false);
}

// Without the entrance this does nothing, and the middle of the wall stays up during a reload.
void WallOfHonorScene::resetAnimation(bool isActive) {
    if (allowAnimation) goMiddle->SetActive(isActive);
}

// Each wait for the server starts from hidden blocks. The overlay ends as soon as the answer is
// there, before the result is looked at, so a failed request does not leave it up.
Engine::Task<> WallOfHonorScene::RequestData() {
    LoadingSession loading;
    ResetView();
    resetAnimation(false);
    const auto response = co_await WoHManager::Instance().GetWallOfHonorData();
    loading.End();
    if (!response) {
        // The error box is up; the wall has nothing to show without the answer.
        goMiddle->SetActive(true);
        // ResetView has hidden the blocks, so the note stands alone.
        emptyWall->SetActive(true);
        co_return;
    }
    for (const ProgressionType ladder : WoHRules::WallOrder()) {
        WoHTopData& block = Block(ladder);
        // The answer is keyed by the name of the board key. A missing or null leader marks the
        // block as not ready, and it is then hidden and cannot be tapped.
        const auto* leader = response->data.Find(Engine::EnumName(WoHRules::BoardKey(ladder)));
        block.IsReadyData = leader && *leader;
        if (block.IsReadyData) block.SetData(**leader, ladder);
        block.ButtonDetail().SetInteractable(block.IsReadyData);
    }
    lastTimeRequest = WoHManager::RealSeconds();
    // The order matters: RefreshData reads the IsReadyData flags set in the loop, and
    // checkClaimAllActive reads the badges that SetRedDots has just set.
    RefreshData();
    SetRedDots();
    checkClaimAllActive();
    if (allowAnimation) {
        StartRoutine(Animation());
    } else {
        // The columns get their full height at once here; with the entrance, Animation grows them
        // from 0.
        for (Engine::Node* mask : {&*humanMask, &*beastMask, &*machineMask}) {
            if (const auto rect = RectOf(*mask))
                rect->SetSizeDelta({rect->SizeDelta().x, MaskHeight()});
        }
        goMiddle->SetActive(true);
    }
}

void WallOfHonorScene::RefreshData() {
    bool any = false;
    for (const ProgressionType ladder : WoHRules::WallOrder()) {
        WoHTopData& block = Block(ladder);
        block.BaseView().SetActive(block.IsReadyData);
        any = any || block.IsReadyData;
    }
    // The note appears when no ladder has a leader; a single ready block is enough to keep it
    // away.
    emptyWall->SetActive(!any);
}

void WallOfHonorScene::SetRedDots() {
    ReddotManager& badges = ReddotManager::Instance();
    // Comes before the reads below, so that the blocks take their badges from the state after the
    // check.
    badges.CheckReddot(ReddotName::WallOrHonor);
    for (const ProgressionType ladder : WoHRules::WallOrder())
        Block(ladder).RedDot().SetVisible(badges.HaveReddot(WoHRules::Badge(ladder)));
}

void WallOfHonorScene::checkClaimAllActive() {
    bool lit = false;
    for (const ProgressionType ladder : WoHRules::WallOrder())
        lit = lit || Block(ladder).RedDot().IsVisible();
    claimAllButton->GetNode()->SetActive(lit);
}

// The columns fill the middle below kMaskTop but do not get shorter than kMaskHeight. Without a
// rect the room counts as 0, and kMaskHeight is the result.
float WallOfHonorScene::MaskHeight() const {
    const auto middle = goMiddle->Get<Engine::RectTransform>();
    const float room = middle ? middle->Size().y - kMaskTop : 0;
    return std::max(room, kMaskHeight);
}

Engine::Task<> WallOfHonorScene::Animation() {
    if (!allowAnimation) co_return;
    const auto stage = RectOf(*stageLadder);
    const auto tower = RectOf(*worldTowerLadder);
    const std::shared_ptr<Engine::RectTransform> masks[] = {RectOf(*humanMask), RectOf(*beastMask),
                                                            RectOf(*machineMask)};
    // The start positions are set while the middle is still hidden; shown earlier, the wall would
    // flash in its final place before moving.
    for (const auto& mask : masks)
        if (mask) mask->SetSizeDelta({mask->SizeDelta().x, 0});
    if (stage) stage->SetAnchoredPosition({kStageStartX, stage->AnchoredPosition().y});
    if (tower) tower->SetAnchoredPosition({kWorldTowerStartX, tower->AnchoredPosition().y});
    goMiddle->SetActive(true);
    // Both side ladders move to x = 0 and keep their y, which is read back from the current
    // position.
    if (stage) Engine::AnchorTo(*stage, {0, stage->AnchoredPosition().y}, kSlideSeconds);
    if (tower) Engine::AnchorTo(*tower, {0, tower->AnchoredPosition().y}, kSlideSeconds);
    // The room the columns grow into is known once the layout has placed them.
    co_await Engine::NextFrame();
    const float height = MaskHeight();
    double delay = 0;
    for (const auto& mask : masks) {
        if (mask) {
            Engine::SizeTo(*mask, {mask->SizeDelta().x, height}, kGrowSeconds)
                .SetEase(Engine::Ease::Linear)
                .SetDelay(delay);
        }
        // Raised outside the test, so a missing column leaves its gap and the others keep their
        // times.
        delay += kGrowStagger;
    }
    co_return;
}

void WallOfHonorScene::OpenLeaderBoard(ProgressionType ladder) {
    PlayUiSound(UiClipId::UI_pop);
    auto data = std::make_shared<WoHLeaderBoardScene::WoHLeaderBoardData>();
    data->progressionType = ladder;
    // Detached, so the tap handler returns at once while the board opens.
    Engine::RunDetached(
        SceneManager::Instance().AsyncView(std::string(WoHLeaderBoardScene::kScene), true, data),
        "a wall-of-honour leader board");
}

void WallOfHonorScene::OnTapStageLb() {
    OpenLeaderBoard(ProgressionType::stageProgression);
}

void WallOfHonorScene::OnTapWorldTowerLb() {
    OpenLeaderBoard(ProgressionType::worldTowerProgression);
}

void WallOfHonorScene::OnTapHumanLb() {
    OpenLeaderBoard(ProgressionType::humanProgression);
}

void WallOfHonorScene::OnTapBeastLb() {
    OpenLeaderBoard(ProgressionType::beastProgression);
}

void WallOfHonorScene::OnTapMachineLb() {
    OpenLeaderBoard(ProgressionType::machineProgression);
}

Engine::Task<> WallOfHonorScene::OnTapClaimAll() {
    auto keep = Self<WallOfHonorScene>();
    // Input stays off until this coroutine ends, whichever way it returns.
    CanvasEventsOff input(mainController);
    const GetProgressionRewardAllRespone answer =
        co_await RewardRequests::GetProgressionRewardAll();
    // A failed answer leaves the badges, the button and the animation flag untouched, so the claim
    // can be tried again.
    if (answer.Failed()) co_return;
    // Must come before RequestData below, which asks the same manager: the reload has to show the
    // state after the claim.
    WoHManager::Instance().ForceCallAtNext();
    AnalyticEarnCurrency(answer.rewards);
    ServerManager::Instance().HandleRewardResponse(answer);
    // Cleared before the reload reads it, so the wall is refilled in place; the next OnActive sets
    // it again.
    allowAnimation = false;
    Engine::RunDetached(RequestData(), "the wall of honour");
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer.rewards;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
}

// Without a sound manager the music is left alone and the wall still closes.
void WallOfHonorScene::OnTapBackKey() {
    if (auto* sound = SoundManager::TryInstance()) {
        sound->StopBgm2();
        sound->SetBgm(BgmId::ENV_Camp);
    }
    SceneManager::Instance().Close(kScene);
}

void WallOfHonorScene::AnalyticEarnCurrency(const DicItem& reward) const {
    AnalyticManager::AnalyticEarnCurrency(reward, std::string(kFeature));
}

}  // namespace Velkar
