/*
 * Lets the player arrange a stored team and sends it to the server. OnActive picks the stored list
 * by the area it was opened for, copies it into the slots of `team` and fills the roster cards
 * from the owned heroes. A tap that places or removes a hero changes `team` first; power, buffs
 * and roster marks are then worked out from it again. Confirm compares the slots with the stored
 * list and writes them into the save only after the server has accepted them. Closing without
 * Confirm leaves the save as it was.
 */
#include "modes/arena/popup_defence_formation_pvp.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>

#include "core/local/local_data.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/squad/squad_rules.h"
#include "modes/arena/arena_rules.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "records/battle/team_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/character_info.h"
#include "services/battle_model/team_buff_data.h"
#include "services/battle_model/team_buff_pips.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "widgets/filters/filter_character_bar.h"

namespace Velkar {

void PopupDefenceFormationPvp::OnAwake() {
    characterCardTemplate->GetNode()->SetActive(false);
    // A swap keeps the same heroes in the team, so its callback plays a sound and refreshes
    // neither the power nor the roster marks.
    team.Bind(*places, rectDraggableZone.Ptr(),
              {.onTapped = [this](CharacterCardViewItem& view) { OnSelectedCardClicked(view); },
               .onLifted = [this] { PlayUiSound(UiClipId::UI_formation_moveHero); },
               .onSwapped = [this](int, int) { PlayUiSound(UiClipId::UI_formation_swapHero); }});
    filterCharacterBar->OnFilterRace = [this](const std::string& race) { Filter(race); };
    btnClose->onClick = Call(&PopupDefenceFormationPvp::OnKeyBack);
    btnConfirm->onClick = Call(&PopupDefenceFormationPvp::ListenerBtnConfirm);
    btnTeamBuff->onClick = Call(&PopupDefenceFormationPvp::ListenerBtnShowTeamBuff);
}

// Points into the live save, so writing through the result changes the stored team. Null means
// there is no save, no opening data or no such section in the save, and callers must test for it.
// Fetch it anew after a co_await instead of keeping it.
std::vector<std::string>* PopupDefenceFormationPvp::SavedFormation() const {
    User* save = GameData::TrySave();
    if (!save || !data) return nullptr;
    if (data->area == EditEquipmentType::ARENA)
        return save->pvp ? &save->pvp->defenceFormation : nullptr;
    if (data->area == EditEquipmentType::PRIZE_HUNT)
        return save->prizeHunt ? &save->prizeHunt->attackFormation : nullptr;
    return nullptr;
}

void PopupDefenceFormationPvp::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    IsAsyncComplete = true;
    team.ForgetDrag();
    // Without this, picking the race that was filtered last time would count as a repeat after
    // reopening, and Filter would skip it.
    currentCharacterFilter.clear();
    data = std::dynamic_pointer_cast<DefenceForMationData>(open);
    // Missing or foreign opening data falls back to the default area, the arena, so the later
    // handlers can read `data` without a null test.
    if (!data) data = std::make_shared<DefenceForMationData>();
    txtTitle->SetText(ScreenTexts::Tr(data->area == EditEquipmentType::PRIZE_HUNT
                                          ? "STRING_PRIZE_HUNT_TEAM"
                                          : "STRING_ARENA_DEFENCE_TEAM"));
    std::vector<std::string> formation;
    // Works on a copy, so the hero suggested below does not reach the save unless the player
    // confirms.
    if (const auto* saved = SavedFormation()) formation = *saved;
    const bool anyPlaced = std::any_of(formation.begin(), formation.end(),
                                       [](const std::string& id) { return !id.empty(); });
    const auto owned = OwnedHeroes::GetAllCharacterCards();
    // A stored list whose ids are all empty gets the first owned hero as a start: {"", "", ""}
    // becomes {id, "", ""}. A list without entries is left alone, because it has no index 0 to
    // write to.
    if (!formation.empty() && !anyPlaced && !owned.empty()) formation[0] = owned.front()->genId;
    ShowPlayerFormation(formation);
    ShowPanelCompanions();
}

void PopupDefenceFormationPvp::OnHidden() {
    for (int i = 0; i < team.Count(); ++i) team.Clear(i);
    filterCharacterBar->ResetToAll();
    Controller::OnHidden();
}

