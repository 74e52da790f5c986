/*
 * Draws the explorer's ladder of milestones, with markers for the player and friends placed in it,
 * and lets chests be claimed. The board reads the handler's user data, builds rows from it and
 * places the markers a frame later, once the rows have heights. Claims from a chest or from
 * collect-all go to the handler, whose claim signal brings the board back to RefreshUI to redraw
 * the rows. Rows and friend markers are kept and reused between openings, and a milestone's index
 * is also its row's index.
 */
#include "modes/deepbottom/menu_deep_bottom_explorer.h"

#include <algorithm>
#include <charconv>

#include "core/state/game_data.h"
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
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "modes/deepbottom/menu_dbe_item_exchange.h"
#include "modes/deepbottom/popup_dbe_navigator.h"
#include "modes/herotrial/hero_trial_board.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/events/event_helper.h"
#include "widgets/avatar/avatar_pictures.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

std::vector<Item> RewardList(const DicItem& rewards) {
    std::vector<Item> items;
    for (const auto& [id, number] : rewards) items.emplace_back(id, number);
    return items;
}

// Returns a borrowed pointer, null when there is no data. The methods here fetch it anew instead
// of keeping it across a frame, since a reload may replace what it points to.
const DeepBottomExplorerResponseDto* ExplorerData() {
    const auto& data = DeepBottomExplorerHandler::UserData();
    return data ? data.TryGet() : nullptr;
}

// Only meaningful after a layout pass; a node without a rect counts as 0.
float Height(const Engine::Node& node) {
    const auto rect = node.Get<Engine::RectTransform>();
    return rect ? rect->Size().y : 0;
}

}  // namespace

// ---- Markers --------------------------------------------------------------------------------

void FriendProgressView::Init(const DeepBottomExplorerFriendMilestoneProgressResponseDto& data) {
    avatarId = data.avatarId;
    if (const Engine::Sprite* sprite = AvatarPictures::GetAvatarById(data.avatarId))
        avatarImage->SetSprite(*sprite);
}

void UserProgressView::Init(const DeepBottomExplorerFriendMilestoneProgressResponseDto& data) {
    FriendProgressView::Init(data);
    pointText->SetText(std::to_string(data.milestoneProgress));
}

// ---- A milestone ----------------------------------------------------------------------------

void MilestoneView::OnAwake() {
    chestButton->onClick = Call(&MilestoneView::OnChestButtonClicked);
}

// previous is null for the first row. owner is kept as a raw pointer, so the row does not keep the
// board alive.
void MilestoneView::Init(Ref<Milestone> milestone, Ref<Milestone> previous, int points,
                         MenuDeepBottomExplorer* owner) {
    milestoneData = std::move(milestone);
    previousMilestoneData = std::move(previous);
    menuDeepBottomExplorer = owner;
    const Milestone& data = *milestoneData;
    // RefreshUI sets both sprite indices when it makes the row, so they are in place before the
    // first Init.
    bg->SetSprite(DeepBottomExplorerHandler::GetMilestoneBgSprite(bgSrpiteIndex));
    currentMilestoneText->SetText(std::to_string(data.milestone));
    // The row covers the stretch from the previous milestone to its own: after a milestone of 100,
    // the row for 200 hands Fill the ends 100 and 200. The first row starts from 0.
    const int before = previousMilestoneData ? previousMilestoneData->milestone : 0;
    if (previousMilestoneData) previousMilestoneText->SetText(std::to_string(before));
    progressFill->SetFillAmount(DeepBottomExplorerRules::Fill(points, before, data.milestone));
    // The hint under the depth says what a tap on the chest does now.
    if (data.isUnlock && data.isClaimed) {
        chestSprite = DeepBottomExplorerHandler::GetChestOpenSprite(chestSpriteIndex);
        chestHint->SetTextKey("STRING_DBE_CHEST_HINT_CLAIMED");
    } else if (data.isUnlock) {
        chestSprite = DeepBottomExplorerHandler::GetChestGlowSprite(chestSpriteIndex);
        chestHint->SetTextKey("STRING_DBE_CHEST_HINT_READY");
    } else {
        chestSprite = DeepBottomExplorerHandler::GetChestCloseSprite(chestSpriteIndex);
        chestHint->SetTextKey("STRING_DBE_CHEST_HINT");
    }
    chestImage->SetSprite(chestSprite);
    unlockGroup->SetActive(!data.isUnlock);
    if (!data.isUnlock)
        unlockText->SetText(
            Engine::FormatText(ScreenTexts::Tr("STRING_UNLOCK_MILESTONE"), data.milestone));
    // Only a chest that is unlocked and not yet claimed shakes. The state is played on every Init,
    // so the redraw after a claim puts the chest back to the default state.
    animState = std::string(data.isUnlock && !data.isClaimed ? ChestAnimation::kShake
                                                             : ChestAnimation::kDefault);
    ChestAnimation::Play(*chestImage->GetNode(), animState);
}

