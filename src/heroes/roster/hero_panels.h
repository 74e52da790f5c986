// The owned-heroes panel of the roster, in the player's chosen order, race and reach, and the
// filters the hero lists share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/local/local_data.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "records/heroes/hero_enums.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

struct InventoryCharacterCard;

// The player's hero-list order on this device (a SortStyle number; Power by default).
class FormationLocalData : public LocalData<FormationLocalData> {
public:
    static constexpr std::string_view KEY_CURRENT_HEROES_SORTING = "heroes_sorting";
    std::string DataName() const override { return "formation"; }
    int FormationSorting() const { return GetInt(KEY_CURRENT_HEROES_SORTING); }
    void SetFormationSorting(int style) const { SetInt(KEY_CURRENT_HEROES_SORTING, style); }
};

// The race filter of the hero lists: "All" or one race name, by tab.
std::vector<RaceCharacterType> RacesOfFilter(int tab);
// The same filter where "All" is every race the hero table holds, each once, in the order of
// its first row (the owned heroes and the popular boards).
std::vector<RaceCharacterType> RacesOfHeroTable(int tab);
// The reach a range filter tab stands for: 0 for everyone, else the `distanceAttack` wanted.
float RangeOfFilter(int tab);

// Cards scrolled out of a list's view take no taps (their buttons rest until they return).
void KeepButtonsInView(const Engine::ScrollView& scroll,
                       const std::vector<std::shared_ptr<CharacterCardViewItem>>& cards);

class CompanionPanel : public Engine::Component, public RecyclingListView::Delegate {
public:
    VELKAR_CLONE(CompanionPanel)

    void Init();
    void RefreshView();
    // The heroes shown, in order; the detail screen pages through them.
    const std::vector<Engine::Ref<InventoryCharacterCard>>& Shown() const { return shown; }
    // Opens the hero's detail screen, paging through the shown heroes; ends once it has closed.
    Engine::Task<> OnCharacterCardClicked(Engine::Ref<InventoryCharacterCard> card);
    // The grid builds cards only for the rows in sight, and a row past each edge.
    int NumberOfCells(RecyclingListView& list) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    // Puts the row of the hero at `index` of the shown ones at the top of the view, at once.
    void JumpToHero(int index);
    // The card showing the hero at `index`, or null while its row is out of sight.
    CharacterCardViewItem* CardOf(int index) const;
    void RefreshViewIgnoring(int tab);
    // Each sort toggle stands for its order; the menu toggle shows and hides them.
    void InitCompanionEvent();
    void OnSortToggleChanged(bool isOn, int index);
    void OnMenuSortToggleChanged(bool isOn);
    void RefreshSlotInfo();
    void NoHeroesAvailiable();
    void OnCharacterCardHold(Engine::Ref<InventoryCharacterCard> card);
    // The intro's step that points at the long press of hero "LH12".
    void CheckTutorial();
    void OnTapAscend();
    Engine::Task<> OnTapBtnExpandSlot();

    VELKAR_BIND(Engine::Tabs, filterRace);
    VELKAR_BIND(Engine::Tabs, filterRange);
    VELKAR_BIND(Engine::Button, menuSortToggle);
    VELKAR_BIND(Engine::Node, panelMenuSort);
    VELKAR_BIND(Engine::Toggle, sortPower);
    VELKAR_BIND(Engine::Toggle, sortRarity);
    VELKAR_BIND(Engine::Toggle, sortTotem);
    VELKAR_BIND(Engine::Button, btnAscend);
    VELKAR_BIND(Engine::Button, btnExpandSlot);
    VELKAR_BIND(Engine::Label, txtSlotCharacter);
    VELKAR_BIND(Engine::Label, empty_board_object);
    VELKAR_BIND(Engine::ScrollView, heroScroll);
    VELKAR_BIND(CharacterCardViewItem, heroCardTemplate);

    RecyclingListView* list = nullptr;
    // Every card the list has made, shown or resting in its pool.
    std::vector<std::shared_ptr<CharacterCardViewItem>> cards;
    std::vector<Engine::Ref<InventoryCharacterCard>> shown;
    std::vector<Engine::Toggle*> sortToggleList;
};

}  // namespace Velkar
