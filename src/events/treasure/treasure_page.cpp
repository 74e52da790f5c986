/*
 * Draws one tab of the mystical treasure, either as a locked panel with a countdown or as a grid
 * of quest pieces with row, column and special chests, and runs the claims made by tapping them.
 * Init must come first: it stores the tab, works out whether the special chest is won, then fills
 * pooled pieces and chests from the tab's shared records. A claim goes through the manager, marks
 * the held record, merges and shows the rewards, and only then redraws. A claimed piece also
 * reports back to the page, which sends effects to the chests, recounts them and hides the layer
 * once the picture is complete.
 */
#include "events/treasure/treasure_page.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "events/treasure/popup_progress_quest.h"
#include "events/treasure/treasure_manager.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "services/navigator/feature_navigator.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kEventScene = "s_MysticalTreasureEvent";
constexpr std::string_view kHubScene = "s_Events";
constexpr std::string_view kCountdownColour = "#00FAFF";
constexpr double kCoverFadeSeconds = 2;
// Shared out between the columns: with 4 of them each piece is 720 / 4 = 180 wide and high.
constexpr float kPictureSide = 720;
constexpr double kMaskSeconds = 0.5;
// The swing to each side of upright, so the chest turns through 16 degrees from one end to the
// other.
constexpr float kShakeDegrees = 8;
constexpr double kShakeSeconds = 0.12;

// Does nothing while no tooltip controller exists, so a tap on a chest then gives its sound and no
// more.
void ShowRewards(const std::vector<Item>& rewards) {
    if (ToolTipController* tip = ToolTipController::TryInstance())
        tip->ShowTooltipItem(rewards, true,
                             [] { SoundManager::PlayUi(UiClipId::UI_back_cancel_btn); });
}

// True while the time is still ahead. Without a time manager it compares with the event helper's
// server time, where a time equal to now no longer counts as ahead.
bool AfterNow(std::int64_t time) {
    return TimeManager::HasInstance() ? TimeManager::Instance().AfterNow(time)
                                      : time > EventHelper::ServerNow();
}

// Merges a claim's answer, logs what it gave and shows it until the popup closes.
Engine::Task<> Collect(BaseResponse answer) {
    // The answer is taken by value, so this coroutine owns it while the popup is open. The rewards
    // are merged before the popup shows, so closing the popup late or early does not affect them.
    ServerManager::Instance().HandleRewardResponse(answer);
    AnalyticManager::AnalyticEarnCurrency(answer.rewards, std::string(Feature::mystical_treasure));
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : answer.rewards) popup->DictRewardItems.Set(id, amount);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
}

// Claims a chest by id: the tap sound, then its rewards, or the tooltip of a chest that is not
// won yet or already claimed. True when the claim went through.
Engine::Task<bool> TapChest(int treasureIndex,
                            Engine::Ref<MysticalTreasureSpecialRewardsResponseDto> chest,
                            bool won) {
    // Being won is tested before being claimed: an unwon chest never reaches the server, whatever
    // its claimed flag says.
    if (!won) {
        SoundManager::PlayUi(UiClipId::UI_tap);
        ShowRewards(chest->rewards);
        co_return false;
    }
    SoundManager::PlayUi(UiClipId::UI_collect_btn);
    if (chest->isClaimed) {
        ShowRewards(chest->rewards);
        co_return false;
    }
    auto* manager = MysticalTreasureManager::TryInstance();
    if (!manager) co_return false;
    const auto answer = co_await manager->claimTreasure(treasureIndex, chest->id);
    // A refused claim and an answer without rewards end alike: the chest is not marked here, no
    // popup opens, and the caller redraws it as it was.
    if (!answer || answer->rewards.Empty()) co_return false;
    // The caller holds this same record, so its redraw after the popup finds the chest claimed and
    // picks the open sprite.
    chest->isClaimed = true;
    co_await Collect(*answer);
    co_return true;
}

}  // namespace

