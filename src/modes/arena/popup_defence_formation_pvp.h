// The stored-team popup "s_defenceFormationPvp": the arena defence team that other players fight,
// or the prize hunt's attack team. Five slots, the owned heroes below with a race filter, the
// team's power and buffs; a tap places or removes a hero, a drag swaps two slots, and Confirm
// saves the team on the server when it changed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "heroes/squad/formation_places.h"
#include "records/modes/modes_wire.h"
#include "screens/manager/controller.h"
#include "widgets/filters/filter_character_bar.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

struct InventoryCharacterCard;

class DefenceForMationData : public Data {
public:
    EditEquipmentType area = EditEquipmentType::ARENA;
};

class PopupDefenceFormationPvp : public Controller {
public:
    static constexpr std::string_view kScene = "s_defenceFormationPvp";
    static constexpr std::string_view kPrizeHuntFormation = "PrizeHuntAttack";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    Engine::Task<> ListenerBtnConfirm();
    Engine::Task<> ListenerBtnShowTeamBuff();
    void OnChoosingCard(CharacterCardViewItem& card);
    void OnSelectedCardClicked(CharacterCardViewItem& card);
    void Filter(std::string name);

    // The arranged team: the hero card id per slot, "" for an empty slot.
    std::vector<std::string> Formation() const;
    const std::vector<std::string>& TeamBuffIds() const { return listPlayerBuffId; }
    const std::string& PowerText() const { return txtPlayerCp->Text(); }
    const std::vector<std::shared_ptr<CharacterCardViewItem>>& SlotCards() const {
        return team.Cards();
    }
    // The roster cards shown, in order.
    std::vector<CharacterCardViewItem*> RosterCards() const;

protected:
    void OnAwake() override;

private:
    void ShowPlayerFormation(const std::vector<std::string>& formation);
    void UpdateCpAndTeamBuffPlayer();
    void ShowPanelCompanions();
    void ShowAllCharacter(const std::vector<Ref<InventoryCharacterCard>>& heroes);
    void RefreshRoster();
    std::vector<std::string>* SavedFormation() const;

    VELKAR_BIND(Engine::Node, rectDraggableZone);
    VELKAR_BIND(Engine::Node, places);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, btnConfirm);
    VELKAR_BIND(Engine::Button, btnTeamBuff);
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, txtPlayerCp);
    VELKAR_BIND(Engine::Node, playerBuffImages);
    VELKAR_BIND(FilterCharacterBar, filterCharacterBar);
    VELKAR_BIND(Engine::ScrollView, scroller);
    VELKAR_BIND(CharacterCardViewItem, characterCardTemplate);
    VELKAR_BIND(Engine::Label, txtEmptyRoster);

    FormationPlaces team;
    std::vector<std::shared_ptr<CharacterCardViewItem>> rosterPool;
    std::vector<Ref<InventoryCharacterCard>> listAllCharacter;
    std::vector<std::string> listPlayerBuffId;
    std::string currentCharacterFilter;
    std::shared_ptr<DefenceForMationData> data;
};

}  // namespace Velkar
