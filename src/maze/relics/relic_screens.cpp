/*
 * Drives three screens: a list of gathered relics whose window is fitted to its rows, a choice of
 * relic cards, and a completion popup whose entrance replays at each opening. Both relic screens
 * hide the overlay menu if it is showing, remember that they did, and bring it back when they are
 * hidden. The choice is a small state machine: taps start detached coroutines that move the cards,
 * and while the state is Animation, further taps, the back key and the choose button change
 * nothing. A confirmed choice leaves as an index in the return data, written before the scene
 * closes.
 */
#include "maze/relics/relic_screens.h"

#include <algorithm>

#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "maze/relics/relic_views.h"
#include "records/maze/maze_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/menu_bars_when_closed.h"
#include "services/menu/overlay_visibility.h"
#include "services/roster/sorter.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// Shared by a card's lift, scale and glow and by the description's fade, so that they run for the
// same time.
constexpr double kCardSeconds = 0.2;
constexpr double kFadeInSeconds = 0.3;
// Counted from the start of the completion sequence; speedMultiplier does not scale it.
constexpr double kEndButtonDelay = 1.0;
constexpr double kEndButtonFade = 0.3;

}  // namespace

// ---- The bag ------------------------------------------------------------------------------

std::function<std::vector<std::string>(const std::string& levelId)> RelicInfoScene::grandRelics;

// In the Grand case the ids in the view are ignored and the level's stageId is looked up instead.
// Calling an empty std::function throws, so an unset grandRelics is tested first and gives an
// empty list. The detailKey is a text key, translated later in Refresh.
RelicInfoScene::InternalData::InternalData(const ViewData& view) : bagView(view.bagView) {
    if (view.viewType == ViewType::Grand) {
        relicIds = grandRelics ? grandRelics(view.stageId) : std::vector<std::string>{};
        detailKey = "STRING_DESC_GRAND_BAG";
    } else {
        relicIds = view.relicIds;
        detailKey = "STRING_DESC_MAZE_BAG";
    }
}

void RelicInfoScene::OnAwake() {
    backButton->onClick = Call(&RelicInfoScene::OnKeyBack);
}

// Data that is null or of another type throws here, before the menu bars are touched. currentData
// has to be built before Refresh, which reads it without a check.
void RelicInfoScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    auto view = std::dynamic_pointer_cast<ViewData>(data);
    if (!view) throw std::invalid_argument("the relic bag needs its relics");
    currentData = std::make_unique<InternalData>(*view);
    // The flag is set only if the menu was showing, so OnHidden does not bring up a menu that was
    // already hidden when this screen opened.
    if (OverlayMenuShown()) {
        ShowOverlayMenu(false);
        barsHidden = true;
    }
    Refresh();
    IsAsyncComplete = true;
}

void RelicInfoScene::OnHidden() {
    Controller::OnHidden();
    if (barsHidden) ShowOverlayMenu(true);
    barsHidden = false;
}

// One sorted list feeds the cells, the rarity summary and the row count, so the three agree.
// FitWindow comes last because it needs the new count in shownRelics.
void RelicInfoScene::Refresh() {
    const std::vector<std::string> ordered = Sorter::SortRelic(currentData->relicIds);
    emptyRelics->SetActive(ordered.empty());
    std::vector<RelicItem::ViewData> cells;
    for (const std::string& id : ordered) cells.push_back({id, currentData->bagView});
    ContainerUtilities::UpdateContainer<RelicItem, RelicItem::ViewData>(
        pool, relicTemplate->Get<RelicItem>(), *relicContainer->ContentNode(), cells,
        [](RelicItem& cell, const RelicItem::ViewData& data, int) { cell.Init(data); });
    relicRaritySlotController->Init(ordered);
    // Only the top edge of the list moves: -50 in bag view and -300 otherwise, which gives the bag
    // list 250 more units. The other offsets are written back as they were.
    if (auto rect = scrollViewRect->Get<Engine::RectTransform>()) {
        const glm::vec2 max = rect->OffsetMax();
        rect->SetOffsets(rect->OffsetMin(), {max.x, currentData->bagView ? kBagListTop : kListTop});
    }
    bagDeactiveObject->SetActive(!currentData->bagView);
    titleText->SetTextKey(currentData->bagView ? "STRING_RELIC_BAG" : "STRING_RELIC_INFO");
    detailText->SetText(ScreenTexts::Tr(currentData->detailKey));
    shownRelics = static_cast<int>(ordered.size());
    FitWindow();
}

