// The five heroes of the profile ("Primary"): shown as cards and standing figures, edited on the
// own profile in a hero selection panel, built from the strongest heroes on the first visit.
#include <algorithm>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/stand/hero_stand.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "records/battle/team_records.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/social/social_save.h"
#include "screens/sound/sound_ids.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "social/avatar/profile_scene.h"
#include "social/profile/profile_rules.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {
namespace {

// The formation id sent with each change of these heroes; the server knows the team by this text.
constexpr std::string_view kPrimary = "Primary";

// Handed to ProfileRules::WithoutMissing as its test. A gen id names one owned card, not a kind of
// hero.
bool Owned(const std::string& genId) {
    const User* save = GameData::TrySave();
    return save && save->inventory && save->inventory->characterCards.Contains(genId);
}

// Creates the profile record on first use, so callers can read and write it without a check. The
// reference belongs to the save passed in.
ProfileData& Profile(User& save) {
    if (!save.profile) save.profile = Engine::MakeRef<ProfileData>();
    return *save.profile;
}

// Goes from one card to its character. Several cards can share a character, which is why the
// selection panel keeps both kinds of id. Empty when the card is no longer owned.
std::string CharacterOf(const std::string& genId) {
    const auto card = OwnedHeroes::Find(genId);
    return card ? card->characterId : std::string();
}

}  // namespace

// Fills two lists in step, so that one slot index finds both the card and the standing figure. The
// order is that of the children under formationSlots, and each child needs a "card" and a "stand"
// node.
void ProfileScene::InitSquadSlots() {
    listPlayerItems.clear();
    follower3DModels.clear();
    int slot = 0;
    for (const auto& place : formationSlots->Children()) {
        const auto box = place->Require("card");
        auto cardNode = Engine::Instantiate(heroCellTemplate->NodePtr(), box);
        auto card = cardNode->Get<CharacterCardViewItem>();
        // The slot number is captured by value; by reference, every card would refer to the
        // counter after the loop.
        card->OnClickedSelf = [this, slot](CharacterCardViewItem&) {
            OnClickFormationCharacterCard(slot);
        };
        // Cards start hidden and appear when a hero is put into the slot.
        cardNode->SetActive(false);
        listPlayerItems.push_back(card);
        follower3DModels.push_back(place->FindDeep("stand")->Get<HeroStand>());
        ++slot;
    }
}

// Stores the list and sends it, but only if it differs. The comparison includes the order, so
// swapping two heroes counts as a change while confirming an untouched team sends nothing.
void ProfileScene::SyncPrimaryFormation(const std::vector<std::string>& list) {
    User* save = GameData::TrySave();
    if (!save) return;
    ProfileData& profile = Profile(*save);
    if (profile.primaryHeroes == list) return;
    profile.primaryHeroes = list;
    ChangeFormationRequest request;
    request.formation = list;
    request.formationId = std::string(kPrimary);
    // The operation shows its own error box; the profile does not wait for it.
    (void)HeroRequests::ChangeFormation(std::move(request));
}

// Three cases: another player's cards as they were handed over, the own stored team, or a default
// team when none of full size is stored. Missing view data shows empty slots.
void ProfileScene::InitSquad() {
    if (!internalData.mySelf) {
        ShowOtherCards(viewData ? viewData->inventoryCharacters
                                : std::vector<Engine::Ref<InventoryCharacterCard>>{});
        return;
    }
    User* save = GameData::TrySave();
    if (!save) return;
    ProfileData& profile = Profile(*save);
    // Size is the sign that a team was stored, and empty entries count: a team with gaps still has
    // kSlots entries and is not filled up again by the default.
    if (profile.primaryHeroes.size() == kSlots) {
        // Retired heroes leave their slot empty; nothing is sent for that.
        profile.primaryHeroes = ProfileRules::WithoutMissing(profile.primaryHeroes, Owned);
        UpdatePrimaryFormationView(profile.primaryHeroes);
        return;
    }
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    // The lambda gives the combat power by which the strongest owned heroes are ranked.
    const auto list = ProfileRules::DefaultFormation(
        profile.primaryHeroes, OwnedHeroes::GetAllCharacterCards(), *config,
        [](const InventoryCharacterCard& card) {
            return CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(card.genId);
        });
    // Stores the default team, so the next visit finds it in the save; the view is then drawn from
    // the stored list.
    SyncPrimaryFormation(list);
    UpdatePrimaryFormationView(Profile(*save).primaryHeroes);
}