// The three sprite names follow a chest's life: close until it is won, glow while it is won and
// unclaimed, open once claimed. Index 2 gives mystical_chest_glow_2, for example.
std::string ChestCloseSprite(int index) {
    return fmt::format("mystical_chest_close_{}", index);
}
std::string ChestGlowSprite(int index) {
    return fmt::format("mystical_chest_glow_{}", index);
}
std::string ChestOpenSprite(int index) {
    return fmt::format("mystical_chest_open_{}", index);
}

// Can be called again at any time. The old tween is killed and the rotation set back to zero
// first, so a chest that stops shaking stands upright instead of freezing at the angle it had
// reached.
void ChestShaker::Play(Engine::Node& chest, bool shake) {
    if (tween.IsValid()) tween.Kill();
    shaking = shake;
    chest.SetLocalEulerDegrees({0, 0, 0});
    if (!shake) return;
    // Starts at one end of the swing, since the yoyo loop runs between the starting angle and the
    // target: from -8 to 8 degrees in 0.12 seconds, then back.
    chest.SetLocalEulerDegrees({0, 0, -kShakeDegrees});
    tween = Engine::RotateTo(chest, {0, 0, kShakeDegrees}, kShakeSeconds)
                .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo);
}

// ---- Piece ----

void MysticalTreasureShapeItem::OnAwake() {
    // One button for each state of the quest: the shape while it is locked, the fade cover once it
    // can be claimed, the complete button after the claim.
    btnShape->onClick = Call(&MysticalTreasureShapeItem::onClickShapeItem);
    btnFade->onClick = Call(&MysticalTreasureShapeItem::onClickFadeItem);
    btnShapeComplete->onClick = Call(&MysticalTreasureShapeItem::onClickShapeComplete);
}

// The quest must not be null, as it is read at once; the page drops null quests beforehand. Its
// type is read through the member because the parameter has been moved from by then.
void MysticalTreasureShapeItem::InitData(int treasure,
                                         Engine::Ref<MysticalTreasureTabQuestResponseDto> quest,
                                         PieceAction adventure, PieceAction animationClaim) {
    treasureIndex = treasure;
    mysticalTreasureTabQuestResponseDto = std::move(quest);
    questType = mysticalTreasureTabQuestResponseDto->questType;
    actionAdventure = std::move(adventure);
    actionAnimationClaim = std::move(animationClaim);
    refreshView();
}

// Sets every part anew, because a pooled piece may still show the state of another quest. Locked
// shows the picture button, unlocked and unclaimed shows the cover, and claimed shows the complete
// button. For treasure 2 and quest 5 the picture is pack2_5.
void MysticalTreasureShapeItem::refreshView() {
    const auto& quest = *mysticalTreasureTabQuestResponseDto;
    if (Engine::UiImage* picture = btnShape->Icon())
        picture->SetSprite(fmt::format("pack{}_{}", treasureIndex, quest.index));
    txtNumber->SetText(std::to_string(quest.index));
    // A claimed piece leaves its part of the picture bare, its number gone with its cover.
    txtNumber->GetNode()->SetActive(!quest.isClaimed);
    MysticalTreasureUtils::loadSpriteForFade(*imgFade, treasureIndex, quest.index);
    // A claim's fade leaves the cover at alpha 0, so without this a reused piece would have an
    // active but invisible cover.
    canvasGroupFade->alpha = 1;
    if (quest.isUnlock) {
        btnShape->GetNode()->SetActive(false);
        btnFade->GetNode()->SetActive(!quest.isClaimed);
    } else {
        btnFade->GetNode()->SetActive(false);
        btnShape->GetNode()->SetActive(true);
    }
    btnShapeComplete->GetNode()->SetActive(quest.isClaimed);
}

// Reads the node's own active flag, so it stays true during the fade after a claim and turns false
// when the fade has ended.
bool MysticalTreasureShapeItem::CoverShown() const {
    return btnFade->GetNode()->ActiveSelf();
}
bool MysticalTreasureShapeItem::PictureShown() const {
    return btnShape->GetNode()->ActiveSelf();
}

