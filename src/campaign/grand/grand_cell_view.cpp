/*
 * Draws one map tile from a snapshot of the level state and turns a tap into at most one callback.
 * Outside changes arrive through the OnPlayer... methods, which take a new snapshot and redraw,
 * while the awaitable methods animate the tile's own change. Those that alter the tile's state
 * write it into the snapshot first and redraw once the animation has settled. Init, SetCell and a
 * first ReSetData have to come before taps and redraws can work properly.
 */
#include "campaign/grand/grand_cell_view.h"

#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

namespace CellStatus = GrandDefine::CellStatus;

namespace {

// Every tile animation scales for half a second, then waits as long before the redraw.
constexpr double kTweenSeconds = 0.5;
// Milliseconds here, seconds above: 0.5 s equals 500 ms. Change both together, or the redraw lands
// in the middle of the scaling.
constexpr double kSettleMs = 500;

GrandUtil& Util() {
    return GrandUtil::Instance();
}

}  // namespace

// The level argument is moved from, so the body has to read levelId. Without a GrandUtil the
// defaults stay: locked, not near the player, no status.
GrandCellView::ViewData::ViewData(std::string level, int column, int rowIndex)
    : levelId(std::move(level)), col(column), row(rowIndex) {
    GrandUtil* util = GrandUtil::TryInstance();
    if (!util) return;
    status = util->GetCellStatus(levelId, col, row);
    unlocked = util->GetCellUnlock(levelId, col, row);
    isNearPlayer = util->IsNearPlayer(levelId, col, row);
    isCurrentPosition = util->IsCurrentPosition(levelId, col, row);
    type = util->GetCellType(levelId, col, row);
    receivedReward = util->GetCellReceivedReward(levelId, col, row);
    receivedMapReward = util->GetCurrentMapReceivedReward(levelId);
    checkReceivedReward = util->GetCellCheckReceivedReward(levelId, col, row);
    isCanCompleteMap = util->DontHaveAnyEnemies(levelId);
}

void GrandCellView::OnAwake() {
    button->onClick = Call(&GrandCellView::OnClicked);
}

void GrandCellView::Init(Tap onTapUnlock, Tap onTapUse, Tap onTapReceiveReward, Tap onTapMove,
                         Tap onTapCompleteMap) {
    OnTapUnlock = std::move(onTapUnlock);
    OnTapUse = std::move(onTapUse);
    OnTapReceiveReward = std::move(onTapReceiveReward);
    OnTapMove = std::move(onTapMove);
    OnTapCompleteMap = std::move(onTapCompleteMap);
}

// Unlock and ConsumeIcon leave their group at scale 0, and UpdateImage only switches groups on or
// off, so without this reset a cover or icon shown again would stay invisible. UpdateImage must
// follow to settle what is really shown.
void GrandCellView::ReSetData(ViewData view) {
    currentData = std::move(view);
    hasData = true;
    offGroup->SetLocalScale(glm::vec3(1));
    typeGroup->SetLocalScale(glm::vec3(1));
    canMoveGroup->SetActive(true);
}

void GrandCellView::UpdateImage() {
    if (!hasData) return;
    const ViewData& data = currentData;
    offGroup->SetActive(!data.unlocked);
    // The order matters: a snapshot taken without a GrandUtil has isNearPlayer false, so the test
    // stops before Util() is needed.
    canMoveGroup->SetActive(!data.unlocked && data.isNearPlayer &&
                            Util().IsPlayerCompleteCurrentCell(data.levelId) &&
                            !data.isCanCompleteMap);
    // A locked tile shows its icon whatever its status. Once unlocked, READY keeps it, while
    // DEFEAT_ENEMY hides it and shows its own group instead.
    bool typeShown = !data.unlocked || data.status == CellStatus::READY;
    if (data.checkReceivedReward && data.receivedReward) typeShown = false;
    typeGroup->SetActive(typeShown);
    defeatEnemyGroup->SetActive(data.status == CellStatus::DEFEAT_ENEMY);
    const std::string sprite = GrandUtil::GetTileTypeSprite(data.type);
    typeImage->SetEnabled(!sprite.empty());
    if (!sprite.empty()) typeImage->SetSprite(sprite);
    // The mark means something is left to do here: an unlocked tile not yet completed, or, once
    // the map can be completed, the player's own tile until the map reward is taken.
    nextEventGroup->SetActive(
        (data.unlocked && data.status != CellStatus::COMPLETED) ||
        (data.isCanCompleteMap && !data.receivedMapReward && data.isCurrentPosition));
}

// The level id comes from the old snapshot but the cell from SetCell, so an earlier ReSetData must
// have supplied the level.
void GrandCellView::Redraw() {
    ReSetData(ViewData(currentData.levelId, col, row));
    UpdateImage();
}