// Beyond the reset, the hero reference and id are cleared too, because UpdatePrimaryFormationView
// and ShownSlots read them to tell what a slot holds. The empty hero id makes the stand let go of
// its figure. The slot must be a valid index.
void ProfileScene::ClearSlot(int slot) {
    auto& card = *listPlayerItems[static_cast<std::size_t>(slot)];
    card.ResetAllData();
    card.InventoryData.Reset();
    card.CurrentCharacterId.clear();
    card.GetNode()->SetActive(false);
    Load3DCharacterModel(slot, std::string());
}

// Draws a list of gen ids, either the saved team or the draft of the selection panel. Slots beyond
// the end of a shorter list are left as they are.
void ProfileScene::UpdatePrimaryFormationView(const std::vector<std::string>& list) {
    const std::size_t slots = std::min(list.size(), listPlayerItems.size());
    for (std::size_t i = 0; i < slots; ++i) {
        auto& card = *listPlayerItems[i];
        const std::string& entry = list[i];
        // A slot that already shows this card is skipped, which spares rebuilding its figure.
        // Going from {a, b} to {a, empty} leaves slot 0 alone and clears slot 1.
        if (!entry.empty() && card.InventoryData && card.InventoryData->genId == entry &&
            card.GetNode()->ActiveSelf())
            continue;
        const auto hero =
            entry.empty() ? Engine::Ref<InventoryCharacterCard>{} : OwnedHeroes::Find(entry);
        // Reached by an empty entry as well as by a gen id that is no longer owned.
        if (!hero) {
            ClearSlot(static_cast<int>(i));
            continue;
        }
        card.GetNode()->SetActive(true);
        card.ResetAllData();
        card.SetData(hero);
        Load3DCharacterModel(static_cast<int>(i), hero->characterId);
    }
}

// Another player's heroes are not among the owned ones, so the cards themselves are passed instead
// of ids. It walks all slots, so those past the last card are cleared.
void ProfileScene::ShowOtherCards(const std::vector<Engine::Ref<InventoryCharacterCard>>& cards) {
    for (std::size_t i = 0; i < listPlayerItems.size(); ++i) {
        const auto hero = i < cards.size() ? cards[i] : Engine::Ref<InventoryCharacterCard>{};
        if (!hero) {
            ClearSlot(static_cast<int>(i));
            continue;
        }
        auto& card = *listPlayerItems[i];
        card.GetNode()->SetActive(true);
        card.ResetAllData();
        card.SetData(hero);
        Load3DCharacterModel(static_cast<int>(i), hero->characterId);
    }
}

void ProfileScene::Load3DCharacterModel(int index, const std::string& heroId) {
    // Any index outside the list of stands is ignored.
    if (index < 0 || index >= static_cast<int>(follower3DModels.size())) return;
    // The stand releases the figure it held and builds the new one: the shared base dressed
    // from the hero's row for a custom skin, the hero's own figure otherwise.
    follower3DModels[static_cast<std::size_t>(index)]->Show(heroId);
}

// One entry per slot, empty where no hero shows. The own profile reports gen ids, another player's
// character ids, so the two results cannot be compared.
std::vector<std::string> ProfileScene::ShownSlots() const {
    std::vector<std::string> shown;
    for (const auto& card : listPlayerItems) {
        const bool filled = card->GetNode()->ActiveSelf() && card->InventoryData;
        shown.push_back(!filled               ? std::string()
                        : internalData.mySelf ? card->InventoryData->genId
                                              : card->InventoryData->characterId);
    }
    return shown;
}