// The two flags choose the popup's actions: a locked quest offers the way to go, an unlocked one
// the claim, and a claimed one neither.
void MysticalTreasureShapeItem::onClickShapeItem() {
    StartRoutine(OpenQuest(true, false));
}
void MysticalTreasureShapeItem::onClickFadeItem() {
    StartRoutine(OpenQuest(false, true));
}
void MysticalTreasureShapeItem::onClickShapeComplete() {
    StartRoutine(OpenQuest(false, false));
}

void MysticalTreasureShapeItem::onClickAdventure() {
    if (actionAdventure) actionAdventure(*this);
}

// Fills the popup's data with the shared quest record and only the actions asked for; an action
// left unset stays empty.
Engine::Task<> MysticalTreasureShapeItem::OpenQuest(bool withAdventure, bool withClaim) {
    // Holds the piece alive across the wait below, even if the page drops it meanwhile.
    auto keep = Self<MysticalTreasureShapeItem>();
    auto data = std::make_shared<PopupProgressQuest::PopupProgressQuestData>();
    data->MysticalTreasureTabQuest = mysticalTreasureTabQuestResponseDto;
    data->TreasureIndex = 1;
    // The popup's actions hold the piece weakly, so the popup data does not prolong its life and a
    // tap after it is gone does nothing.
    std::weak_ptr<MysticalTreasureShapeItem> weak = keep;
    if (withAdventure)
        data->ActionAdventure = [weak] {
            if (auto piece = weak.lock()) piece->onClickAdventure();
        };
    if (withClaim)
        data->ActionClaim = [weak] {
            // The claim runs as a routine of the piece, not of the popup, which the claim closes
            // as its first step.
            if (auto piece = weak.lock()) piece->StartRoutine(piece->onClickClaimQuest());
        };
    co_await SceneManager::Instance().AsyncView(std::string(PopupProgressQuest::kScene), false,
                                                data);
}

// Order matters here: close the quest popup, ask the server, mark the quest, show the rewards, and
// only then start the page's effects and fade the cover.
Engine::Task<> MysticalTreasureShapeItem::onClickClaimQuest() {
    auto keep = Self<MysticalTreasureShapeItem>();
    SceneManager::Instance().Close(PopupProgressQuest::kScene);
    auto* manager = MysticalTreasureManager::TryInstance();
    if (!manager) co_return;
    const auto answer =
        co_await manager->claimQuest(treasureIndex, mysticalTreasureTabQuestResponseDto->index);
    // On a refusal or an answer without rewards the piece keeps its cover and can be tapped again.
    if (!answer || answer->rewards.Empty()) co_return;
    // Set before the reward popup opens, so a refresh during that wait already draws the piece as
    // claimed, and the later steps find a record that agrees with them.
    mysticalTreasureTabQuestResponseDto->isClaimed = true;
    co_await Collect(*answer);
    // Runs after the reward popup has closed, so the effects are not played behind it. The page
    // counts this claim in the call.
    if (actionAnimationClaim) actionAnimationClaim(*this);
    btnShapeComplete->GetNode()->SetActive(true);
    txtNumber->GetNode()->SetActive(false);
    // A refresh during the popup may already have hidden the cover, which leaves nothing to fade.
    if (!btnFade->GetNode()->ActiveSelf()) co_return;
    co_await Engine::FadeTo(*canvasGroupFade, 0, kCoverFadeSeconds)
        .SetEase(Engine::Ease::Linear)
        .Wait();
    // Switched off only after the fade; done earlier, the cover would vanish at once.
    btnFade->GetNode()->SetActive(false);
}

// ---- Row and column chests ----