float MilestoneView::Fill() const {
    return progressFill->FillAmount();
}

bool MilestoneView::UnlockShown() const {
    return unlockGroup->ActiveSelf();
}

// Moves the marker under this row and sets it by its place between the two milestones. The fill
// must be laid out already, as a height of 0 would put every marker at the top.
void MilestoneView::Attach(Engine::Node& marker, int points) const {
    const int before = previousMilestoneData ? previousMilestoneData->milestone : 0;
    const int at = milestoneData ? milestoneData->milestone : 0;
    const float fraction = DeepBottomExplorerRules::MarkerFraction(points, before, at);
    progressViewContainer->AddChild(marker.Self<Engine::Node>());
    auto rect = marker.Get<Engine::RectTransform>();
    if (!rect) return;
    // Anchored to the container's top left, where y grows upwards, so moving down is negative: a
    // fraction of 0.25 on a fill 200 high gives -50.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetAnchoredPosition({0, -(fraction * Height(*progressFill->GetNode()))});
}

// A locked or claimed chest only shows its rewards at the chest's position; an unlocked, unclaimed
// one is claimed alone, as a list of one.
Engine::Task<> MilestoneView::OnChestButtonClicked() {
    const Ref<Milestone> milestone = milestoneData;
    if (!milestone) co_return;
    MenuDeepBottomExplorer* board = menuDeepBottomExplorer;
    const glm::vec3 at = chestButton->GetNode()->WorldPosition();
    if (!milestone->isUnlock) {
        SoundManager::PlayUi(UiClipId::UI_tap, this);
        if (board) board->RewardInfo().Show(RewardList(milestone->rewards), false, at);
        co_return;
    }
    SoundManager::PlayUi(UiClipId::UI_collect_btn, this);
    if (milestone->isClaimed) {
        if (board) board->RewardInfo().Show(RewardList(milestone->rewards), true, at);
        co_return;
    }
    if (!board) co_return;
    // Order matters: keep is declared before input, so input is destroyed while the board is still
    // held. The coroutine uses no member of the row after the wait.
    auto keep = board->Self<MenuDeepBottomExplorer>();
    const CanvasEventsOff input(board);
    co_await DeepBottomExplorerHandler::ClaimMilestones({milestone->milestone});
}

// ---- The board ------------------------------------------------------------------------------

void MenuDeepBottomExplorer::OnAwake() {
    milestonePrefab->GetNode()->SetActive(false);
    friendProgressViewPf->GetNode()->SetActive(false);
    // The opening fade needs a canvas group on the scroll view's node, so one is added when the
    // layout has none.
    scrollCanvasGroup = milestoneScrollRect->GetNode()->Get<Engine::CanvasGroup>();
    if (!scrollCanvasGroup)
        scrollCanvasGroup = milestoneScrollRect->GetNode()->Add<Engine::CanvasGroup>();
    // One marker made ahead, as the pool keeps it.
    auto first = Engine::Instantiate(friendProgressViewPf->GetNode()->Self<Engine::Node>(),
                                     friendProgressViewPf->GetNode()->ParentPtr());
    first->SetActive(false);
    pooledFriendProgressViews.push_back(first->Get<FriendProgressView>());

    backButton->onClick = [this] { OnKeyBack(); };
    collectAllButton->onClick = Call(&MenuDeepBottomExplorer::OnGetAllButtonClicked);
    exchangeButton->onClick = Call(&MenuDeepBottomExplorer::OnExchangeButtonClicked);
    rewardInfoButton->onClick = [] {
        Engine::RunDetached(SceneManager::Instance().Popup(std::string(PopupDBERewardInfo::kScene)),
                            "the explorer's reward information");
    };
    getMoreButton->onClick = [] {
        auto open = std::make_shared<PopupDBENavigator::PopupData>();
        open->showingView = std::string(kScene);
        Engine::RunDetached(
            SceneManager::Instance().Popup(std::string(PopupDBENavigator::kScene), open),
            "the explorer's shortcuts");
    };
    // The claimable milestone is looked up at the tap, not here, as claims change it while the
    // board is open.
    const auto toFirstClaimable = [this] {
        const int first = HasCanClaimMilestone();
        if (first >= 0) StartRoutine(ScrollToMilestone(first));
    };
    autoScrollUpButton->onClick = toFirstClaimable;
    autoScrollDownButton->onClick = toFirstClaimable;
    // The board's own scrolling moves the same view, which is why the handler checks
    // isAutoScrolling first.
    milestoneScrollRect->onValueChanged = [this](glm::vec2) { UpdateAutoScrollButtons(); };
}

