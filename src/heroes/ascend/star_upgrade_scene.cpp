/*
 * Runs the star-upgrade screen: it lists the player's heroes in rows, shows a base and its
 * materials in three slots, and switches buttons, hints and background to match the selection.
 * RefreshData is the hub that rebuilds everything from the save, and it runs whenever the screen
 * opens or returns to the top. Each hero has one model, shared by the list and by a lookup keyed
 * on genId, so a flag set through the lookup is seen by the cell that draws that hero. Choosing a
 * base must go through UpdateSelectableCards before the slots are drawn, because the suggestions
 * use the requirement it stores. The twinkle tween and the navigator listener are static and
 * outlive any single screen.
 */
#include "heroes/ascend/star_upgrade_scene.h"

#include <algorithm>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/animator_controller.h"
#include "engine/animation/clip/clip.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "heroes/roster/hero_panels.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/menu/overlay_visibility.h"
#include "services/navigator/feature_navigator.h"
#include "services/roster/sorter.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

// Indexed by the selected tab of `raceFilter`, so the order must match the order of its tabs.
constexpr std::string_view kRaceFilters[] = {"All",     "Human",    "Beast",
                                             "Machine", "Immortal", "Transcended"};
constexpr int kHighlightAppearFrames = 5;
constexpr float kTwinkleHigh = 0.75F;
constexpr float kTwinkleLow = 0.15F;
constexpr double kTwinkleSeconds = 0.65;
// Also used as the duration of the scroll to the first selectable hero.
constexpr double kButtonFadeSeconds = 0.25;

// The twinkle of plus icons and highlight arrows, shared by every star-upgrade screen.
Engine::Tween& TwinkleTween() {
    // Starts out invalid; Init creates the running tween, which is why its users test IsValid()
    // first.
    static Engine::Tween tween;
    return tween;
}

// The one listener of the navigator that the screen leaves behind, replaced on every exit.
Engine::Connection& GotoListener() {
    static Engine::Connection connection;
    return connection;
}

// The light behind the screen: it breathes, turns and glows, one move after another.
Engine::AnimatorControllerPtr BackgroundController() {
    // Built on first use and shared afterwards. The order of the clips passed to FromClips matters
    // to OnAwake, which reads the state names from the controller.
    static const Engine::AnimatorControllerPtr controller = [] {
        auto breathe = std::make_shared<Engine::Clip>("breathe", 4.0f);
        // Breathe and glow end on the values they start with, so each can finish without a visible
        // jump.
        breathe->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0))
            .Key(2.0f, glm::vec4(1.08f, 1.08f, 1, 0))
            .Key(4.0f, glm::vec4(1, 1, 1, 0));
        auto turn = std::make_shared<Engine::Clip>("turn", 6.0f);
        turn->Curve("", Engine::ClipProperty::Euler, Engine::Interpolation::Linear)
            .Key(0, glm::vec4(0))
            .Key(6.0f, glm::vec4(0, 0, -90, 0));
        auto glow = std::make_shared<Engine::Clip>("glow", 3.0f);
        glow->Curve("", Engine::ClipProperty::Colour, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0.22f))
            .Key(1.5f, glm::vec4(1, 1, 1, 0.42f))
            .Key(3.0f, glm::vec4(1, 1, 1, 0.22f));
        return Engine::AnimatorController::FromClips({breathe, turn, glow});
    }();
    return controller;
}

}  // namespace