std::vector<std::string> ProfileScene::ShownModels() const {
    std::vector<std::string> shown;
    for (const auto& stand : follower3DModels) shown.push_back(stand->ShownId());
    return shown;
}

// ---- Selection panel ----

bool ProfileScene::PanelOpen() const {
    return PanelSelect->ActiveSelf();
}

// Starts an edit on a copy of the saved team. Taps change only this draft and the slots on screen;
// confirming stores it, closing throws it away. Returns false if the panel was already open, which
// keeps a running draft.
bool ProfileScene::OpenSelectHeroPanel() {
    if (PanelOpen()) return false;
    PanelSelect->SetActive(true);
    PanelCoverBg->SetActive(true);
    const User* save = GameData::TrySave();
    // Without a profile record the draft still gets kSlots empty entries, as a hero can only be
    // placed where an empty entry exists.
    tempPrimaryHeroId =
        save && save->profile ? save->profile->primaryHeroes : std::vector<std::string>(kSlots);
    // Holds the characters of the filled slots only, so its positions do not match the slots;
    // entries are found by value.
    tempPrimaryHeroIdConfig.clear();
    for (const auto& id : tempPrimaryHeroId) {
        if (!id.empty()) tempPrimaryHeroIdConfig.push_back(CharacterOf(id));
    }
    // The owned heroes in the order the player chose on the formation screen.
    for (auto& [id, cell] : heroCells) cell->GetNode()->Destroy();
    // The nodes were destroyed just above, so the old entries have to go before new cells are
    // added.
    heroCells.clear();
    const int style = FormationLocalData().FormationSorting();
    const auto content = squadScrollRect->GetNode()->Require("content");
    for (const auto& hero :
         Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), style)) {
        auto node = Engine::Instantiate(heroCellTemplate->NodePtr(), content);
        node->SetActive(true);
        auto cell = node->Get<CharacterCardViewItem>();
        cell->SetData(hero);
        // Copied for the handler, which looks the hero up again by id when the cell is tapped.
        const std::string genId = hero->genId;
        cell->OnClicked = [this, genId](Engine::Ref<InventoryCharacterCard>) {
            OnClickCharacterCard(genId);
        };
        heroCells.emplace_back(genId, cell);
    }
    // Runs after all cells exist, to mark those already in the team.
    RefreshHeroList();
    return true;
}

// Three states: in the team, blocked because another card of the same character is, or free. With
// cards g1 and g2 of one character and g1 placed, g1 is shown as selected, g2 is disabled and
// other characters stay enabled.
void ProfileScene::FillHeroCell(CharacterCardViewItem& cell,
                                const Engine::Ref<InventoryCharacterCard>& hero) {
    const bool placed =
        std::ranges::find(tempPrimaryHeroId, hero->genId) != tempPrimaryHeroId.end();
    const bool sameCharacter = std::ranges::find(tempPrimaryHeroIdConfig, hero->characterId) !=
                               tempPrimaryHeroIdConfig.end();
    // Tested first, because a placed card matches its own character too and would otherwise look
    // merely blocked.
    if (placed) {
        cell.SetSelected(true);
        cell.SetEnable(false, false);
    } else if (sameCharacter) {
        cell.SetSelected(false);
        cell.SetEnable(false, false);
    } else {
        cell.SetSelected(false);
        cell.SetEnable(true, false);
    }
}

// Redraws every cell, since placing or removing one hero also changes the state of other cards of
// that character. Cards no longer owned are passed over.
void ProfileScene::RefreshHeroList() {
    for (const auto& [genId, cell] : heroCells) {
        if (const auto hero = OwnedHeroes::Find(genId)) FillHeroCell(*cell, hero);
    }
}