// Frames may run before the first OnActive, hence the test of currentData. The exact float
// comparison works because fittedScreenHeight is a copy of the same value, taken at the last fit.
void RelicInfoScene::LateUpdate() {
    const auto window = windowPanel->Get<Engine::RectTransform>();
    const Engine::RectTransform* screen = window ? window->ParentRect() : nullptr;
    if (currentData && screen && screen->Size().y != fittedScreenHeight) FitWindow();
}

void RelicInfoScene::FitWindow() {
    const auto window = windowPanel->Get<Engine::RectTransform>();
    const Engine::RectTransform* screen = window ? window->ParentRect() : nullptr;
    if (!screen) return;
    // Recorded before the fit, so that LateUpdate does not fit again until the height differs.
    fittedScreenHeight = screen->Size().y;
    // The list top is negative, so subtracting it adds to the chrome: 270 + 300 + 16 + 170 = 756
    // normally, and 270 + 50 + 16 + 170 = 506 in bag view.
    const float listTop = currentData->bagView ? kBagListTop : kListTop;
    // Two rows' room holds the empty notice.
    const RowsFit fit{.rowHeight = kRelicHeight,
                      .gap = kRelicGap,
                      .chrome = kFrameTop - listTop + kListFoot + kFrameFoot,
                      .fewest = 2,
                      .tallest = screen->Size().y - 2 * kScreenMargin};
    // The space left over is split evenly above and below, but never under kScreenMargin. On a
    // screen 1920 high, a fitted height of 1000 gives (1920 - 1000) / 2 = 460, while 1700 would
    // give 110 and is held at 180.
    const float margin = std::max(kScreenMargin, (screen->Size().y - fit.Height(shownRelics)) / 2);
    window->SetOffsets({window->OffsetMin().x, margin}, {window->OffsetMax().x, -margin});
}

float RelicInfoScene::WindowHeight() const {
    const auto window = windowPanel->Get<Engine::RectTransform>();
    return window ? window->Size().y : 0;
}

// The pool can hold cells that are switched off, so only active ones count as shown.
std::vector<std::string> RelicInfoScene::ShownRelics() const {
    std::vector<std::string> shown;
    for (const auto& cell : pool)
        if (cell->GetNode()->ActiveSelf()) shown.push_back(cell->RelicId());
    return shown;
}

// ---- A card of the choice -----------------------------------------------------------------

void ChooseRelicItem::OnAwake() {
    // The callbacks are read from viewData at the moment of the press, so this one binding serves
    // whatever a later Init stores. Empty callbacks are skipped.
    mainButton->onClick = [this] {
        if (viewData.OnClick) viewData.OnClick();
    };
    chooseButton->onClick = [this] {
        if (viewData.OnChoose) viewData.OnChoose();
    };
}

// Runs at each enabling of the card and uses its own canvas group, so it does not disturb the
// glow.
void ChooseRelicItem::OnEnable() {
    mainCanvasGroup->alpha = 0;
    Engine::FadeTo(*mainCanvasGroup, 1.0f, kFadeInSeconds);
}

void ChooseRelicItem::SetLook(bool highlighted) {
    frameImage->SetSprite(
        std::string(highlighted ? SPRITE_RELIC_FRAME_HIGHTLIGHT : SPRITE_RELIC_FRAME_UNHIGHTLIGHT));
    allBackgroundImage->SetSprite(std::string(highlighted
                                                  ? SPRITE_RELIC_ALL_BACKGROUND_HIGHLIGHT
                                                  : SPRITE_RELIC_ALL_BACKGROUND_UNHIGHLIGHT));
}

// Cards are reused between openings, so everything a raised card changed is put back first: the
// flag, the button, the sprites, the glow, the height and the scale. An id with no config row
// returns after this reset, before any text or icon is set.
void ChooseRelicItem::Init(ViewData data) {
    viewData = std::move(data);
    raised = false;
    bagDeactiveParts->SetActive(true);
    chooseButton->GetNode()->SetActive(false);
    SetLook(false);
    // A glow fade still running would overwrite the zero set on the next line.
    Engine::KillTweensOf(*glowGroup);
    glowGroup->alpha = 0;
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    // Keeps the x the card has now and resets only the height, so SetUpItems must place the card
    // before calling Init.
    rect->SetAnchoredPosition(GetNormalPosition());
    GetNode()->SetLocalScale(glm::vec3(normalScale));
    const MazeRelicConfig* row = RelicTexts::Find(viewData.relicId);
    if (!row) return;
    nameText->SetText(RelicTexts::Name(viewData.relicId));
    rarityText->Active(row->rarity);
    iconImage->SetSprite(row->icon);
    // "All" has an icon node of its own. For other targets the image is disabled when no sprite is
    // found, so a reused card does not keep showing the previous target.
    const bool all = row->targetIcon == "All";
    allTargetIcon->SetActive(all);
    targetImage->GetNode()->SetActive(!all);
    if (!all) {
        const std::string target = RelicTexts::GetTargetImage(row->targetIcon);
        const Engine::Sprite* sprite = target.empty() || !IconManager::TryInstance()
                                           ? nullptr
                                           : IconManager::TryInstance()->GetItemIcon(target);
        targetImage->SetEnabled(sprite != nullptr);
        if (sprite) targetImage->SetSprite(*sprite);
    }
}