// The coordinates are ignored because a change on another tile can alter this one's nearness or
// hint; the handlers below redraw for the same reason.
void GrandCellView::OnPlayerUnlockAnyCell(int, int) {
    Redraw();
}
void GrandCellView::OnPlayerMoveAnyCell() {
    Redraw();
}
void GrandCellView::OnPlayerUseHealingPotionAnyCell() {
    Redraw();
}
void GrandCellView::OnPlayerUseSmallRewardAnyCell() {
    Redraw();
}
void GrandCellView::OnPlayerUseUseCampsiteAnyCell() {
    Redraw();
}
void GrandCellView::OnPlayerPickRelicAnyCell() {
    Redraw();
}
void GrandCellView::OnPlayerRewardMap() {
    Redraw();
}

void GrandCellView::OnClicked() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (!hasData) return;
    const ViewData& data = currentData;
    // Once the map can be completed, this blocks moving, using and unlocking; only the tile the
    // player stands on still responds.
    if (data.isCanCompleteMap) {
        if (data.isCurrentPosition && OnTapCompleteMap) OnTapCompleteMap(col, row);
        return;
    }
    // The tests exclude each other; the first that holds decides.
    if (data.unlocked && data.status == CellStatus::COMPLETED && data.isNearPlayer) {
        if (OnTapMove) OnTapMove(col, row);
    } else if (data.unlocked && data.status == CellStatus::DEFEAT_ENEMY) {
        if (OnTapReceiveReward) OnTapReceiveReward(col, row);
    } else if (data.unlocked && data.status == CellStatus::READY) {
        if (OnTapUse) OnTapUse(col, row);
    } else if (data.isNearPlayer && !data.unlocked) {
        // Nearness alone is enough here. The hint also wants the current cell completed, so this
        // callback can fire while the hint is hidden.
        if (OnTapUnlock) OnTapUnlock(col, row);
    }
}

// The snapshot changes before the wait, so a tap during the animation already follows the new
// status: with READY it calls OnTapUse, not OnTapUnlock. The tile must outlive the delay, since
// UpdateImage runs after it.
Engine::Task<> GrandCellView::Unlock(GrandUtil::ActionData unlockAction) {
    currentData.status = unlockAction.newStatus;
    currentData.unlocked = true;
    canMoveGroup->SetActive(false);
    Engine::ScaleTo(*offGroup, 0.0f, kTweenSeconds);
    co_await Engine::Delay(kSettleMs);
    UpdateImage();
}

// Setting COMPLETED first lets the final UpdateImage switch the shrunken icon off on an unlocked
// tile.
Engine::Task<> GrandCellView::ConsumeIcon() {
    currentData.status = std::string(CellStatus::COMPLETED);
    nextEventGroup->SetActive(false);
    Engine::ScaleTo(*typeGroup, 0.0f, kTweenSeconds);
    co_await Engine::Delay(kSettleMs);
    UpdateImage();
}

Engine::Task<> GrandCellView::UseHealingPotion() {
    return ConsumeIcon();
}
Engine::Task<> GrandCellView::UseSmallReward() {
    return ConsumeIcon();
}
Engine::Task<> GrandCellView::UseCampsite() {
    return ConsumeIcon();
}
Engine::Task<> GrandCellView::PickRelic() {
    return ConsumeIcon();
}

// Only the mark is hidden; receivedMapReward keeps its old value, so an UpdateImage before the
// next snapshot can bring the mark back.
Engine::Task<> GrandCellView::RewardMap() {
    nextEventGroup->SetActive(false);
    co_return;
}

Engine::Task<> GrandCellView::OnNextMap() {
    // Locked tiles already have their cover, so only unlocked ones grow it back. The snapshot
    // still says unlocked, and UpdateImage would remove the cover until ReSetData brings the new
    // state.
    if (!currentData.unlocked) co_return;
    offGroup->SetActive(true);
    offGroup->SetLocalScale(glm::vec3(0));
    Engine::ScaleTo(*offGroup, 1.0f, kTweenSeconds);
    co_await Engine::Delay(kSettleMs);
}

glm::vec2 GrandCellView::GetPlayerPosition() const {
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    return rect ? rect->AnchoredPosition() : glm::vec2(0);
}

// Reads the active flag and not the scale, so a cover that is shrinking still counts as shown
// until the redraw.
bool GrandCellView::CoverShown() const {
    return offGroup->ActiveSelf();
}
bool GrandCellView::HintShown() const {
    return canMoveGroup->ActiveSelf();
}
bool GrandCellView::EventMarkShown() const {
    return nextEventGroup->ActiveSelf();
}

void GrandPlayerView::SetDirection(GrandDefine::PlayerDirection facing) {
    direction = facing;
    mainImage->SetSprite(GrandUtil::GetPlayerSprite(facing));
}

// Without a RectTransform the figure stays where it is.
void GrandPlayerView::SetPosition(glm::vec2 position) {
    if (const auto rect = GetNode()->Get<Engine::RectTransform>())
        rect->SetAnchoredPosition(position);
}

}  // namespace Velkar