void ProfileScene::OnClickPlus() {
    PlayUiSound(UiClipId::UI_selectable_ItemHero);
    OpenSelectHeroPanel();
}

// A slot has two uses on the own profile: with the panel closed a tap opens it, with the panel
// open it takes the hero out of the draft. Another player's slots do not react.
void ProfileScene::OnClickFormationCharacterCard(int slot) {
    if (!internalData.mySelf) return;
    if (!PanelOpen()) {
        OpenSelectHeroPanel();
        return;
    }
    const auto& card = listPlayerItems[static_cast<std::size_t>(slot)];
    const auto hero = card->InventoryData;
    // The end iterator stands both for an empty slot and for a hero missing from the draft, so one
    // check below covers both.
    const auto placed =
        hero ? std::ranges::find(tempPrimaryHeroId, hero->genId) : tempPrimaryHeroId.end();
    if (placed == tempPrimaryHeroId.end()) {
        LogInfo(Engine::LogChannel::General, "the profile card {} holds no hero of the team", slot);
        return;
    }
    // The entry is emptied, not erased, so the other heroes keep their slots and the draft its
    // length.
    placed->clear();
    if (auto it = std::ranges::find(tempPrimaryHeroIdConfig, hero->characterId);
        it != tempPrimaryHeroIdConfig.end())
        tempPrimaryHeroIdConfig.erase(it);
    UpdatePrimaryFormationView(tempPrimaryHeroId);
    RefreshHeroList();
}

// A tap toggles the hero. With the draft {g1, empty, g3}, tapping g4 fills the first gap and gives
// {g1, g4, g3}; tapping g1 then empties slot 0. In a full team a new hero changes nothing.
void ProfileScene::OnClickCharacterCard(std::string genId) {
    const auto hero = OwnedHeroes::Find(genId);
    if (!hero) return;
    if (auto placed = std::ranges::find(tempPrimaryHeroId, genId);
        placed != tempPrimaryHeroId.end()) {
        // Both lists are updated together; a character left behind in the second would keep its
        // other cards blocked.
        placed->clear();
        if (auto it = std::ranges::find(tempPrimaryHeroIdConfig, hero->characterId);
            it != tempPrimaryHeroIdConfig.end())
            tempPrimaryHeroIdConfig.erase(it);
    } else if (std::ranges::find(tempPrimaryHeroIdConfig, hero->characterId) !=
               tempPrimaryHeroIdConfig.end()) {
        // Another card of this character is in the team already, and each character may stand
        // there once.
        return;
    } else if (auto empty = std::ranges::find(tempPrimaryHeroId, std::string());
               empty != tempPrimaryHeroId.end()) {
        *empty = genId;
        // Blocks the character's other cards from the next refresh on.
        tempPrimaryHeroIdConfig.push_back(hero->characterId);
    }
    UpdatePrimaryFormationView(tempPrimaryHeroId);
    RefreshHeroList();
}

// Commits the draft. The slots need no redraw, as every tap has already shown it.
void ProfileScene::OnConfirmChangePrimaryFormationButtonClicked() {
    SyncPrimaryFormation(tempPrimaryHeroId);
    PanelSelect->SetActive(false);
    PanelCoverBg->SetActive(false);
    PlayUiSound(UiClipId::UI_tap);
}

// Leaves without storing: the slots are drawn again from the saved team, which undoes what the
// taps had shown.
void ProfileScene::CloseSelectHeroPanel() {
    if (PanelOpen()) {
        PanelSelect->SetActive(false);
        PanelCoverBg->SetActive(false);
        const User* save = GameData::TrySave();
        if (save && save->profile) UpdatePrimaryFormationView(save->profile->primaryHeroes);
    }
    PlayUiSound(UiClipId::UI_back_cancel_btn);
}

}  // namespace Velkar