// Walks the slots and not the list, so every slot ends up either filled or cleared. With five
// slots and three stored ids, slots 3 and 4 are cleared; so is a slot whose id finds no owned
// hero.
void PopupDefenceFormationPvp::ShowPlayerFormation(const std::vector<std::string>& formation) {
    for (int i = 0; i < team.Count(); ++i) {
        const auto place = static_cast<std::size_t>(i);
        const auto hero = place < formation.size() && !formation[place].empty()
                              ? OwnedHeroes::Find(formation[place])
                              : Ref<InventoryCharacterCard>{};
        if (hero) {
            team.Fill(i, hero);
        } else {
            team.Clear(i);
        }
    }
    UpdateCpAndTeamBuffPlayer();
}

std::vector<std::string> PopupDefenceFormationPvp::Formation() const {
    return team.GenIds();
}

// Must run after each change of who is in the team. The buff ids kept here are also what the buff
// popup is given.
void PopupDefenceFormationPvp::UpdateCpAndTeamBuffPlayer() {
    txtPlayerCp->SetText(NumberFormatUtil::FormatMoney(static_cast<double>(team.TeamPower())));
    listPlayerBuffId = team.TeamBuffIds();
    PaintTeamBuffPips(*playerBuffImages, listPlayerBuffId);
}

// Keeps the full sorted roster in listAllCharacter. Filter selects from it, so a filtered list has
// the same order.
void PopupDefenceFormationPvp::ShowPanelCompanions() {
    listAllCharacter = Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(),
                                                          FormationLocalData().FormationSorting());
    ShowAllCharacter(listAllCharacter);
    scroller->SetVerticalNormalizedPosition(1);
}

void PopupDefenceFormationPvp::ShowAllCharacter(
    const std::vector<Ref<InventoryCharacterCard>>& heroes) {
    Engine::Node& content = *scroller->GetNode()->Require("content");
    // The pool only grows. After 40 heroes, a filter that leaves 12 shows 12 views, hides the
    // other 28 and creates none.
    while (rosterPool.size() < heroes.size()) {
        auto copy =
            Engine::Instantiate(characterCardTemplate->NodePtr(), content.Self<Engine::Node>());
        auto card = copy->Get<CharacterCardViewItem>();
        // Set once per view. The handler receives the view itself and reads its current hero, so
        // it stays right when the view is reused for another one.
        card->OnClickedSelf = [this](CharacterCardViewItem& view) { OnChoosingCard(view); };
        rosterPool.push_back(card);
    }
    for (std::size_t i = 0; i < rosterPool.size(); ++i) {
        auto& card = *rosterPool[i];
        card.GetNode()->SetActive(i < heroes.size());
        if (i >= heroes.size()) continue;
        // Moving each used view to the end in turn leaves the children in the order of `heroes`.
        card.GetNode()->SetAsLastSibling();
        card.ResetAllData();
        card.SetData(heroes[i]);
    }
    txtEmptyRoster->GetNode()->SetActive(heroes.empty());
    RefreshRoster();
}

// Works out every mark from the slots again instead of touching one card, because placing a hero
// also changes the state of its other copies. It has to follow each change of the team and each
// refill of the views.
void PopupDefenceFormationPvp::RefreshRoster() {
    std::vector<ArenaRules::PlacedHero> placed;
    for (const auto& slot : team.Cards())
        if (slot->InventoryData)
            placed.push_back({slot->InventoryData->genId, slot->InventoryData->characterId});
    for (const auto& card : rosterPool) {
        if (!card->GetNode()->ActiveSelf() || !card->InventoryData) continue;
        const ArenaRules::RosterMark mark = ArenaRules::RosterMarkOf(
            {card->InventoryData->genId, card->InventoryData->characterId}, placed);
        card->SetSelected(mark.selected);
        // A placed card stays tappable to take it out; other copies of that hero rest.
        card->SetEnable(mark.enabled, mark.enabled || mark.selected);
    }
}

// The pointers refer to views owned by rosterPool, so they are for immediate use and not for
// keeping.
std::vector<CharacterCardViewItem*> PopupDefenceFormationPvp::RosterCards() const {
    std::vector<CharacterCardViewItem*> cards;
    for (const auto& card : rosterPool)
        if (card->GetNode()->ActiveSelf()) cards.push_back(card.get());
    return cards;
}