void StarUpgradeScene::OnAwake() {
    btnBack->onClick = Call(&StarUpgradeScene::OnKeyBack);
    // The background's animations in its own order; the listener is set once.
    backgroundAnimator = backgroundSkeleton->Get<Engine::Animator>();
    // Reuses an animator already on the node and adds one only when there is none.
    if (!backgroundAnimator) backgroundAnimator = backgroundSkeleton->Add<Engine::Animator>();
    backgroundAnimator->SetController(BackgroundController());
    std::vector<std::string> animations;
    // The names come from the controller's states, so a clip added to BackgroundController joins
    // the cycle without a change here.
    for (const auto& state : backgroundAnimator->Controller()->states)
        animations.push_back(state.name);
    backgroundCycle = BackgroundAnimationCycle(std::move(animations));
    // Each finished pass starts the next animation, which keeps the background moving without a
    // timer.
    backgroundAnimator->onPassComplete = [this](const std::string&) { PlayNextBackground(); };
    gridRowTemplate->GetNode()->SetActive(false);
    panelAuto->starUpgradeScene = this;
    autoAscendHandler = std::make_unique<AutoAscendHandler>(autoButton.Ptr(), panelAuto.Ptr());
    smartAscendHandler = std::make_unique<SmartAscendHandler>(smartButton.Ptr(), panelAuto.Ptr());
}

// Runs once, on the first OnActive; the flag keeps later openings from wiring the handlers again.
void StarUpgradeScene::Init() {
    isInitialized = true;
    CharacterStarUpgradeViewItem* slots[] = {&*slot0, &*slot1, &*slot2};
    for (int i = 0; i < kSlots; ++i) {
        slots[i]->isSlot = true;
        slots[i]->Card().OnClickedSelf = [this, i](CharacterCardViewItem&) {
            // The model is looked up at the time of the click, because the slot's content changes
            // after this wiring. An empty slot passes a null card, so the handler has to accept
            // one.
            const auto& model = Slot(i).Model();
            OnSelectedCardClicked(model ? model->card : Engine::Ref<InventoryCharacterCard>(), i);
        };
    }
    ascendButton->onClick = Call(&StarUpgradeScene::OnAscensionButtonClicked);
    blockAutoButton->onClick = Call(&StarUpgradeScene::OnTapBlockAutoStarUp);
    // A tab change rebuilds the list alone; the selected heroes and their slots stay as they are.
    raceFilter->onTabChanged = [this](int) { ReloadScroller(); };
    // The buttons that confirm a merge also look, a little later, for the booster offer the
    // server may have attached to its answer.
    const auto offerBooster = Call(&StarUpgradeScene::ShowBosterLevelupBundle);
    detailsOk->onClick = [confirm = Call(&StarUpgradeScene::OnOkButtonClicked), offerBooster] {
        confirm();
        offerBooster();
    };
    detailsCancel->onClick = Call(&StarUpgradeScene::HideDetails);
    noticeConfirm->onClick = [confirm = Call(&StarUpgradeScene::OnNoticeConfirmButtonClicked),
                              offerBooster] {
        confirm();
        offerBooster();
    };
    noticeCancel->onClick = Call(&StarUpgradeScene::HideNotice);
    resultClose->onClick = Call(&StarUpgradeScene::OnClosePanelResultButtonClicked);
    if (auto* localization = LocalizationManager::TryInstance()) {
        languageChanged =
            localization->OnLanguageChanged.Connect([this](int) { OnLangageChanged(); });
    }
    // The tween is static, so a second instance of the screen finds it running and does not start
    // another on the same value.
    if (!TwinkleTween().IsValid()) {
        CharacterStarUpgradeViewItem::PlusTwinkleValue = kTwinkleHigh;
        // Yoyo runs from 0.75 down to 0.15 in 0.65 seconds and back again, so a full twinkle takes
        // 1.3 seconds.
        TwinkleTween() =
            Engine::TweenFloat(
                kTwinkleHigh, kTwinkleLow, kTwinkleSeconds,
                [](float value) { CharacterStarUpgradeViewItem::PlusTwinkleValue = value; })
                .SetEase(Engine::Ease::InOutSine)
                .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo);
    }
}

// On the first opening this runs before Init, when the twinkle tween does not exist yet; hence the
// check.
void StarUpgradeScene::RestartBackground() {
    if (TwinkleTween().IsValid()) TwinkleTween().Play();
    if (!backgroundAnimator) return;
    backgroundAnimator->Stop();
    PlayNextBackground();
}