glm::vec2 ChooseRelicItem::GetNormalPosition() const {
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    return {rect ? rect->AnchoredPosition().x : 0.0f, normalPos};
}

glm::vec2 ChooseRelicItem::GetHightlightPosition() const {
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    return {rect ? rect->AnchoredPosition().x : 0.0f, hightlightPos};
}

// The glow's direction comes from raised, so callers set that flag first. All three tweens start
// before the first wait and last equally long, so awaiting two in turn takes about 0.2 seconds,
// not 0.4.
Engine::Task<> ChooseRelicItem::MoveTo(float height, float scale) {
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    Engine::KillTweensOf(*glowGroup);
    Engine::Tween glow = Engine::FadeTo(*glowGroup, raised ? 1.0f : 0.0f, kCardSeconds);
    Engine::Tween move =
        Engine::AnchorTo(*rect, {rect->AnchoredPosition().x, height}, kCardSeconds);
    Engine::Tween grow = Engine::ScaleTo(*GetNode(), scale, kCardSeconds);
    co_await move.Wait();
    co_await grow.Wait();
    (void)glow;
}

Engine::Task<> ChooseRelicItem::Hightlight() {
    raised = true;
    chooseButton->GetNode()->SetActive(true);
    SetLook(true);
    co_await MoveTo(hightlightPos, hightlightScale);
}

// The same lift as Hightlight, but the choose button stays hidden and the parts not meant for the
// bag are switched off. Init switches those parts on again.
Engine::Task<> ChooseRelicItem::BagHightlight() {
    raised = true;
    chooseButton->GetNode()->SetActive(false);
    bagDeactiveParts->SetActive(false);
    SetLook(true);
    co_await MoveTo(hightlightPos, hightlightScale);
}

Engine::Task<> ChooseRelicItem::UnHightlight() {
    raised = false;
    chooseButton->GetNode()->SetActive(false);
    SetLook(false);
    co_await MoveTo(normalPos, normalScale);
}

// ---- The choice ---------------------------------------------------------------------------

void PopupChooseRelic::OnAwake() {
    backButton->onClick = Call(&PopupChooseRelic::OnKeyBack);
    backgroundButton->onClick = Call(&PopupChooseRelic::OnBackground);
    // A card's place in this vector is the index used by taps, by dictRelicItem and by the
    // returned result.
    for (const auto& card : cardRow->GetAllInChildren<ChooseRelicItem>(true))
        chooseRelicItems.push_back(card);
}

// Outside bag view a tap on the background does nothing, so the offer is not left by a stray
// touch.
void PopupChooseRelic::OnBackground() {
    if (viewData && viewData->bagView) OnKeyBack();
}

// Missing or foreign data becomes an empty ViewData, which shows no cards, so the later code can
// read viewData freely.
void PopupChooseRelic::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    viewData = std::dynamic_pointer_cast<ViewData>(data);
    if (!viewData) viewData = std::make_shared<ViewData>();
    if (OverlayMenuShown()) {
        ShowOverlayMenu(false);
        barsHidden = true;
    }
    currentSelecting = -1;
    SetUpItems();
    IsAsyncComplete = true;
}

// Centres the row on zero: three cards stand at -345, 0 and 345, two at -172.5 and 172.5. A count
// of zero gives an empty list.
std::vector<float> PopupChooseRelic::GetPositionXList(int count) {
    std::vector<float> xs;
    for (int i = 0; i < count; ++i)
        xs.push_back((1 - count) * DISTANCE_X * 0.5f + static_cast<float>(i) * DISTANCE_X);
    return xs;
}