void MenuDeepBottomExplorer::OnActive(std::shared_ptr<Data> open) {
    // Drawn anew on every opening: the opener waits for this one, not for the last.
    IsAsyncComplete = false;
    Controller::OnActive(open);
    HideModeBarsFor(kScene);
    // The ladder stays transparent until Opening fades it in, so the frames in which rows and
    // markers are still being placed aren't seen.
    scrollCanvasGroup->alpha = 0;
    milestoneRewardInfoPopup->Hide(true);
    isAutoScrolling = false;
    autoScrollUpButton->GetNode()->SetActive(false);
    autoScrollDownButton->GetNode()->SetActive(false);
    // Markers from the last opening go back to the pool, so reopening reuses them and friends
    // aren't drawn twice.
    for (const auto& marker : activeFriendProgressViews) {
        marker->GetNode()->SetActive(false);
        pooledFriendProgressViews.push_back(marker);
    }
    activeFriendProgressViews.clear();
    // The callback captures this, so OnDisable disconnects it. It redraws the rows but leaves the
    // markers where Opening put them.
    claimed = DeepBottomExplorerHandler::OnClaimedMilestone().Connect([this] { RefreshUI(); });
    StartRoutine(Opening());
}

void MenuDeepBottomExplorer::OnDisable() {
    claimed.Disconnect();
    countdown.Cancel();
    Controller::OnDisable();
}

void MenuDeepBottomExplorer::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

void MenuDeepBottomExplorer::OnKeyBack() {
    SoundManager::PlayUi(UiClipId::UI_pop_close, this);
    SceneManager::Instance().Close(kScene);
}