void StarUpgradeScene::OnDisable() {
    // Paused rather than killed, because the tween is shared and the next opening resumes it.
    if (TwinkleTween().IsValid()) TwinkleTween().Pause();
    Controller::OnDisable();
}

// Releases the input locks the screen still holds, so that destroying it in the middle of an
// animation does not leave input blocked. The loop ends only if each UnblockInput takes an entry
// off `inputLocks`.
void StarUpgradeScene::OnObjectDestroyed() {
    while (!inputLocks.empty()) UnblockInput();
    Controller::OnObjectDestroyed();
}

void StarUpgradeScene::PlayNextBackground() {
    const std::string next = backgroundCycle.Next(Utilities::SharedRandom());
    if (backgroundAnimator && !next.empty()) backgroundAnimator->Play(next);
}

void StarUpgradeScene::LateUpdate() {
    std::vector<std::shared_ptr<CharacterCardViewItem>> cards;
    cards.reserve(gridPool.size());
    // `gridPool` holds the cells of the last ReloadScroller; those hidden through a parent are
    // left out here.
    for (CharacterStarUpgradeViewItem* cell : gridPool) {
        if (cell->GetNode()->ActiveInHierarchy())
            cards.push_back(
                std::static_pointer_cast<CharacterCardViewItem>(cell->Card().shared_from_this()));
    }
    KeepButtonsInView(*ascendScroll, cards);
    // A highlight switched on plays its appear animation for a few frames only.
    if (highlightAppearFrames > 0 && --highlightAppearFrames == 0)
        CharacterStarUpgradeViewItem::IsUseHighlightAppear = false;
}

// Order matters: the base class takes the data first, Init wires the controls once, and
// RefreshData comes last because it uses that wiring and the reset tab.
void StarUpgradeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    RestartBackground();
    ShowOverlayMenu(false);
    HideCharacterView3D();
    if (!isInitialized) {
        Init();
    } else if (TwinkleTween().IsValid()) {
        TwinkleTween().Play();
    }
    IsAsyncComplete = true;
    // Selected without notifying, because the tab handler would reload the list that RefreshData
    // is about to rebuild anyway.
    raceFilter->SelectWithoutNotify(0);
    panelDetails->SetActive(false);
    panelNotice->SetActive(false);
    panelResult->SetActive(false);
    panelAuto->Hide();
    RefreshData();
}

void StarUpgradeScene::OnHidden() {
    Controller::OnHidden();
    if (TwinkleTween().IsValid()) TwinkleTween().Pause();
    ShowOverlayMenu(true);
}

// Rebuilds from the save when the screen is uncovered, so a selection that was in progress is
// dropped.
void StarUpgradeScene::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
    RefreshData();
}

// Closes one layer per press, in the order notice, details, result, automatic panel, and leaves
// the screen when none of them is open.
void StarUpgradeScene::OnKeyBack() {
    if (panelNotice->ActiveSelf()) return HideNotice();
    if (panelDetails->ActiveSelf()) return HideDetails();
    if (panelResult->ActiveSelf()) {
        // While the result effect is playing the press is swallowed: the panel stays and the
        // screen does not close either.
        if (!isShowingResultFx) OnClosePanelResultButtonClicked();
        return;
    }
    if (panelAuto->IsShown()) return panelAuto->Hide();
    HideCharacterView3D();
    selectedCards.clear();
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
    if (auto* navigator = &FeatureNavigator::Instance()) {
        // Replaces the listener of an earlier exit, so they never pile up.
        GotoListener() = navigator->onGotoFeature.Connect(&StarUpgradeScene::OnGotoSuccess);
    }
    Controller::OnKeyBack();
}

// Static, since it fires after the screen has been left and must not touch its members.
// Destinations other than these two keep the music that is playing.
void StarUpgradeScene::OnGotoSuccess(const std::string& featureName) {
    auto* sound = SoundManager::TryInstance();
    if (!sound) return;
    if (featureName == "s_base_menu") sound->SetBgm(BgmId::ENV_Camp);
    if (featureName == "s_collectHeroesMain") sound->SetBgm(BgmId::Combat);
}