void PopupChooseRelic::SetUpItems() {
    SetState(State::WaitTap);
    dictRelicItem.clear();
    bagDeactiveObject->SetActive(true);
    canvasGroupDetail->GetNode()->SetActive(false);
    const int offered = static_cast<int>(viewData->relics.size());
    // No more relics are shown than there are cards; the remaining cards are switched off and stay
    // out of dictRelicItem.
    const int shown = std::min(offered, static_cast<int>(chooseRelicItems.size()));
    detailPlate->SetActive(!viewData->bagView || shown > 0);
    detailHint->SetActive(!viewData->bagView);
    const std::vector<float> xs = GetPositionXList(offered);
    for (int i = 0; i < static_cast<int>(chooseRelicItems.size()); ++i) {
        ChooseRelicItem& card = *chooseRelicItems[i];
        card.GetNode()->SetActive(i < shown);
        if (i >= shown) continue;
        const auto rect = card.GetNode()->Get<Engine::RectTransform>();
        rect->SetAnchoredPosition({xs[i], rect->AnchoredPosition().y});
        // The index is captured by value, so each card reports its own position after the loop has
        // moved on.
        card.Init({viewData->relics[i], [this, i] { OnTapRelic(i); },
                   Call(&PopupChooseRelic::OnChooseRelic)});
        dictRelicItem[i] = &card;
    }
    if (viewData->bagView) {
        bagDeactiveObject->SetActive(false);
        // Calls BagHighlight directly because OnTapRelic returns at once in bag view.
        if (shown > 0) Engine::RunDetached(BagHighlight(0), "a maze flow");
    } else if (offered == 1) {
        // A lone relic is raised as if tapped, sound included, but the player still has to press
        // its button to take it.
        OnTapRelic(0);
    }
}

// Uses find, not the index operator, so asking for an unknown index, such as the -1 of no
// selection, gives null and adds no entry.
ChooseRelicItem* PopupChooseRelic::Card(int index) const {
    const auto found = dictRelicItem.find(index);
    return found == dictRelicItem.end() ? nullptr : found->second;
}

void PopupChooseRelic::ShowDetail(const std::string& relicId) {
    canvasGroupDetail->GetNode()->SetActive(true);
    detailHint->SetActive(false);
    detailText->SetText(RelicTexts::Description(relicId));
    // The earlier fade is stopped first, so that a fade-out left by a cancel does not work against
    // this one on the same alpha.
    detailFade.Kill();
    detailFade = Engine::FadeTo(*canvasGroupDetail, 1.0f, kCardSeconds);
}

void PopupChooseRelic::OnTapRelic(int index) {
    if (viewData && viewData->bagView) return;
    PlayUiSound(UiClipId::ArcaneMaze_selectRelic);
    Engine::RunDetached(TapRelic(index), "a maze flow");
}

// From WaitTap the card is raised and its description faded in; from WaitChoose the raised card is
// exchanged for the tapped one. In Animation neither branch applies and the tap is dropped. The
// state changes before the first wait, so a second tap cannot start an overlapping move.
Engine::Task<> PopupChooseRelic::TapRelic(int index) {
    ChooseRelicItem* card = Card(index);
    if (!card) co_return;
    if (currentState == State::WaitTap) {
        SetState(State::Animation);
        currentSelecting = index;
        canvasGroupDetail->alpha = 0;
        ShowDetail(card->RelicId());
        // This alters only the order among siblings; indices come from dictRelicItem and stay
        // valid.
        card->GetNode()->SetAsLastSibling();
        co_await card->Hightlight();
        SetState(State::WaitChoose);
    } else if (currentState == State::WaitChoose) {
        SetState(State::Animation);
        // Must be read before currentSelecting is overwritten, or the old card could not be found
        // and lowered.
        ChooseRelicItem* previous = Card(currentSelecting);
        currentSelecting = index;
        detailText->SetText(RelicTexts::Description(card->RelicId()));
        card->GetNode()->SetAsLastSibling();
        std::vector<Engine::Task<>> moves;
        if (previous) moves.push_back(previous->UnHightlight());
        moves.push_back(card->Hightlight());
        // The lowering and the raising run together, and input opens again only when both have
        // ended.
        co_await Engine::WhenAll(std::move(moves));
        SetState(State::WaitChoose);
    }
}

// Ends in WaitChoose like a normal tap, but OnKeyBack checks for bag view and closes the screen
// instead of lowering the card.
Engine::Task<> PopupChooseRelic::BagHighlight(int index) {
    ChooseRelicItem* card = Card(index);
    if (!card) co_return;
    SetState(State::Animation);
    currentSelecting = index;
    canvasGroupDetail->alpha = 0;
    ShowDetail(card->RelicId());
    card->GetNode()->SetAsLastSibling();
    co_await card->BagHightlight();
    SetState(State::WaitChoose);
}

