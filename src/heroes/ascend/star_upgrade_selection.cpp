/*
 * Turns taps on grid cells and slots into a chosen base and its materials, until the details panel
 * can open. selectedCards is the shared state: index 0 is the base, later entries are materials,
 * and an entry's index is also its slot number. The flags on each hero's model mirror that list
 * for the cells, so both change together. A base must be picked first, because
 * UpdateSelectableCards prepares the material choice from it; putting the base back ends the whole
 * selection.
 */
#include "heroes/ascend/star_upgrade_scene.h"

#include <algorithm>

#include "core/progress/progress_utils.h"
#include "engine/animation/tween/tweens.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "heroes/lodge/hero_ui.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/menu_texts.h"

// The selection flow: the base, then the materials its next star asks for, each flying into
// its slot; a second tap puts a hero back.

namespace Velkar {

namespace {

constexpr double kPreviewFadeSeconds = 0.2;
constexpr int kPreviewWaitMs = 500;

}  // namespace

// The first tap picks a base, and only there is the hero's own star limit tested. With a base
// chosen, the order of the tests matters: the base is in selectedCards too, so isBase has to be
// asked before the search, or the base would be put back as a material. A hero without a model is
// ignored.
void StarUpgradeScene::OnCharacterButtonClicked(Engine::Ref<InventoryCharacterCard> cardData) {
    if (busy || !cardData) return;
    const auto model = ModelOf(*cardData);
    if (!model) return;
    if (selectedCards.empty()) {
        if (cardData->star >= Utilities::GetMaxCharacterStar(cardData->characterId)) {
            auto message = PopupMessage::Notice("POPUP_STAR_UPGRADE_MAX");
            SceneManager::Instance().Popup(std::string(PopupMessage::kScene), message);
            return;
        }
        SelectBaseCard(cardData);
        return;
    }
    if (!model->choosable) return HeroUi::MidToast(ScreenTexts::Tr("STRING_STAR_UPGRADE_CANT_USE"));
    if (model->isBase) return DeselectBaseCard(cardData);
    if (std::find(selectedCards.begin(), selectedCards.end(), cardData) != selectedCards.end())
        return DeselectFoodCard(cardData);
    if (static_cast<int>(selectedCards.size()) < maxSelectedSlot) return SelectFoodCard(cardData);
    HeroUi::MidToast(ScreenTexts::Tr("STRING_STAR_UPGRADE_SELECT_DONE"));
}

// Releases the oldest lock, one per call, so each pushed lock needs its own call; with none held
// it does nothing.
void StarUpgradeScene::UnblockInput() {
    if (inputLocks.empty()) return;
    UnLockUserInterface(inputLocks.front());
    inputLocks.erase(inputLocks.begin());
}

// Holds the input lock until the preview has faded in, roughly 0.7 seconds: two frames, 500 ms,
// then the 0.2 second fade. The card is taken by value so that it outlives the waits, as the tap
// handler does not await this task.
Engine::Task<> StarUpgradeScene::SelectBaseCard(Engine::Ref<InventoryCharacterCard> cardData) {
    inputLocks.push_back(LockUserInterface());
    selectedCards.push_back(cardData);
    slot0->HideSuggest();
    slot0->SetData(ModelOf(*cardData));
    const auto model = ModelOf(*cardData);
    model->isSelected = true;
    model->isBase = true;
    UpdateSelectableCards(*cardData);
    // Fixed here for the whole selection: picking materials later shrinks selectableList, but must
    // not make the base look as if it had none.
    hasFoodForBaseCard = !selectableList.empty();
    ToggleHighlightEffectOnSelectableCards(true);
    CheckButtonsVisible();
    UpdateSelectedSlot(maxSelectedSlot);
    CheckInfoText();
    slot0->SetData(model);
    co_await NextFrame();
    HandleFlyCard(cardData, 0, [this] { slotRow->Get<CanvasGroup>()->alpha = 1; });
    RefreshVisibleCells();
    // front() needs a non-empty list, which the flag guarantees.
    if (hasFoodForBaseCard) ScrollToFirstSelectableCard(*selectableList.front());
    ShowCharacterInfoView(*cardData);
    ShowCharacterView3D(cardData->characterId);
    auto preview = baseStand->GetNode()->Get<CanvasGroup>();
    if (preview) preview->alpha = 0;
    co_await NextFrame();
    co_await Delay(kPreviewWaitMs);
    if (preview) co_await Engine::FadeTo(*preview, 1, kPreviewFadeSeconds).SetLink(*this).Wait();
    UnblockInput();
}

void StarUpgradeScene::SelectFoodCard(Engine::Ref<InventoryCharacterCard> cardData) {
    inputLocks.push_back(LockUserInterface());
    selectedCards.push_back(cardData);
    const auto model = ModelOf(*cardData);
    model->isSelected = true;
    model->isHighlight = false;
    std::erase(selectableList, cardData);
    RefreshVisibleCells();
    // Taken after the push, so the first material gets index 1, next to the base in slot 0.
    const int index = static_cast<int>(selectedCards.size()) - 1;
    // The slot is filled and the input lock released only when the card lands; index and model are
    // captured by value because this method has returned by then.
    HandleFlyCard(cardData, index, [this, index, model] {
        UnblockInput();
        Slot(index).HideSuggest();
        Slot(index).SetData(model);
    });
    CheckButtonsVisible();
}

void StarUpgradeScene::DeselectFoodCard(Engine::Ref<InventoryCharacterCard> cardData) {
    const auto at = std::find(selectedCards.begin(), selectedCards.end(), cardData);
    if (at == selectedCards.end()) return;
    const int index = static_cast<int>(at - selectedCards.begin());
    // The slot to empty is the last one in use, so no gap is left. With base, A and B chosen,
    // removing A moves B into slot 1 and frees slot 2; removing B frees slot 2 directly; with only
    // A chosen, slot 1 is freed.
    int freed = index;
    if (index == 1 && selectedCards.size() == 3) {
        // The second material moves up into the first place.
        slot1->SetData(ModelOf(*selectedCards[2]));
        freed = 2;
    }
    Slot(freed).Clear();
    Slot(freed).ShowSuggestView(raceCheck, charIdCheck, starCheck, checkExactlyId,
                                hasFoodForBaseCard);
    // Erased only after the slots are updated, since the move above still reads the third entry by
    // its old index.
    selectedCards.erase(at);
    const auto model = ModelOf(*cardData);
    model->isSelected = false;
    model->isHighlight = true;
    selectableList.push_back(cardData);
    CheckButtonsVisible();
    RefreshVisibleCells();
}

// Puts every material back into selectableList before the reset, because ResetSelectableCards
// reaches heroes through that list. The loop starts at 1, as the base's own flags are cleared in
// the reset.
void StarUpgradeScene::DeselectBaseCard(Engine::Ref<InventoryCharacterCard> baseCard) {
    PlayUiSound(UiClipId::Summon_Ascend_btn);
    HideCharacterView3D();
    for (size_t i = 1; i < selectedCards.size(); ++i) {
        const auto model = ModelOf(*selectedCards[i]);
        model->isSelected = false;
        model->isHighlight = true;
        selectableList.push_back(selectedCards[i]);
    }
    selectedCards.clear();
    CheckButtonsVisible();
    CheckInfoText();
    ResetSelectableCards(*baseCard);
    RefreshVisibleCells();
}

// Makes the heroes ruled out for this base choosable again and sets maxSelectedSlot to 0. The two
// lists are walked, not emptied.
void StarUpgradeScene::ResetSelectableCards(const InventoryCharacterCard& baseCard) {
    if (const auto model = ModelOf(baseCard)) {
        model->isSelected = false;
        model->isBase = false;
    }
    ToggleHighlightEffectOnSelectableCards(false);
    for (const auto& card : selectableList) {
        if (auto model = ModelOf(*card)) model->isSelected = false;
    }
    for (const auto& card : unselectableList) {
        if (auto model = ModelOf(*card)) model->choosable = true;
    }
    maxSelectedSlot = 0;
    HideAllSlots();
    HideCharacterInfoView();
}

// A filled slot acts like a tap on that hero's grid cell, using the entry in selectedCards rather
// than the card passed in. An empty material slot highlights the usable heroes again, or names the
// requirement if the base had none from the start.
void StarUpgradeScene::OnSelectedCardClicked(Engine::Ref<InventoryCharacterCard> card, int index) {
    if (busy) return;
    if (card && index < static_cast<int>(selectedCards.size())) {
        OnCharacterButtonClicked(selectedCards[static_cast<size_t>(index)]);
        return;
    }
    if (index == 0 || selectedCards.empty()) return;
    if (hasFoodForBaseCard) {
        ToggleHighlightEffectOnSelectableCards(true);
        RefreshVisibleCells();
        return;
    }
    ShowRequirementToast();
}

void StarUpgradeScene::ShowRequirementToast() {
    if (selectedCards.empty()) return;
    const InventoryCharacterCard& base = *selectedCards.front();
    const std::string count = Engine::FormatText("{0}", maxSelectedSlot);
    // The star's name is itself a text key: starCheck 5 looks up STRING_RARITY_STAR_5. It then
    // fills the placeholder in either sentence, the one for an exact hero or the one for a
    // faction.
    const std::string star =
        ScreenTexts::Tr(Engine::FormatText("STRING_RARITY_STAR_{0}", starCheck));
    std::string text;
    if (checkExactlyId) {
        text = StarUpgradeRules::Replace(ScreenTexts::Tr("STRING_STAR_UPGRADE_REQUIRE_HERO"), "{X}",
                                         count);
        text = StarUpgradeRules::Replace(text, "{Rarity Level Req}", star);
        text = StarUpgradeRules::Replace(text, "{Hero name}",
                                         ScreenTexts::Tr("CHARACTER_" + base.characterId));
    } else {
        text = StarUpgradeRules::Replace(ScreenTexts::Tr("STRING_STAR_UPGRADE_REQUIRE_RACE"), "{X}",
                                         count);
        text = StarUpgradeRules::Replace(text, "{Faction}",
                                         ScreenTexts::Tr(StarUpgradeRules::FactionKey(raceCheck)));
        text = StarUpgradeRules::Replace(text, "{Rarity Level Req}", star);
    }
    HeroUi::MidToast(text);
}

void StarUpgradeScene::OnAscensionButtonClicked() {
    // maxSelectedSlot counts the base as well, so 3 means a base and two materials. The lower
    // bound matters when nothing is chosen: both numbers are then 0 and would pass as equal.
    if (static_cast<int>(selectedCards.size()) != maxSelectedSlot || maxSelectedSlot < 2)
        return HeroUi::MidToast(ScreenTexts::Tr("STRING_STAR_UPGRADE_ADD_HERO"));
    ShowDetails();
}

void StarUpgradeScene::OnTapBlockAutoStarUp() {
    ToastMessageController::Show(
        MenuTexts::UnlockTextOfFeature(StarUpgradeRules::kFeatureAutoMerge));
}

}  // namespace Velkar
