// The roster's squad panel: five places, each with a hero card and the hero standing in 3D
// behind it, the pool of every owned hero below with a race filter, the team buffs the five
// earn, and the save of a changed squad as the main formation. A tap on a pool hero puts it in
// the first free place, a tap on a placed card takes it out, dragging a placed card onto another
// place swaps the two, and a long press (or a tap on a standing hero) opens the hero's screen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "heroes/squad/formation_places.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

class FormationScene;
class HeroStand;
struct InventoryCharacterCard;

class PanelSquadFormation : public Engine::Component {
public:
    VELKAR_CLONE(PanelSquadFormation)
    static constexpr int kPoolCardsMadeAhead = 10;

    void InitSquad(FormationScene* formation);
    void ShowSquad();
    void RefreshSquad();
    void RefreshMainCharData() { UpdateCpAndTeamBuffPlayer(); }
    void ResetView();
    // Saves the arranged five as the main formation when they differ from it; true when sent.
    Engine::Task<bool> CheckChangeFormation();
    // The same, only when the player put a hero in, took one out or swapped two since the last
    // save: a squad merely looked at is never written back.
    Engine::Task<> SaveIfArranged();

    void ListenerBtnRace(bool isShow);
    Engine::Task<> ListenerBtnShowTeamBuff();
    Engine::Task<> ListenerCharacter3DClick(int index);
    bool CanMoveNextCharacter(int direction) const;
    Engine::Ref<InventoryCharacterCard> MoveNextCharacter(int direction);
    void Filter(std::string filterChar);
    // The race filter's toggles: when switched on, each filters the pool by its race.
    void OnToggleAllChanged(bool isOn);
    void OnToggleHumanChanged(bool isOn);
    void OnToggleBeastChanged(bool isOn);
    void OnToggleMachineChanged(bool isOn);
    void OnToggleImmortalChanged(bool isOn);
    void OnTogglerTranscendedChanged(bool isOn);
    // Opens the main character's piece of slot `index` (0 weapon, 1 armour, 2 headgear,
    // 3 trinket); an empty slot does nothing.
    Engine::Task<> OnEquipmentClicked(int index);

    void OnChoosingCard(CharacterCardViewItem& card);
    void OnSelectedCardClicked(CharacterCardViewItem* card);
    // Swaps the heroes of two places, cards and standing heroes alike.
    void SwapPositionPlayerItem(int a, int b);

    // For checks: the place cards by place, the pool cards by gen id, the team buffs earned.
    const std::vector<std::shared_ptr<CharacterCardViewItem>>& PlaceCards() const {
        return team.Cards();
    }
    const std::map<std::string, std::shared_ptr<CharacterCardViewItem>>& PoolCards() const {
        return dictCharacterCard;
    }
    const std::vector<std::string>& TeamBuffIds() const { return listPlayerBuffId; }
    const std::string& CurrentFilter() const { return currentCharacterFilter; }
    HeroStand* StandOf(int place) const;
    // The main character's pieces by slot, empty where the slot is.
    std::vector<std::string> MainEquipmentShown() const;
    bool IsInit() const { return isInit; }
    int SelectedPlace() const { return characterCardIndexSelected; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    void FillPlace(int place, const Engine::Ref<InventoryCharacterCard>& hero);
    void ClearPlace(int place);
    void ShowAllCharacter(const std::vector<Engine::Ref<InventoryCharacterCard>>& heroes);
    std::shared_ptr<CharacterCardViewItem> TakePoolCard();
    void ShowSameHeroInPool(bool enable, const std::string& characterId);
    void SwapStands(int a, int b);
    void UpdateCpAndTeamBuffPlayer();
    void Load3DCharacterModel(int place, const std::string& characterId);
    Engine::Task<> ShowCharacterInfo(Engine::Ref<InventoryCharacterCard> hero);
    void ScrollPoolToStart();
    void ShowTeamBuff(const std::vector<std::string>& listBuff);
    void ShowMainEquipment();

    VELKAR_BIND(Engine::Node, rectDraggableZone);
    VELKAR_BIND(Engine::Node, places);
    VELKAR_BIND(Engine::Node, panelRace);
    VELKAR_BIND(Engine::Button, btnRace);
    VELKAR_BIND(Engine::Button, btnCloseRacePanel);
    VELKAR_BIND(Engine::ScrollView, characterContainer);
    VELKAR_BIND(CharacterCardViewItem, characterCardTemplates);
    VELKAR_BIND(Engine::Label, txtPlayerCp);
    VELKAR_BIND(Engine::Node, playerBuffImages);
    VELKAR_BIND(Engine::Node, mainEquipmentSlots);
    VELKAR_BIND(Engine::Button, btnShowBuffPlayer);
    VELKAR_BIND(Engine::Tabs, filterCharacterBar);
    VELKAR_BIND(Engine::Label, txtEmptyPool);
    VELKAR_BIND(Engine::Label, txtSquadHint);
    VELKAR_BIND(Engine::UiImage, iconRaceHuman);
    VELKAR_BIND(Engine::UiImage, iconRaceBeast);
    VELKAR_BIND(Engine::UiImage, iconRaceMachine);
    VELKAR_BIND(Engine::UiImage, iconRaceImmortal);
    VELKAR_BIND(Engine::UiImage, iconRaceTranscended);

    // The cards by place; by place too, the 3D root and the tap area over it. Swaps move the
    // card and the standing hero between places.
    FormationPlaces team;
    std::vector<std::shared_ptr<Engine::Node>> rootFollowers3DView;
    std::vector<std::shared_ptr<Engine::Button>> listBtnCharacter3D;
    std::vector<std::shared_ptr<HeroStand>> follower3DModels;

    // The two looks of a team-buff mark.
    std::string blueBuffSprite = "team_buff_blue";
    std::string redBuffSprite = "team_buff_red";
    std::vector<std::shared_ptr<CharacterCardViewItem>> poolCharacterCardView;
    std::map<std::string, std::shared_ptr<CharacterCardViewItem>> dictCharacterCard;
    std::vector<std::string> listPlayerBuffId;
    std::string currentCharacterFilter;
    bool isInit = false;
    bool arranged = false;
    FormationScene* formationScene = nullptr;
    int characterCardIndexSelected = -1;
};

}  // namespace Velkar