void MysticalTreasureChestItem::OnAwake() {
    // The chest and its mask start the same claim, so a tap on either one has the same result.
    chestButton->onClick = [this] { StartRoutine(OnChestButtonClicked()); };
    btnMask->onClick = [this] { StartRoutine(OnChestButtonClicked()); };
}

// The chest must not be null. Whether it is won is worked out before the redraws, which read it.
// The page calls this again after a quest claim, and that is how a chest goes from closed to
// glowing.
void MysticalTreasureChestItem::InitData(
    Engine::Ref<MysticalTreasureSpecialRewardsResponseDto> chest, int treasure) {
    chestData = std::move(chest);
    idChest = chestData->id;
    treasureIndex = treasure;
    hasWon = MysticalTreasureUtils::ChestWon(*chestData, treasureIndex);
    UpdateChest();
    UpdateMask();
    UpdateChestAnim();
}

void MysticalTreasureChestItem::UpdateChest() {
    chestImage->SetSprite(hasWon ? (chestData->isClaimed ? ChestOpenSprite(chestSpriteIndex)
                                                         : ChestGlowSprite(chestSpriteIndex))
                                 : ChestCloseSprite(chestSpriteIndex));
}

// The mask shrinks as the chest's quests are claimed.
void MysticalTreasureChestItem::UpdateMask() {
    // With 4 quests of which 1 is claimed the fill goes to 1 - 1/4 = 0.75, and with all 4 to 0. A
    // chest without quests gets 0, which also avoids a division by zero.
    const int count = static_cast<int>(chestData->questIndexes.size());
    const int progress = MysticalTreasureUtils::getProgressNumberChest(*chestData, treasureIndex);
    const float target = count > 0 ? 1.0f - static_cast<float>(progress) / count : 0.0f;
    // Refilling a chest in mid-animation would otherwise leave two tweens driving the same fill.
    if (maskTween.IsValid()) maskTween.Kill();
    maskTween = Engine::FillTo(*imgMask, std::clamp(target, 0.0f, 1.0f), kMaskSeconds)
                    .SetEase(Engine::Ease::Linear);
}

void MysticalTreasureChestItem::UpdateChestAnim() {
    // Shake, red dot and particles share this one test, so they start and stop together.
    const bool waiting = hasWon && !chestData->isClaimed;
    shaker.Play(*chestImage->GetNode(), waiting);
    goReddot->SetActive(waiting);
    goParticle->SetActive(waiting);
}

Engine::Task<> MysticalTreasureChestItem::OnChestButtonClicked() {
    auto keep = Self<MysticalTreasureChestItem>();
    // A pooled chest that has not been filled yet holds no record.
    if (!chestData) co_return;
    // The result is not needed: the redraw reads the claimed flag, and after a refusal or a
    // tooltip it draws the same state again.
    co_await TapChest(treasureIndex, chestData, hasWon);
    UpdateChest();
    UpdateChestAnim();
}

// ---- Locked panel ----

void MysticalLockPageReward::OnAwake() {
    // The cell serves only as the template and its parent as the container, so it stays hidden
    // itself.
    rewardItem->GetNode()->SetActive(false);
}

void MysticalLockPageReward::InitItem(Engine::Ref<MysticalTreasureTabResponse> tab,
                                      std::function<void()> onClick) {
    // The callback is kept for the end of the countdown, when it chooses the tab again.
    onClickTab = std::move(onClick);
    txtDescription->SetText(
        MenuTexts::TrFormat("STRING_MYSTICAL_TREASURE_LOGIN_X_DAY", tab->treasureIndex));
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        poolItems, rewardItem.Ptr(), *rewardItem->GetNode()->Parent(), tab->allRewards,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
    SetTimeView(*tab);
}

