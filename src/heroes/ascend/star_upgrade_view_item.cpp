/*
 * Draws the hero cells of the star-upgrade screen from shared models, together with their rows,
 * the card that flies into a slot and the order of background animations. A row hands a slice of
 * the model list to its cells, and a cell's SetData spreads one model over the card, the marks and
 * the highlight, falling back to Clear when there is no hero. Taps travel back through the model's
 * onClick. Twinkle alpha and the appear switch are static, so one write reaches all cells. Tweens
 * are kept in members so that a later call can stop them.
 */
#include "heroes/ascend/star_upgrade_view_item.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/icons/icon_manager.h"

namespace Velkar {

namespace {

constexpr std::string_view kAllRaces = "All";
constexpr double kAppearSeconds = 0.3;
constexpr double kIdleSeconds = 0.6;
constexpr float kIdleScale = 1.06F;

}  // namespace

float CharacterStarUpgradeViewItem::PlusTwinkleValue = 0.75F;
// ToggleHighlightEffect reads this on every switch-on, including those made through SetData, so a
// cell refreshed while it is true plays its appear animation again.
bool CharacterStarUpgradeViewItem::IsUseHighlightAppear = false;

// "All" is answered before the configuration is read, so it matches even with no configuration
// loaded or no card. For another filter, a missing card or an unknown character id means no match.
bool CharacterStarUpgradeModel::MatchRace(const std::string& filter) const {
    if (filter == kAllRaces) return true;
    const ConfigAll* config = GameData::TryConfig();
    const auto* row =
        config && card ? config->FollowerCharacterRef.Find(card->characterId) : nullptr;
    if (!row || !*row) return false;
    return Engine::EnumName((*row)->race) == filter;
}

int CharacterStarUpgradeViewItem::HighlightBand(int star) {
    if (star >= 4 && star <= 5) return 1;
    if (star >= 6 && star <= 15) return 2;
    return 0;
}

// No letter at all gives Human silently, while an unlisted letter gives Human with a warning. The
// letter is logged as a number, so an unprintable one can still be read.
RaceCharacterType CharacterStarUpgradeViewItem::SuggestRace(char faction) {
    switch (faction) {
        case 'B':
            return RaceCharacterType::Beast;
        case 'I':
            return RaceCharacterType::Immortal;
        case 'M':
            return RaceCharacterType::Machine;
        case 'T':
            return RaceCharacterType::Transcended;
        case 'H':
        case '\0':
            return RaceCharacterType::Human;
        default:
            Engine::LogWarning(Engine::LogChannel::General, "Filtered race not found {}",
                               static_cast<int>(faction));
            return RaceCharacterType::Human;
    }
}

void CharacterStarUpgradeViewItem::OnAwake() {
    // The handler looks up the model at the moment of the tap, so it is set once here and follows
    // whatever hero the cell shows later. A cleared cell ignores taps.
    characterCardView->OnClicked = [this](Engine::Ref<InventoryCharacterCard> card) {
        if (model && model->onClick) model->onClick(std::move(card));
    };
    defaultView->SetActive(false);
    highlightEffect->SetActive(false);
    notifyIcon->SetActive(false);
    choosableLock->SetActive(false);
    checkYellowImage->SetActive(false);
}

void CharacterStarUpgradeViewItem::Update() {
    // A visible plus icon takes precedence, and the arrow is left alone during that time. Activity
    // in the hierarchy is tested, so a cell under a hidden parent does no work.
    if (plusIconImage->GetNode()->ActiveInHierarchy()) {
        plusIconImage->alpha = PlusTwinkleValue;
    } else if (highlightEffect->ActiveInHierarchy()) {
        highlightEffectArrow->alpha = PlusTwinkleValue;
    }
}

void CharacterStarUpgradeViewItem::SetData(std::shared_ptr<CharacterStarUpgradeModel> shown) {
    model = std::move(shown);
    // A model without a card is treated like no model: Clear drops it, so Model() returns null
    // afterwards.
    if (!model || !model->card) return Clear();
    const InventoryCharacterCard& card = *model->card;
    if (!isSlot) {
        GetNode()->SetName(
            Engine::FormatText("{0}-id{1}-star{2}", card.characterId, card.genId, card.star));
    }
    characterCardView->SetData(model->card);
    // ShowNotify has to run before SetChoosable, which can only take the notify icon away. In the
    // other order an unchoosable hero would get its icon back.
    ShowNotify(card.sortAccension == 1);
    SetSelected(model->isSelected, model->isBase);
    SetChoosable(model->choosable);
    ToggleHighlightEffect(model->isHighlight);
}

void CharacterStarUpgradeViewItem::Clear() {
    model.reset();
    characterCardView->ResetAllData();
    ShowNotify(false);
    SetSelected(false, false);
    choosableLock->SetActive(false);
    ToggleHighlightEffect(false);
}

void CharacterStarUpgradeViewItem::ShowSuggestView(char raceCheck, const std::string& charId,
                                                   int star, bool checkExactlyId,
                                                   bool showPlusIcon) {
    // An empty id returns before anything is touched, so an earlier suggestion stays until
    // HideSuggest is called.
    if (charId.empty()) return;
    defaultView->SetActive(true);
    const RaceCharacterType race = SuggestRace(raceCheck);
    suggestImage->SetActive(showPlusIcon);
    plusIconImage->GetNode()->SetActive(showPlusIcon);
    // SetView comes first because the generic suggestion then replaces the rarity and avatar of
    // this same card.
    characterCardView->SetView(charId, race, star, 0, false, true);
    if (!checkExactlyId) {
        // Any hero of the faction: the Common ground and a faction portrait.
        characterCardView->SetRarity(RarityCharacter::Common);
        if (auto* icons = IconManager::TryInstance())
            characterCardView->SetAvatar(icons->GetRaceIcon(race));
    }
    // The two faction icons exclude each other, and both are off for an exact hero. A generic
    // suggestion whose id starts with 'E' takes the blue one, any other id the yellow one.
    const bool blue = !checkExactlyId && charId.starts_with('E');
    blueSuggestIcon->SetActive(blue);
    yellowSuggestIcon->SetActive(!checkExactlyId && !blue);
    // The card is drawn as it is, under the light veil of the suggestion, so that the slot reads
    // as the hero it asks for.
    characterCardView->SetEnable(true, true);
}

void CharacterStarUpgradeViewItem::HideSuggest() {
    defaultView->SetActive(false);
}

bool CharacterStarUpgradeViewItem::SuggestShown() const {
    return defaultView->ActiveSelf();
}

int CharacterStarUpgradeViewItem::SuggestPortrait() const {
    if (blueSuggestIcon->ActiveSelf()) return 1;
    return yellowSuggestIcon->ActiveSelf() ? 2 : 0;
}

bool CharacterStarUpgradeViewItem::HighlightShown() const {
    return highlightEffect->ActiveSelf();
}

void CharacterStarUpgradeViewItem::ShowNotify(bool show) {
    notifyIcon->SetActive(show && !isSlot);
}

// The base hero gets the yellow check and other selected heroes the card's own selection mark,
// never both. isBase without isSelected shows neither.
void CharacterStarUpgradeViewItem::SetSelected(bool isSelected, bool isBase) {
    checkYellowImage->SetActive(isSelected && isBase);
    characterCardView->SetSelected(isSelected && !isBase);
}

void CharacterStarUpgradeViewItem::SetChoosable(bool isChoosable) {
    // Greyed but still tappable: the screen answers with why it cannot be used.
    characterCardView->SetEnable(isChoosable, true);
    notifyIcon->SetActive(notifyIcon->ActiveSelf() && isChoosable);
    choosableLock->SetActive(!isChoosable);
}

void CharacterStarUpgradeViewItem::ToggleHighlightEffect(bool isOn) {
    // The old tween is stopped before anything else, since it would go on scaling the same node
    // alongside the new one.
    highlightTween.Kill();
    highlightEffect->SetActive(isOn);
    if (!isOn) {
        shownBand = -1;
        return;
    }
    shownBand = HighlightBand(model && model->card ? model->card->star : 0);
    highlightBand0->SetActive(shownBand == 0);
    highlightBand1->SetActive(shownBand == 1);
    highlightBand2->SetActive(shownBand == 2);
    Engine::Node& effect = *highlightEffect;
    // The capture refers to the node itself, not to this function's local name for it, so the copy
    // kept by the appear callback still works after the function has returned.
    const auto idle = [&effect] {
        return Engine::ScaleTo(effect, kIdleScale, kIdleSeconds)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetLink(effect);
    };
    // A stopped idle can leave the node anywhere between 1 and 1.06. Resetting it gives the
    // endless yoyo the same starting scale each time.
    effect.SetLocalScale(glm::vec3(1));
    if (IsUseHighlightAppear) {
        // Appears once, then idles.
        effect.SetLocalScale(glm::vec3(0.6F));
        Engine::Sequence appear;
        appear.Append(Engine::ScaleTo(effect, 1.0F, kAppearSeconds).SetEase(Engine::Ease::OutBack));
        // The idle tween is built only when the appear has finished, so it starts from full scale.
        // Storing it in highlightTween lets the next toggle stop it.
        appear.AppendCallback([this, idle] { highlightTween = idle(); });
        appear.SetLink(effect);
        highlightTween = appear;
    } else {
        highlightTween = idle();
    }
}

void CardFlyHandler::OnEnable() {
    cardView->GetNode()->SetActive(false);
}

void CardFlyHandler::Show(Engine::Ref<InventoryCharacterCard> card, Engine::Node& from,
                          Engine::Node& to, std::function<void()> done) {
    // A flight still under way lands at once, so its card reaches its place.
    flight.Kill(true);
    // The end of a flight hides this same node, so the previous flight has to be settled before
    // the node is shown again.
    Engine::Node& flying = *cardView->GetNode();
    flying.SetActive(true);
    cardView->SetData(std::move(card));
    flying.SetWorldPosition(from.WorldPosition());
    flying.SetLocalScale(from.LocalScale());
    Engine::Sequence sequence;
    // The target is read once, so a slot that moves during the flight is not followed. Move and
    // scale run side by side, and the callback waits for both.
    sequence.Append(Engine::MoveTo(flying, to.WorldPosition(), kFlySeconds));
    sequence.Join(
        Engine::ScaleTo(flying, to.LocalScale(), kFlySeconds).SetEase(Engine::Ease::OutQuart));
    sequence.AppendCallback([&flying, done = std::move(done)] {
        // The card is hidden before done runs, so a done that shows it again is not undone here.
        flying.SetActive(false);
        if (done) done();
    });
    sequence.SetLink(*this);
    flight = sequence;
}

int StarUpgradeRowView::RowCount(int count, int perRow) {
    if (count <= 0 || perRow <= 0) return 0;
    // Rounds up: 9 models at 4 per row give (9 + 3) / 4 = 3 rows, and 8 give 11 / 4 = 2.
    return (count + perRow - 1) / perRow;
}

std::vector<CharacterStarUpgradeViewItem*> StarUpgradeRowView::ItemViews() const {
    std::vector<CharacterStarUpgradeViewItem*> cells;
    // Hidden cells must be part of this list, because SetData is what switches them on again.
    for (const auto& cell : GetNode()->GetAllInChildren<CharacterStarUpgradeViewItem>(true))
        cells.push_back(cell.get());
    return cells;
}

void StarUpgradeRowView::SetData(const Models& models, int fromIndex, int toIndex) {
    GetNode()->SetName(Engine::FormatText("Row fromIndex:{0} - toIndex:{1}", fromIndex, toIndex));
    const auto cells = ItemViews();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int index = fromIndex + static_cast<int>(i);
        // Both limits count. With 4 cells, fromIndex 8, toIndex 11 and 10 models, the cells for 8
        // and 9 show and the other two hide.
        const bool shown = index <= toIndex && index < static_cast<int>(models.size());
        cells[i]->GetNode()->SetActive(shown);
        if (shown) cells[i]->SetData(models[static_cast<std::size_t>(index)]);
    }
}