void PopupChooseRelic::OnCancelRelic() {
    if (currentState != State::WaitChoose) return;
    Engine::RunDetached(CancelRelic(), "a maze flow");
}

Engine::Task<> PopupChooseRelic::CancelRelic() {
    SetState(State::Animation);
    // The card is fetched before the selection is cleared, since -1 finds none.
    ChooseRelicItem* card = Card(currentSelecting);
    currentSelecting = -1;
    detailFade.Kill();
    detailFade = Engine::FadeTo(*canvasGroupDetail, 0.0f, kCardSeconds);
    // The description is switched off and the hint returns only once the fade is over. The
    // callback captures the two objects and not the screen.
    detailFade.OnComplete([group = canvasGroupDetail.Ptr(), hint = detailHint.Ptr()] {
        group->GetNode()->SetActive(false);
        hint->SetActive(true);
    });
    if (card) co_await card->UnHightlight();
    SetState(State::WaitTap);
}

// The result is an index into the offered relics, not an id, and must be written before Close. The
// sound plays even when the state makes the press do nothing.
void PopupChooseRelic::OnChooseRelic() {
    PlayUiSound(UiClipId::UI_collect_btn);
    if (currentState != State::WaitChoose) return;
    returnData->Result = ReturnedData::YES;
    returnData->result = currentSelecting;
    SceneManager::Instance().Close(kScene);
}

void PopupChooseRelic::OnHidden() {
    ReturnController::OnHidden();
    if (barsHidden) ShowOverlayMenu(true);
    barsHidden = false;
}

// With a relic raised in the choice, the first back only lowers it and the next one goes to the
// base class. In bag view the first back already does, and during an animation back is ignored.
void PopupChooseRelic::OnKeyBack() {
    if (currentState == State::Animation) return;
    const bool bag = viewData && viewData->bagView;
    if (!bag && currentState == State::WaitChoose) {
        OnCancelRelic();
        return;
    }
    ReturnController::OnKeyBack();
}

// ---- Completion ---------------------------------------------------------------------------

void PopupCompleteArcaneMap::OnAwake() {
    endButton->onClick = Call(&PopupCompleteArcaneMap::OnTapEnd);
}

void PopupCompleteArcaneMap::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    ShowAnimPlayerLevel();
    PlayUiSound(UiClipId::levelup_account);
    IsAsyncComplete = true;
}

void PopupCompleteArcaneMap::OnHidden() {
    Controller::OnHidden();
    // The sound manager may be absent when the popup goes, so it is asked for with TryInstance.
    if (auto* sound = SoundManager::TryInstance())
        sound->StopUiSound(UiClipId::levelup_account, this);
}

void PopupCompleteArcaneMap::OnTapEnd() {
    OnKeyBack();
}

// With the default fields the slide runs from 0 to 0.6 seconds, the stat fade from 0.45 to 1.05,
// and the end button's fade from 1.0 to 1.3. A larger speedMultiplier lengthens the stat part, as
// it multiplies times.
void PopupCompleteArcaneMap::ShowAnimPlayerLevel() {
    // The entrance replays from its start at every opening.
    statFxSequence.Kill();
    const auto rect = statCanvasGroups->GetNode()->Get<Engine::RectTransform>();
    // The tweens name only their targets, so the starting alphas and position are set by hand
    // here.
    statCanvasGroups->alpha = 0;
    endButtonCanvasGroups->alpha = 0;
    rect->SetAnchoredPosition({kStatStartX, rect->AnchoredPosition().y});
    const double duration = statTimeFx * speedMultiplier;
    Engine::Sequence sequence;
    sequence.Insert(
        (sequenceDelayStat + 0.25) * speedMultiplier,
        Engine::FadeTo(*statCanvasGroups, 1.0f, duration).SetEase(Engine::Ease::OutCubic));
    sequence.Insert(0, Engine::AnchorTo(*rect, {0, rect->AnchoredPosition().y}, duration)
                           .SetEase(Engine::Ease::OutCubic));
    sequence.Insert(kEndButtonDelay, Engine::FadeTo(*endButtonCanvasGroups, 1.0f, kEndButtonFade));
    // Kept so that the next opening can stop it.
    statFxSequence = sequence;
}

}  // namespace Velkar
