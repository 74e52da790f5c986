// The views of the star-upgrade screen: the hero cell that serves the grid and the selection
// slots, with its suggestion, marks and candidate highlight, and the card that flies from the
// grid into a slot.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "records/heroes/hero_enums.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

// One listed hero and its marks in the grid.
struct CharacterStarUpgradeModel {
    Engine::Ref<InventoryCharacterCard> card;
    std::function<void(Engine::Ref<InventoryCharacterCard>)> onClick;
    bool isSelected = false;
    bool isBase = false;
    bool choosable = true;
    bool isHighlight = false;

    // The race filter: "All" takes every hero, another text must name the hero's race.
    bool MatchRace(const std::string& filter) const;
};

class CharacterStarUpgradeViewItem : public Engine::Component {
public:
    VELKAR_CLONE(CharacterStarUpgradeViewItem)

    // Shared by every cell: the twinkling alpha of plus icons and highlight arrows, and whether
    // a highlight switched on just now plays its appear animation.
    static float PlusTwinkleValue;
    static bool IsUseHighlightAppear;
    // The highlight animation pair a star takes: up to 3 the first, 4 and 5 the second, 6 to
    // 15 the third, any other star the first.
    static int HighlightBand(int star);
    // The race a suggestion draws for a faction letter (Human for none or an unknown one).
    static RaceCharacterType SuggestRace(char faction);

    void SetData(std::shared_ptr<CharacterStarUpgradeModel> model);
    // The wanted hero in an empty slot: the kind itself for a same-hero requirement, else a
    // faction portrait on the Common ground.
    void ShowSuggestView(char raceCheck, const std::string& charId, int star, bool checkExactlyId,
                         bool showPlusIcon);
    void HideSuggest();
    void ShowNotify(bool show);
    void SetSelected(bool isSelected, bool isBase);
    void SetChoosable(bool isChoosable);
    void ToggleHighlightEffect(bool isOn);
    // Forgets the shown hero (a slot that was emptied).
    void Clear();

    const std::shared_ptr<CharacterStarUpgradeModel>& Model() const { return model; }
    // A selection slot keeps its own name; a grid cell is named after its hero.
    bool isSlot = false;
    CharacterCardViewItem& Card() const { return *characterCardView; }
    bool SuggestShown() const;
    bool HighlightShown() const;
    int ShownBand() const { return shownBand; }
    // The faction portrait of a suggestion: 1 blue, 2 yellow, 0 none.
    int SuggestPortrait() const;

protected:
    void OnAwake() override;
    void Update() override;

private:
    VELKAR_BIND(CharacterCardViewItem, characterCardView);
    VELKAR_BIND(Engine::Node, defaultView);
    VELKAR_BIND(Engine::Node, suggestImage);
    VELKAR_BIND(Engine::CanvasGroup, plusIconImage);
    VELKAR_BIND(Engine::Node, blueSuggestIcon);
    VELKAR_BIND(Engine::Node, yellowSuggestIcon);
    VELKAR_BIND(Engine::Node, notifyIcon);
    VELKAR_BIND(Engine::Node, choosableLock);
    VELKAR_BIND(Engine::Node, checkYellowImage);
    VELKAR_BIND(Engine::Node, highlightEffect);
    VELKAR_BIND(Engine::CanvasGroup, highlightEffectArrow);
    VELKAR_BIND(Engine::Node, highlightBand0);
    VELKAR_BIND(Engine::Node, highlightBand1);
    VELKAR_BIND(Engine::Node, highlightBand2);

    std::shared_ptr<CharacterStarUpgradeModel> model;
    Engine::Tween highlightTween;
    int shownBand = -1;
};

// One row of the grid: its cells show the models of one slice of the list, the rest hide.
class StarUpgradeRowView : public Engine::Component {
public:
    VELKAR_CLONE(StarUpgradeRowView)
    using Models = std::vector<std::shared_ptr<CharacterStarUpgradeModel>>;
    // The rows `count` models take with `perRow` cells to a row.
    static int RowCount(int count, int perRow);

    // Shows the models `fromIndex` up to `toIndex` (both included) of `models`.
    void SetData(const Models& models, int fromIndex, int toIndex);
    // Applies each shown cell's own model again.
    void RefreshCellView();
    CharacterStarUpgradeViewItem* TryGetItemViewByGenId(const std::string& genId) const;
    // The row's cells in order; their number is the number of cells per row.
    std::vector<CharacterStarUpgradeViewItem*> ItemViews() const;
};

// The background's animations in turn: one round in the skeleton's own order, then rounds in a
// new shuffled order each.
class BackgroundAnimationCycle {
public:
    BackgroundAnimationCycle() = default;
    explicit BackgroundAnimationCycle(std::vector<std::string> animations);
    // The next animation to play; empty when there are none.
    std::string Next(std::mt19937& random);

private:
    std::vector<std::string> all;
    std::vector<std::string> pending;
};

// The card that flies from a grid cell into a selection slot.
class CardFlyHandler : public Engine::Component {
public:
    VELKAR_CLONE(CardFlyHandler)
    static constexpr double kFlySeconds = 0.25;

    // Flies `card` from `from` to `to` and then runs `done`.
    void Show(Engine::Ref<InventoryCharacterCard> card, Engine::Node& from, Engine::Node& to,
              std::function<void()> done);

protected:
    void OnEnable() override;

private:
    VELKAR_BIND(CharacterCardViewItem, cardView);
    Engine::Tween flight;
};

}  // namespace Velkar