// Any index other than 0 or 1 gives the third slot, so callers must keep within 0 to kSlots - 1.
CharacterStarUpgradeViewItem& StarUpgradeScene::Slot(int index) const {
    switch (index) {
        case 0:
            return *slot0;
        case 1:
            return *slot1;
        default:
            return *slot2;
    }
}

// Null for a hero outside the last listing, so callers test the result. Trial heroes are still
// found here after ReloadScroller has dropped them from the list.
std::shared_ptr<CharacterStarUpgradeModel> StarUpgradeScene::ModelOf(
    const InventoryCharacterCard& card) const {
    const auto* model = characterModelDic.Find(card.genId);
    return model ? *model : nullptr;
}

// ---- Listing ---------------------------------------------------------------------------------

void StarUpgradeScene::GetAllCharacterStarUpgradeModels() {
    // The models are created anew, which also resets the choosable and highlight flags of the
    // previous selection.
    characterModelDic.Clear();
    inventoryCharacterStarUpgradeModels.clear();
    for (const auto& card : StarUpgradeRules::ListedHeroes()) {
        auto model = std::make_shared<CharacterStarUpgradeModel>();
        model->card = card;
        model->onClick = Call(&StarUpgradeScene::OnCharacterButtonClicked);
        inventoryCharacterStarUpgradeModels.push_back(model);
        characterModelDic.Set(card->genId, model);
    }
}

// Runs while trial heroes are still in the list, so they count as matches even though
// ReloadScroller removes them afterwards.
void StarUpgradeScene::CheckNotifyAvailableCard() {
    CardList cards;
    for (const auto& model : inventoryCharacterStarUpgradeModels) cards.push_back(model->card);
    StarUpgradeRules::MarkUpgradeable(cards);
}

// Sorts the cards and then puts the models back in that order through their genIds. Models without
// a card go to the front. The genIds must be unique: with a duplicate, the later model would
// appear twice and the earlier one would be lost.
void StarUpgradeScene::CharacterStarUpgradeModelSort(
    std::vector<std::shared_ptr<CharacterStarUpgradeModel>>& models) {
    // The hero order is no strict ordering on its own; its Sort makes one.
    std::vector<std::shared_ptr<CharacterStarUpgradeModel>> empty;
    CharacterCardList cards;
    Engine::OrderedMap<std::string, std::shared_ptr<CharacterStarUpgradeModel>> byGenId;
    for (const auto& model : models) {
        if (!model || !model->card) {
            empty.push_back(model);
            continue;
        }
        cards.push_back(model->card);
        byGenId.Set(model->card->genId, model);
    }
    AlstarCharactorCardSort::Sort(cards);
    models = std::move(empty);
    for (const auto& card : cards) models.push_back(byGenId.Get(card->genId));
}

std::string StarUpgradeScene::RaceFilterText() const {
    const int tab = raceFilter->Selected();
    // An index outside the table, such as a negative one for no selection, falls back to showing
    // every race.
    if (tab < 0 || tab >= static_cast<int>(std::size(kRaceFilters))) return "All";
    return std::string(kRaceFilters[tab]);
}

// The steps depend on each other: the models are listed, marked and sorted before ReloadScroller
// lays them out, and ReloadScroller fills `trialFree`, which the two handlers then examine. The
// selection is cleared first, so the buttons and the info text take their form for no selection.
void StarUpgradeScene::RefreshData() {
    HideCharacterInfoView();
    selectedCards.clear();
    maxSelectedSlot = 0;
    selectableList.clear();
    unselectableList.clear();
    HideAllSlots();
    GetAllCharacterStarUpgradeModels();
    CheckNotifyAvailableCard();
    CharacterStarUpgradeModelSort(inventoryCharacterStarUpgradeModels);
    ReloadScroller();
    // The smart mode is examined only when the automatic mode reports nothing available.
    if (!autoAscendHandler->CheckAutoAvailableCard(trialFree)) smartAscendHandler->Check(trialFree);
    CheckButtonsVisible();
    CheckInfoText();
}