void MysticalLockPageReward::SetTimeView(const MysticalTreasureTabResponse& tab) {
    // Zero means that no opening time is set, so a fixed text stands in place of a countdown.
    if (tab.timeUnlock == 0) {
        txtTimeOpen->SetTextKey("STRING_EVENT_UNLIMITED");
        return;
    }
    TextLabelUtilities::SetEndIn(*txtTimeOpen, tab.timeUnlock, kCountdownColour, "STRING_OPEN_IN");
    // Stops the countdown of an earlier fill, which would otherwise write its own time into the
    // same label.
    StopRoutines();
    counting = false;
    // A time already reached starts no countdown, so filling the panel late does not trigger a
    // reload.
    if (!AfterNow(tab.timeUnlock)) return;
    counting = true;
    StartRoutine(EventHelper::CountdownTimer(
        tab.timeUnlock, txtTimeOpen.Ptr(), [this] { StartRoutine(onEndEvent()); },
        std::string(kCountdownColour), "STRING_OPEN_IN"));
}

// The tab's time has come: the event is loaded again and the tab chosen anew.
Engine::Task<> MysticalLockPageReward::onEndEvent() {
    auto keep = Self<MysticalLockPageReward>();
    Engine::Ref<MysticalTreasureResponse> answer;
    {
        // The inner braces end the loading session before the tab is chosen again, so the session
        // does not span the redraw.
        LoadingSession loading;
        if (auto* utils = MysticalTreasureUtils::TryInstance())
            answer = co_await utils->getMysticalTreasureData();
    }
    // After a refused load the panel stays as it is and the tab is not chosen again.
    if (!answer) co_return;
    // The countdown that called this has ended; the reload must not stop this routine.
    counting = false;
    if (onClickTab) onClickTab();
}

// ---- Page ----

std::pair<int, int> MysticalTreasureUI::GridPosition(int index, int width) {
    // Quest indexes start at 1, while rows and columns start at 0. In a grid 4 wide, index 7 gives
    // row 6 / 4 = 1 and column 6 % 4 = 2. Without a width everything falls in row 0.
    if (width <= 0) return {0, index - 1};
    return {(index - 1) / width, (index - 1) % width};
}

void MysticalTreasureUI::OnAwake() {
    chestSpecialButton->onClick = [this] { StartRoutine(onClickSpecialChest()); };
    // Both are templates for the pools, and the effects stay hidden until a quest is claimed.
    shapeItemPrefab->GetNode()->SetActive(false);
    treasureChestPrefab->GetNode()->SetActive(false);
    fxColumn->SetActive(false);
    fxRow->SetActive(false);
}

void MysticalTreasureUI::Init(Engine::Ref<MysticalTreasureTabResponse> tab,
                              std::function<void()> onClickTab, std::function<void()> onRefresh) {
    mysticalTreasureTabResponse = std::move(tab);
    OnClick = std::move(onClickTab);
    refresh = std::move(onRefresh);
    // Must be set before InitData, which draws the special chest from it. With 15 of 16 quests
    // completed the chest stays closed; at 16 it glows.
    hasWon = mysticalTreasureTabResponse->questCompleted ==
             static_cast<int>(mysticalTreasureTabResponse->quests.size());
    InitData();
}

bool MysticalTreasureUI::Locked() const {
    return lockPageReward->GetNode()->ActiveSelf();
}

// Needs both tests: a finished tab switches the shape node off at once, while the canvas takes
// time to fade.
bool MysticalTreasureUI::PiecesShown() const {
    return goShape->ActiveSelf() && RowAndChestCanvas->alpha > 0;
}

