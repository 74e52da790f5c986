// The two list panels of the roster: the owned heroes, in the player's chosen order and race,
// and the library of every hero of the game by rarity.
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
#include "engine/ui/graphics/label.h"
#include "records/heroes/hero_enums.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

struct InventoryCharacterCard;

// The player's hero-list order on this device (a SortStyle number; Power by default).
class FormationLocalData : public LocalDataStore {
public:
    static constexpr std::string_view KEY_CURRENT_HEROES_SORTING = "heroes_sorting";
    std::string DataName() const override { return "formation"; }
    int FormationSorting() const { return GetInt(KEY_CURRENT_HEROES_SORTING); }
    void SetFormationSorting(int style) const { SetInt(KEY_CURRENT_HEROES_SORTING, style); }
};

// The race filter of the hero lists: "All" or one race name, by tab.
std::vector<RaceCharacterType> RacesOfFilter(int tab);

// Cards scrolled out of a list's view take no taps (their buttons rest until they return).
void KeepButtonsInView(const Engine::ScrollView& scroll,
                       const std::vector<std::shared_ptr<CharacterCardViewItem>>& cards);

class CompanionPanel : public Engine::Component {
public:
    VELKAR_CLONE(CompanionPanel)

    void Init();
    void RefreshView();
    // The heroes shown, in order; the detail screen pages through them.
    const std::vector<Engine::Ref<InventoryCharacterCard>>& Shown() const { return shown; }

protected:
    void OnAwake() override;
    void LateUpdate() override { KeepButtonsInView(*heroScroll, pool); }

private:
    void RefreshViewIgnoring(int tab);
    void OnTapSort();
    void OnTapHero(Engine::Ref<InventoryCharacterCard> card);
    void OnHoldHero(Engine::Ref<InventoryCharacterCard> card);
    // The intro's step that points at the long press of hero "LH12".
    void CheckTutorial();
    void OnTapAscend();
    Engine::Task<> OnTapBtnExpandSlot();

    VELKAR_BIND(Engine::Tabs, filterRace);
    VELKAR_BIND(Engine::Button, btnSort);
    VELKAR_BIND(Engine::Button, btnAscend);
    VELKAR_BIND(Engine::Button, btnExpandSlot);
    VELKAR_BIND(Engine::Label, txtCount);
    VELKAR_BIND(Engine::Label, txtEmpty);
    VELKAR_BIND(Engine::ScrollView, heroScroll);
    VELKAR_BIND(CharacterCardViewItem, heroCardTemplate);

    std::vector<std::shared_ptr<CharacterCardViewItem>> pool;
    std::vector<Engine::Ref<InventoryCharacterCard>> shown;
};

class LibraryPanel : public Engine::Component {
public:
    VELKAR_CLONE(LibraryPanel)

    void Init();
    void RefreshView();
    // The hero ids of the catalogue in display order, under their rarity.
    const std::vector<std::string>& Catalogue() const { return catalogue; }
    // The hero the list scrolled to: the first with an unclaimed reward, or empty.
    const std::string& JumpTarget() const { return jumpTarget; }

protected:
    void OnAwake() override;
    void LateUpdate() override { KeepButtonsInView(*libraryScroll, cards); }

private:
    void OnFilterUpdated(int tab);
    void InitViewData();
    void OnLibraryItemClicked(const std::string& characterId);

    VELKAR_BIND(Engine::Tabs, filterLibrary);
    VELKAR_BIND(Engine::ScrollView, libraryScroll);
    VELKAR_BIND(Engine::Node, titleTemplate);
    VELKAR_BIND(Engine::Node, rowTemplate);
    VELKAR_BIND(CharacterCardViewItem, libraryCardTemplate);

    std::vector<std::shared_ptr<Engine::Node>> titles;
    std::vector<std::shared_ptr<Engine::Node>> rows;
    std::vector<std::shared_ptr<CharacterCardViewItem>> cards;
    std::vector<std::string> catalogue;
    std::string jumpTarget;
    int jumpSession = 0;
};

}  // namespace Velkar