void StarUpgradeScene::ReloadScroller() {
    std::erase_if(inventoryCharacterStarUpgradeModels,
                  [](const auto& model) { return model->card && model->card->isTrialHero; });
    trialFree.clear();
    // Filled before the race filter is applied, so a chosen tab narrows what is shown but not
    // which heroes can serve as materials.
    for (const auto& model : inventoryCharacterStarUpgradeModels) trialFree.push_back(model->card);
    const std::string filter = RaceFilterText();
    filteredCharacterStarUpgradeModels.clear();
    for (const auto& model : inventoryCharacterStarUpgradeModels) {
        if (model->MatchRace(filter)) filteredCharacterStarUpgradeModels.push_back(model);
    }
    // Rows of as many cells as the row template holds; the last one hides what it does not need.
    const int perRow = static_cast<int>(gridRowTemplate->ItemViews().size());
    const int count = static_cast<int>(filteredCharacterStarUpgradeModels.size());
    ContainerUtilities::UpdateContainer<StarUpgradeRowView>(
        rowPool, gridRowTemplate.Ptr(), *ascendScroll->GetNode()->Require("content"),
        StarUpgradeRowView::RowCount(count, perRow), [&](StarUpgradeRowView& row, int r) {
            // The last index is inclusive and cut to the end of the list. With 13 heroes and 5
            // cells a row, row 2 covers 10 to min(12, 14) = 12.
            row.SetData(filteredCharacterStarUpgradeModels, r * perRow,
                        std::min(count - 1, r * perRow + perRow - 1));
        });
    // Rows are pooled and may remain from a longer list, so only cells that are active in active
    // rows are collected. The pointers belong to the rows, so the pool is rebuilt on every reload.
    gridPool.clear();
    for (const auto& row : rowPool) {
        if (!row->GetNode()->ActiveSelf()) continue;
        for (CharacterStarUpgradeViewItem* cell : row->ItemViews())
            if (cell->GetNode()->ActiveSelf()) gridPool.push_back(cell);
    }
    txtEmpty->GetNode()->SetActive(filteredCharacterStarUpgradeModels.empty());
}

void StarUpgradeScene::RefreshVisibleCells() {
    for (const auto& row : rowPool)
        if (row->GetNode()->ActiveSelf()) row->RefreshCellView();
}

// Null when the hero is not on display, for instance because the race filter hides it.
CharacterStarUpgradeViewItem* StarUpgradeScene::TryGetItemViewByGenId(
    const std::string& genId) const {
    for (const auto& row : rowPool) {
        if (!row->GetNode()->ActiveSelf()) continue;
        if (auto* cell = row->TryGetItemViewByGenId(genId)) return cell;
    }
    return nullptr;
}

// ---- Requirements and eligibility ------------------------------------------------------------

std::optional<StarRequirement> StarUpgradeScene::GetCardCheckInfo(
    const InventoryCharacterCard& targetCard) {
    // Besides returning the requirement, this stores the base's faction letter and hero id, which
    // UpdateSelectedSlot later uses for the suggestions in empty slots.
    raceCheck = StarUpgradeRules::FactionLetter(targetCard.characterId);
    charIdCheck = targetCard.characterId;
    return StarUpgradeRules::Requirement(targetCard.characterId, targetCard.star);
}