void MysticalTreasureUI::InitData() {
    const auto& tab = mysticalTreasureTabResponse;
    // A fade still running from a finished tab would go on lowering the alpha of the tab shown
    // now.
    if (layerFade.IsValid()) layerFade.Kill();
    countQuestClaimed = 0;
    RowAndChestCanvas->alpha = 1;
    goShape->SetActive(true);
    imgMainPicture->SetSprite(fmt::format("mysticalTreasure_bgMain_pack{}", tab->treasureIndex));
    // Either reason locks the tab: its time is still ahead, or the server has not unlocked it. A
    // time that has passed is not enough by itself.
    if (AfterNow(tab->timeUnlock) || !tab->isUnlock) {
        lockPageReward->GetNode()->SetActive(true);
        goMainObject->SetActive(false);
        lockPageReward->InitItem(tab, OnClick);
        // The special chest and its progress text are refreshed on a locked tab too.
        InitDataSpecialChest();
        return;
    }
    lockPageReward->GetNode()->SetActive(false);
    goMainObject->SetActive(true);
    // The pieces share the picture's width, whatever the grid's.
    shapeGrid->columns = std::max(1, static_cast<int>(tab->columnsBonus.size()));
    const float side = kPictureSide / static_cast<float>(shapeGrid->columns);
    shapeGrid->cellSize = {side, side};
    std::vector<Engine::Ref<MysticalTreasureTabQuestResponseDto>> quests;
    // Null quests are dropped, since each piece reads its quest as soon as it is filled.
    for (const auto& quest : tab->quests)
        if (quest) quests.push_back(quest);
    ContainerUtilities::UpdateContainer<MysticalTreasureShapeItem,
                                        Engine::Ref<MysticalTreasureTabQuestResponseDto>>(
        poolshapeItemPrefab, shapeItemPrefab.Ptr(), *shapeItemPrefab->GetNode()->Parent(), quests,
        [this](MysticalTreasureShapeItem& piece,
               const Engine::Ref<MysticalTreasureTabQuestResponseDto>& quest) {
            piece.InitData(
                mysticalTreasureTabResponse->treasureIndex, quest,
                [this](MysticalTreasureShapeItem& tapped) { OnButtonInprogressClick(tapped); },
                [this](MysticalTreasureShapeItem& claimed) { actionAnimationClaimQuest(claimed); });
            // Counted while filling, from the zero set above; later claims add to this number.
            if (quest->isClaimed) ++countQuestClaimed;
        });
    // A tab completed earlier opens directly in the state that CheckCompleteQuest reaches by
    // fading. A tab without quests does not count as complete here.
    if (!quests.empty() && countQuestClaimed == static_cast<int>(quests.size())) {
        RowAndChestCanvas->alpha = 0;
        goShape->SetActive(false);
    }
    // Both lists use one template but have their own pools, which the claim effects later index by
    // column and by row.
    FillChests(poolTreasureChestColumn, *columnChestParent, tab->columnsBonus);
    FillChests(poolTreasureChestRow, *rowChestParent, tab->rowsBonus);
    InitDataSpecialChest();
}

void MysticalTreasureUI::FillChests(
    std::vector<std::shared_ptr<MysticalTreasureChestItem>>& pool, Engine::Node& parent,
    const std::vector<Engine::Ref<MysticalTreasureSpecialRewardsResponseDto>>& list) {
    std::vector<Engine::Ref<MysticalTreasureSpecialRewardsResponseDto>> chests;
    // Null chests are skipped because InitData reads its chest at once.
    for (const auto& chest : list)
        if (chest) chests.push_back(chest);
    ContainerUtilities::UpdateContainer<MysticalTreasureChestItem,
                                        Engine::Ref<MysticalTreasureSpecialRewardsResponseDto>>(
        pool, treasureChestPrefab.Ptr(), parent, chests,
        [this](MysticalTreasureChestItem& item,
               const Engine::Ref<MysticalTreasureSpecialRewardsResponseDto>& chest) {
            item.InitData(chest, mysticalTreasureTabResponse->treasureIndex);
        });
}

void MysticalTreasureUI::InitDataSpecialChest() {
    const auto& tab = *mysticalTreasureTabResponse;
    // The completed count is green when the special chest is won and red until then: with 5 of 16,
    // only the 5 is coloured.
    const std::string done =
        fmt::format("<color={}>{}</color>", hasWon ? "#00FF56" : "#FF0300", tab.questCompleted);
    txtProgressChestSpecial->SetText(
        MenuTexts::TrFormat("STRING_MYSTICAL_QUEST_COMPLETED", done, tab.quests.size()));
    UpdateChest();
}