void PopupDefenceFormationPvp::Filter(std::string name) {
    if (name == currentCharacterFilter) return;
    std::vector<Ref<InventoryCharacterCard>> shown;
    for (const auto& hero : listAllCharacter) {
        if (name == FilterCharacterBar::kAll ||
            FormationPlaces::RaceName(hero->characterId) == name)
            shown.push_back(hero);
    }
    currentCharacterFilter = std::move(name);
    ShowAllCharacter(shown);
}

void PopupDefenceFormationPvp::OnChoosingCard(CharacterCardViewItem& card) {
    if (!card.InventoryData) return;
    PlayUiSound(UiClipId::UI_formation_selectHero);
    // The card id is tested before the hero id. A placed card matches both, and its tap must take
    // it out rather than be turned away as a copy.
    if (const int placed = team.PlaceOfCard(card.InventoryData->genId); placed >= 0) {
        team.Clear(placed);
        UpdateCpAndTeamBuffPlayer();
        RefreshRoster();
        return;
    }
    // A copy of a placed hero cannot join: one hero stands in a team once.
    if (team.PlaceOf(card.InventoryData->characterId) >= 0) return;
    // The first free slot takes the hero: with slots 0 and 2 filled, it goes to slot 1. When the
    // team is full the loop ends without placing anything.
    for (int i = 0; i < team.Count(); ++i) {
        if (team.Filled(i)) continue;
        team.Fill(i, card.InventoryData);
        break;
    }
    UpdateCpAndTeamBuffPlayer();
    RefreshRoster();
}

// Looking up the slot by hero id is enough here, since a hero stands in the team at most once.
// Taps during a drag are dropped, so moving a card does not remove it.
void PopupDefenceFormationPvp::OnSelectedCardClicked(CharacterCardViewItem& card) {
    if (team.Dragging() || !card.InventoryData) return;
    const int slot = team.PlaceOf(card.InventoryData->characterId);
    if (slot < 0) return;
    team.Clear(slot);
    PlayUiSound(UiClipId::UI_formation_removeHero);
    UpdateCpAndTeamBuffPlayer();
    RefreshRoster();
}

Engine::Task<> PopupDefenceFormationPvp::ListenerBtnConfirm() {
    const std::vector<std::string> formation = Formation();
    if (UserSaveUtilities::IsEmptyFormation(formation)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_FIGHT_REQUIP"));
        co_return;
    }
    std::vector<std::string>* saved = SavedFormation();
    // An unchanged team closes without a request. Without a stored list there is nothing to
    // compare with, so the request is sent.
    if (saved && !ArenaRules::FormationChanged(formation, *saved)) {
        OnKeyBack();
        co_return;
    }
    if (data->area == EditEquipmentType::ARENA) {
        ChangeDefenderFormationPvpRequest request;
        request.formation = formation;
        const auto answer = co_await ModeRequests::ChangeDefenderFormationPvp(request);
        // On failure the popup stays open with the arrangement intact, and the save keeps the old
        // team.
        if (answer.Failed()) {
            co_await ServerManager::Instance().ShowErrorBox(answer);
            co_return;
        }
    } else if (data->area == EditEquipmentType::PRIZE_HUNT) {
        ChangeFormationRequest request;
        request.formation = formation;
        request.formationId = std::string(kPrizeHuntFormation);
        const auto answer = co_await ModeRequests::ChangePrizehuntFormation(request);
        if (answer.Failed()) {
            co_await ServerManager::Instance().ShowErrorBox(answer);
            co_return;
        }
    } else {
        co_return;
    }
    // Read again: the save may have been replaced while the request ran.
    if (std::vector<std::string>* stored = SavedFormation()) *stored = formation;
    OnKeyBack();
}

Engine::Task<> PopupDefenceFormationPvp::ListenerBtnShowTeamBuff() {
    auto buffs = std::make_shared<PopupTeamBuffData>();
    buffs->ListBuffId = listPlayerBuffId;
    co_await SceneManager::Instance().PopupAndClose(std::string(kTeamBuffScene), buffs);
}

}  // namespace Velkar