void StarUpgradeRowView::RefreshCellView() {
    // A hidden cell keeps the model it last showed, so activity is checked as well as the model.
    // TryGetItemViewByGenId does the same, to avoid finding a hero who has left the row.
    for (CharacterStarUpgradeViewItem* cell : ItemViews())
        if (cell->GetNode()->ActiveSelf() && cell->Model()) cell->SetData(cell->Model());
}

CharacterStarUpgradeViewItem* StarUpgradeRowView::TryGetItemViewByGenId(
    const std::string& genId) const {
    for (CharacterStarUpgradeViewItem* cell : ItemViews())
        if (cell->GetNode()->ActiveSelf() && cell->Model() && cell->Model()->card &&
            cell->Model()->card->genId == genId)
            return cell;
    return nullptr;
}

BackgroundAnimationCycle::BackgroundAnimationCycle(std::vector<std::string> animations)
    : all(std::move(animations)), pending(all) {}

std::string BackgroundAnimationCycle::Next(std::mt19937& random) {
    if (all.empty()) return {};
    // With three animations, calls one to three empty the first round and the fourth shuffles a
    // new one. An animation does not repeat within a round, but the last of one round may also
    // open the next.
    if (pending.empty()) {
        pending = all;
        std::shuffle(pending.begin(), pending.end(), random);
    }
    std::string next = std::move(pending.front());
    pending.erase(pending.begin());
    return next;
}

}  // namespace Velkar