// Runs over several frames, holding the board by keep. Rows have to come first, since both marker
// updates return early while milestoneViews is empty.
Engine::Task<> MenuDeepBottomExplorer::Opening() {
    auto keep = Self<MenuDeepBottomExplorer>();
    co_await Engine::NextFrame();
    countdown.Cancel();
    countdown = StartRoutine(CRCountdown());
    RefreshUI();
    // The markers stand at fractions of the rows' heights, so they wait for the rows' layout;
    // the board shows once the markers have theirs.
    co_await Engine::NextFrame();
    UpdateFriendsProgressView();
    UpdateUserProgressView();
    co_await Engine::NextFrame();
    // Set only when rows and markers are in place, because the opener waits on it.
    IsAsyncComplete = true;
    Engine::FadeTo(*scrollCanvasGroup, 1, kFadeSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetLink(*this);
    const int first = HasCanClaimMilestone();
    if (first < 0) co_return;
    co_await Engine::Delay(kScrollDelayMs);
    co_await ScrollToMilestone(first);
}

Engine::Task<> MenuDeepBottomExplorer::CRCountdown() {
    auto keep = Self<MenuDeepBottomExplorer>();
    const DeepBottomExplorerResponseDto* data = ExplorerData();
    if (!data) co_return;
    co_await EventHelper::CountdownTimer(
        data->endTime, timerText.Ptr(), [this] { OnKeyBack(); }, "", "STRING_END_COUNT");
}

// Returns a row index, not a yes or no: -1 when nothing can be claimed, otherwise the place of the
// first claimable milestone. GetCanClaimMilestones gives milestone values, so claimable[0] has to
// be turned into an index.
int MenuDeepBottomExplorer::HasCanClaimMilestone() {
    const std::vector<int> claimable = DeepBottomExplorerHandler::GetCanClaimMilestones();
    return claimable.empty() ? -1 : DeepBottomExplorerHandler::GetMilestoneIndex(claimable[0]);
}

void MenuDeepBottomExplorer::RefreshUI() {
    const DeepBottomExplorerResponseDto* data = ExplorerData();
    if (!data) return;
    const auto& milestones = data->milestones;
    // Rows are added and never removed, so later refreshes reuse them with the sprite indices they
    // were given; the loop below hides those beyond the data.
    while (milestoneViews.size() < milestones.size()) {
        auto copy = Engine::Instantiate(milestonePrefab->GetNode()->Self<Engine::Node>(),
                                        milestonePrefab->GetNode()->ParentPtr());
        auto view = copy->Get<MilestoneView>();
        // The chests grow richer down the ladder and the grounds take turns.
        const int index = static_cast<int>(milestoneViews.size());
        // With 10 milestones, rows 0 to 3 get chest 1, rows 4 to 6 chest 2 and rows 7 to 9 chest
        // 3; for row 4, 4 * 3 / 10 is 1 in whole numbers, plus 1.
        view->chestSpriteIndex = 1 + std::min(2, index * 3 / std::max<int>(1, milestones.size()));
        view->bgSrpiteIndex = 1 + index % 2;
        milestoneViews.push_back(view);
    }
    for (std::size_t i = 0; i < milestoneViews.size(); ++i) {
        // A null milestone hides its row but keeps its place, so rows and milestones stay in step
        // by index.
        const bool shown = i < milestones.size() && milestones[i];
        milestoneViews[i]->GetNode()->SetActive(shown);
        if (!shown) continue;
        milestoneViews[i]->Init(milestones[i],
                                i > 0 ? milestones[i - 1] : Ref<MilestoneView::Milestone>(),
                                data->milestone, this);
    }
    // A single chest is claimed by its own tap; the button appears from two on.
    collectAllButton->GetNode()->SetActive(
        DeepBottomExplorerHandler::GetCanClaimMilestones().size() > 1);
}

// Hands out a pooled marker or makes a new one. A pooled one is inactive and may still hang under
// the row it was last attached to, so the caller activates it and Attach moves it.
std::shared_ptr<FriendProgressView> MenuDeepBottomExplorer::TakeMarker() {
    if (!pooledFriendProgressViews.empty()) {
        auto marker = pooledFriendProgressViews.back();
        pooledFriendProgressViews.pop_back();
        return marker;
    }
    auto copy = Engine::Instantiate(friendProgressViewPf->GetNode()->Self<Engine::Node>(),
                                    friendProgressViewPf->GetNode()->ParentPtr());
    return copy->Get<FriendProgressView>();
}

void MenuDeepBottomExplorer::UpdateFriendsProgressView() {
    const DeepBottomExplorerResponseDto* data = ExplorerData();
    if (!data || milestoneViews.empty()) return;
    const auto& friends = data->friendMilestoneProgress;
    // Walked from the back, so the first friend in the list is attached last.
    for (auto it = friends.rbegin(); it != friends.rend(); ++it) {
        if (!*it) continue;
        const int row = DeepBottomExplorerHandler::GetMilestoneIndexByMilestoneProgress(
            (*it)->milestoneProgress);
        // Progress that maps to no row is skipped before TakeMarker, so no marker leaves the pool
        // for it.
        if (row < 0 || row >= static_cast<int>(milestoneViews.size())) continue;
        auto marker = TakeMarker();
        marker->GetNode()->SetActive(true);
        marker->Init(**it);
        milestoneViews[static_cast<std::size_t>(row)]->Attach(*marker->GetNode(),
                                                              (*it)->milestoneProgress);
        activeFriendProgressViews.push_back(marker);
    }
}

void MenuDeepBottomExplorer::UpdateUserProgressView() {
    const DeepBottomExplorerResponseDto* data = ExplorerData();
    if (!data || milestoneViews.empty()) return;
    // The player's own record is put together here in the friends' form, so that both kinds of
    // marker share Init and its avatar handling.
    DeepBottomExplorerFriendMilestoneProgressResponseDto self;
    if (const ::Velkar::User* save = GameData::TrySave()) {
        std::int64_t id = 0;
        // from_chars needs no terminator and throws nothing; if the id doesn't start with a
        // number, or overflows 64 bits, id keeps its 0.
        std::from_chars(save->id.data(), save->id.data() + save->id.size(), id);
        self.userId = id;
        if (save->inventory && save->inventory->mainCharacter)
            self.avatarId = save->inventory->mainCharacter->avatarId;
    }
    self.milestoneProgress = data->milestone;
    userProgressView->Init(self);
    const int row =
        DeepBottomExplorerHandler::GetMilestoneIndexByMilestoneProgress(data->milestone);
    if (row < 0 || row >= static_cast<int>(milestoneViews.size())) return;
    userProgressView->GetNode()->SetActive(true);
    milestoneViews[static_cast<std::size_t>(row)]->Attach(*userProgressView->GetNode(),
                                                          data->milestone);
}

// 1 is the top of the ladder, and also the answer when the index is out of range or a rect is
// missing.
float MenuDeepBottomExplorer::GetScrollNormalizedPosAtMilestone(int index) const {
    if (index < 0 || index >= static_cast<int>(milestoneViews.size())) return 1;
    const auto row =
        milestoneViews[static_cast<std::size_t>(index)]->GetNode()->Get<Engine::RectTransform>();
    const Engine::RectTransform* content = milestoneScrollRect->Content();
    const auto viewport = milestoneScrollRect->GetNode()->Get<Engine::RectTransform>();
    if (!row || !content || !viewport) return 1;
    return DeepBottomExplorerRules::ScrollPosition(row->AnchoredPosition().y, content->Size().y,
                                                   viewport->Size().y);
}

Engine::Task<> MenuDeepBottomExplorer::ScrollToMilestone(int milestoneIndex) {
    auto keep = Self<MenuDeepBottomExplorer>();
    isAutoScrolling = true;
    autoScrollUpButton->GetNode()->SetActive(false);
    autoScrollDownButton->GetNode()->SetActive(false);
    const float target = GetScrollNormalizedPosAtMilestone(milestoneIndex);
    {
        // The inner block ends the input lock as soon as the scroll time is over. ScrollTo isn't
        // awaited, so the delay of the same length, in milliseconds, is what waits for the move.
        const CanvasEventsOff input(this);
        ScrollRectUtil::ScrollTo(*milestoneScrollRect, target, 0, kScrollSeconds);
        co_await Engine::Delay(kScrollSeconds * 1000);
    }
    isAutoScrolling = false;
}

void MenuDeepBottomExplorer::UpdateAutoScrollButtons() {
    if (isAutoScrolling) return;
    const int first = HasCanClaimMilestone();
    if (first < 0) return;
    const Engine::RectTransform* content = milestoneScrollRect->Content();
    const auto viewport = milestoneScrollRect->GetNode()->Get<Engine::RectTransform>();
    // The content's height is a divisor below, so 0 has to leave here.
    if (!content || !viewport || content->Size().y <= 0) return;
    const float contentHeight = content->Size().y;
    const float target = GetScrollNormalizedPosAtMilestone(first);
    const float position = milestoneScrollRect->VerticalNormalizedPosition();
    // Distances become shares of the content's height: a viewport of 800 on content of 2000 makes
    // half 400 / 2000 = 0.2. For a target of 0.5 the down arrow shows above 0.7, and the up arrow
    // below 0.3 less the top padding's share.
    const float half = viewport->Size().y / 2 / contentHeight;
    const float top = kLadderTopPadding / contentHeight;
    const bool down = position > target + half;
    autoScrollDownButton->GetNode()->SetActive(down);
    autoScrollUpButton->GetNode()->SetActive(!down && position < target - half - top);
}

bool MenuDeepBottomExplorer::CollectAllShown() const {
    return collectAllButton->GetNode()->ActiveSelf();
}

bool MenuDeepBottomExplorer::AutoScrollUpShown() const {
    return autoScrollUpButton->GetNode()->ActiveSelf();
}

bool MenuDeepBottomExplorer::AutoScrollDownShown() const {
    return autoScrollDownButton->GetNode()->ActiveSelf();
}

Engine::Task<> MenuDeepBottomExplorer::OnGetAllButtonClicked() {
    // keep comes before input here too, so the board outlives the object that holds its events
    // off.
    auto keep = Self<MenuDeepBottomExplorer>();
    std::vector<int> claimable = DeepBottomExplorerHandler::GetCanClaimMilestones();
    if (claimable.empty()) co_return;
    const CanvasEventsOff input(this);
    co_await DeepBottomExplorerHandler::ClaimMilestones(std::move(claimable));
}

Engine::Task<> MenuDeepBottomExplorer::OnExchangeButtonClicked() {
    auto keep = Self<MenuDeepBottomExplorer>();
    // The shop is opened and awaited before this board closes, and keep holds the board meanwhile.
    co_await SceneManager::Instance().AsyncView(std::string(MenuDBEItemExchange::kScene), true);
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