void MysticalTreasureUI::UpdateChest() {
    goParticle->SetActive(false);
    goGem->SetActive(false);
    // A tab without a special bonus counts as unclaimed, so it can be drawn without one.
    const bool claimed = mysticalTreasureTabResponse->specialBonus &&
                         mysticalTreasureTabResponse->specialBonus->isClaimed;
    if (hasWon && claimed) {
        chestSpecialImage->SetSprite(ChestOpenSprite(chestSpecialSpriteIndex));
    } else if (hasWon) {
        chestSpecialImage->SetSprite(ChestGlowSprite(chestSpecialSpriteIndex));
        goParticle->SetActive(true);
        goGem->SetActive(true);
    } else {
        chestSpecialImage->SetSprite(ChestCloseSprite(chestSpecialSpriteIndex));
        goGem->SetActive(true);
    }
    // Comes last and has the final say over the particles, using the same won and claimed values.
    UpdateChestAnim();
}

void MysticalTreasureUI::UpdateChestAnim() {
    const bool claimed = mysticalTreasureTabResponse->specialBonus &&
                         mysticalTreasureTabResponse->specialBonus->isClaimed;
    const bool waiting = hasWon && !claimed;
    specialShaker.Play(*chestSpecialImage->GetNode(), waiting);
    goParticle->SetActive(waiting);
}

Engine::Task<> MysticalTreasureUI::onClickSpecialChest() {
    auto keep = Self<MysticalTreasureUI>();
    // This copy keeps the tapped tab and its chest in use across the claim, even if Init puts
    // another tab on the page. The redraw afterwards reads whichever tab is shown by then.
    const auto tab = mysticalTreasureTabResponse;
    if (!tab || !tab->specialBonus) co_return;
    co_await TapChest(tab->treasureIndex, tab->specialBonus, hasWon);
    UpdateChest();
}

// Sends one effect along the piece's column and one along its row, towards their chests, then
// refreshes those two chests. For quest 7 in a grid 4 wide these are column chest 2 and row chest
// 1, counted from 0.
void MysticalTreasureUI::actionAnimationClaimQuest(MysticalTreasureShapeItem& piece) {
    const auto tab = mysticalTreasureTabResponse;
    const int width = static_cast<int>(tab->columnsBonus.size());
    const auto [row, column] = GridPosition(piece.Quest()->index, width);
    const glm::vec3 from = piece.GetNode()->WorldPosition();
    fxColumn->SetWorldPosition(from);
    fxColumn->SetActive(true);
    // Only the height changes, so the effect stays in the piece's column; the row effect below
    // changes only the horizontal position.
    const glm::vec3 columnEnd{from.x, chestColumn->WorldPosition().y, from.z};
    Engine::MoveTo(*fxColumn, columnEnd, kEffectSeconds).OnComplete([this] {
        fxColumn->SetActive(false);
    });
    fxRow->SetWorldPosition(from);
    fxRow->SetActive(true);
    const glm::vec3 rowEnd{chestRow->WorldPosition().x, from.y, from.z};
    // Both chests are refreshed when the row effect lands, so their masks do not move before it
    // arrives. Filling them again recounts their claimed quests.
    Engine::MoveTo(*fxRow, rowEnd, kEffectSeconds).OnComplete([this, row = row, column = column] {
        fxRow->SetActive(false);
        // Read when the effect ends, not when it starts, because the page may have been given
        // another tab in between.
        const auto& shown = *mysticalTreasureTabResponse;
        // An index outside the grid finds no chest: index 0 in a grid 4 wide gives column -1,
        // which is skipped.
        if (column >= 0 && column < static_cast<int>(poolTreasureChestColumn.size())) {
            auto& chest = *poolTreasureChestColumn[static_cast<size_t>(column)];
            if (chest.Chest())
                chest.InitData(
                    MysticalTreasureManager::GetChestInColumnBonus(shown, chest.Chest()->id),
                    shown.treasureIndex);
        }
        if (row >= 0 && row < static_cast<int>(poolTreasureChestRow.size())) {
            auto& chest = *poolTreasureChestRow[static_cast<size_t>(row)];
            if (chest.Chest())
                chest.InitData(
                    MysticalTreasureManager::GetChestInRowBonus(shown, chest.Chest()->id),
                    shown.treasureIndex);
        }
    });
    // Raised before the check starts, so that the check includes the quest just claimed.
    ++countQuestClaimed;
    StartRoutine(CheckCompleteQuest());
}