// Stores the base's requirement, then splits the heroes into the two lists and copies the outcome
// to their models. A requirement of two materials makes `maxSelectedSlot` 3: the base and both of
// them.
void StarUpgradeScene::UpdateSelectableCards(const InventoryCharacterCard& mainCard) {
    const auto need = GetCardCheckInfo(mainCard);
    // A base without a next-star row takes no materials: nothing is eligible.
    maxSelectedSlot = need ? need->quantityRequire + 1 : 1;
    starCheck = need ? need->starRequire : 0;
    checkExactlyId = need ? need->sameId : true;
    // The whole roster without trial heroes is examined, not just the filtered part. Star -1
    // matches no card, and leaving out the hero id switches the filter to the faction letter.
    StarUpgradeRules::FilterSelectableCards(trialFree, need ? need->starRequire : -1, raceCheck,
                                            checkExactlyId ? mainCard.characterId : std::string(),
                                            {mainCard.genId}, selectableList, unselectableList);
    // The base itself is excluded from both lists, so its own `choosable` flag is left unchanged.
    for (const auto& card : selectableList) {
        if (auto model = ModelOf(*card)) model->choosable = true;
    }
    for (const auto& card : unselectableList) {
        if (auto model = ModelOf(*card)) model->choosable = false;
    }
}

// ---- Views -----------------------------------------------------------------------------------

void StarUpgradeScene::HideAllSlots() {
    for (int i = 0; i < kSlots; ++i) {
        Slot(i).Clear();
        Slot(i).HideSuggest();
        Slot(i).GetNode()->SetActive(false);
    }
    slotRow->Get<CanvasGroup>()->alpha = 0;
}

// Needs the values stored by UpdateSelectableCards. With two heroes selected and `amount` 3, slots
// 0 and 1 drop their suggestion and slot 2 shows one; slots from `amount` on are hidden.
void StarUpgradeScene::UpdateSelectedSlot(int amount) {
    for (int i = 0; i < kSlots; ++i) {
        CharacterStarUpgradeViewItem& slot = Slot(i);
        if (i < static_cast<int>(selectedCards.size())) {
            slot.HideSuggest();
        } else {
            slot.ShowSuggestView(raceCheck, charIdCheck, starCheck, checkExactlyId,
                                 hasFoodForBaseCard);
        }
        slot.GetNode()->SetActive(i < amount);
    }
}

// The flight starts at the hero's cell in the list. Without a visible cell there is nothing to fly
// from, so the callback runs at once and whatever waits for the landing still happens.
void StarUpgradeScene::HandleFlyCard(Engine::Ref<InventoryCharacterCard> cardData,
                                     int selectedCardViewIndex, std::function<void()> callback) {
    CharacterStarUpgradeViewItem* cell = TryGetItemViewByGenId(cardData->genId);
    if (!cell) {
        Engine::LogWarning(Engine::LogChannel::General,
                           "FindActiveViewItemByGenId failed! genId:{}", cardData->genId);
        if (callback) callback();
        return;
    }
    cardFlyHandler->Show(cardData, *cell->GetNode(), *Slot(selectedCardViewIndex).GetNode(),
                         std::move(callback));
}

// Works on the models, including those of heroes the race filter hides, so the highlight is
// already set if a tab change brings them into view.
void StarUpgradeScene::ToggleHighlightEffectOnSelectableCards(bool isOn) {
    for (const auto& card : selectableList) {
        if (auto model = ModelOf(*card)) model->isHighlight = isOn;
    }
    if (isOn) {
        CharacterStarUpgradeViewItem::IsUseHighlightAppear = true;
        // LateUpdate counts this down and clears the static flag on its fifth call. Highlighting
        // again before then restarts the count.
        highlightAppearFrames = kHighlightAppearFrames;
    }
}