Engine::Task<> MysticalTreasureUI::CheckCompleteQuest() {
    auto keep = Self<MysticalTreasureUI>();
    // Delay takes milliseconds. The count is compared after the wait, so claims made during it are
    // included.
    co_await Engine::Delay(kCompleteDelaySeconds * 1000);
    if (countQuestClaimed != static_cast<int>(mysticalTreasureTabResponse->quests.size()))
        co_return;
    goShape->SetActive(false);
    // The tween is kept so that InitData can kill it when a tab is filled again.
    layerFade =
        Engine::FadeTo(*RowAndChestCanvas, 0, kLayerFadeSeconds).SetEase(Engine::Ease::Linear);
}

// Turns the quest's type into a feature name and a flag for checking its unlock, then hands both
// to the navigator. Types that share a destination share a case.
void MysticalTreasureUI::OnGoClick(MysticalTreasureShapeItem& piece) {
    Engine::LogInfo(Engine::LogChannel::Events, "mystical treasure: go for quest {}",
                    piece.Quest()->index);
    struct Route {
        const char* feature;
        bool checkUnlock;
    };
    // The null name never reaches the navigator: each handled case replaces it and the default
    // returns first.
    Route route{nullptr, false};
    switch (piece.Quest()->questType) {
        case QuestTypeV2::UseFastReward:
            route = {"Home", false};
            break;
        case QuestTypeV2::AscendHero:
            route = {"starUpgrade", true};
            break;
        case QuestTypeV2::StartArenaBattle:
            route = {"arena", false};
            break;
        case QuestTypeV2::SummonHeroEliteOrHigher:
        case QuestTypeV2::CollectHeroWithCondition:
            route = {"gacha", true};
            break;
        case QuestTypeV2::AcquireDailyQuestPoint:
        case QuestTypeV2::CollectCurrencyWithCondition:
            route = {"quest", false};
            break;
        case QuestTypeV2::DefeatMazeBoss1stFloor:
        case QuestTypeV2::DefeatMazeBoss3rdFloor:
        case QuestTypeV2::CompleteFloorMaze:
        case QuestTypeV2::CompleteFloorMaze1stFloor:
        case QuestTypeV2::CompleteFloorMaze2ndFloor:
            route = {"arcanemaze", true};
            break;
        case QuestTypeV2::CompleteBountyBoard:
            route = {"bounty", true};
            break;
        case QuestTypeV2::WinBattleWithRequireHeroesRange:
        case QuestTypeV2::WinBattleWithRequireHeroesRace:
            route = {"Battle", false};
            break;
        default:
            Engine::LogInfo(Engine::LogChannel::Events, "mystical treasure: no way to go for {}",
                            Engine::EnumName(piece.Quest()->questType));
            return;
    }
    // The callback captures nothing, so it does not depend on this page still existing when the
    // navigator calls it.
    FeatureNavigator::Instance().GoToFeature(route.feature, [] { OnSuccess(); }, route.checkUnlock);
}

// Closes the event screen and the events hub by name, then makes one more close without a name. As
// the success callback it leaves these screens open when the navigator does not report success.
void MysticalTreasureUI::OnSuccess() {
    SceneManager& screens = SceneManager::Instance();
    screens.Close(kEventScene);
    screens.Close(kHubScene);
    screens.Close();
}

}  // namespace Velkar