void StarUpgradeScene::ScrollToFirstSelectableCard(
    const InventoryCharacterCard& firstSelectableCard) {
    // Ends any movement left from the player's own scrolling before the automatic scroll begins.
    ascendScroll->StopMovement();
    const auto at = std::find_if(
        filteredCharacterStarUpgradeModels.begin(), filteredCharacterStarUpgradeModels.end(),
        [&](const auto& model) { return model->card->genId == firstSelectableCard.genId; });
    if (at == filteredCharacterStarUpgradeModels.end()) {
        Engine::LogWarning(Engine::LogChannel::General,
                           "ScrollToFirstSelectableCard Failed! card:{}",
                           firstSelectableCard.genId);
        return;
    }
    // The row of the hero: its index in the list divided by the cells of a row.
    const auto index = static_cast<size_t>(at - filteredCharacterStarUpgradeModels.begin());
    const size_t perRow = gridRowTemplate->ItemViews().size();
    // With 5 cells a row, index 12 lies in row 2. The test for zero avoids a division by zero when
    // the template has no cells.
    const size_t row = perRow ? index / perRow : 0;
    if (row >= rowPool.size()) return;
    if (auto rect = rowPool[row]->GetNode()->Get<Engine::RectTransform>())
        ScrollRectUtil::ScrollToYPos(*ascendScroll, *rect, kButtonFadeSeconds);
}

// The hint and the info view are switched as opposites here and in HideCharacterInfoView, so one
// of the two is on display after either call.
void StarUpgradeScene::ShowCharacterInfoView(const InventoryCharacterCard& cardData) {
    emptyHint->SetActive(false);
    infoView->SetActive(true);
    // The name takes the colour of the star's text, as the warning panel's names do.
    baseName->SetText(Engine::FormatText("<color=#{0}>{1}</color>",
                                         StarUpgradeRules::StarColourHex(cardData.star),
                                         ScreenTexts::Tr("CHARACTER_" + cardData.characterId)));
    baseTitle->SetText(ScreenTexts::Tr("TITLE_" + cardData.characterId));
    baseStars->SetText(Engine::FormatText("★ {0}", cardData.star));
    baseStarView->Active(cardData.star);
}

void StarUpgradeScene::HideCharacterInfoView() {
    emptyHint->SetActive(true);
    infoView->SetActive(false);
    baseName->SetText("");
    baseTitle->SetText("");
}

void StarUpgradeScene::ShowCharacterView3D(const std::string& characterId) {
    baseStand->Show(characterId);
}

void StarUpgradeScene::HideCharacterView3D() {
    baseStand->Clear();
}

// Without a selection the unlock state decides between the blocker and the two mode buttons; with
// one, those give way to the ascend button.
void StarUpgradeScene::CheckButtonsVisible() {
    if (selectedCards.empty()) {
        ascendButton->GetNode()->SetActive(false);
        if (Utilities::CheckUnlockFeature(StarUpgradeRules::kFeatureAutoMerge)) {
            blockAutoButton->GetNode()->SetActive(false);
            // The automatic button has precedence, and the smart one gets its chance only when the
            // automatic one does not show, so both are not offered together.
            if (autoAscendHandler->TryShowButton()) {
                smartAscendHandler->HideButton();
            } else {
                smartAscendHandler->TryShowButton();
            }
        } else {
            // The blocker over the automatic button tells when the feature opens.
            blockAutoButton->GetNode()->SetActive(true);
            autoAscendHandler->HideButton();
            smartAscendHandler->HideButton();
        }
        return;
    }
    blockAutoButton->GetNode()->SetActive(false);
    autoAscendHandler->HideButton();
    smartAscendHandler->HideButton();
    // Once visible, the button is left alone, so adding another material does not replay the fade.
    if (ascendButton->GetNode()->ActiveSelf()) return;
    ascendButton->GetNode()->SetActive(true);
    if (auto group = ascendButton->GetNode()->Get<CanvasGroup>()) {
        group->alpha = 0;
        // Linked to the screen so that the fade does not go on working on a button whose screen is
        // gone.
        Engine::FadeTo(*group, 1, kButtonFadeSeconds).SetLink(*this);
    }
}

void StarUpgradeScene::CheckInfoText() {
    infoText->SetText(ScreenTexts::Tr(selectedCards.empty() ? "STRING_STAR_UPGRADE_RAISE_HERO"
                                                            : "STRING_STAR_UPGRADE_ADD_HERO"));
}

// Translates the info text again; a name or title already on display keeps its language until it
// is next set.
void StarUpgradeScene::OnLangageChanged() {
    CheckInfoText();
}

}  // namespace Velkar
