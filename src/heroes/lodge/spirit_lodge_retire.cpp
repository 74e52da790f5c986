/*
 * Lets the player gather heroes in a row of slots and retires them together for a reward. The
 * choice lives in currentSelectInventoryId: entry i belongs to child i of listSelectHero, and an
 * empty string marks a free slot. OnAwake sizes that list from the scene, so it has to run before
 * the other methods use it. Taps and the automatic choice go through Select and Deselect and then
 * update the retire button. RefreshData starts over with an empty choice and new candidates, both
 * on opening and after a retire.
 */
#include "heroes/lodge/spirit_lodge_retire.h"

#include <algorithm>

#include "core/config/config_queries.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/ascend/star_upgrade_merge.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/lodge/spirit_lodge_rules.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/summons/summon_config.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

// Leaves out trial heroes, heroes placed in a formation and stars outside the range, whose two
// ends both count: with 1 to 3, a hero of 3 stars passes and one of 4 does not. Locked heroes stay
// in the list; OnTapCharacter refuses them and OnTapAutoSelect passes over them.
std::vector<HeroRef> RetirePanel::GetAvailableCharacterCard() {
    const User& save = GameData::Save();
    const ConfigAll& config = GameData::Config();
    // Gives rules something to refer to when the configuration has no GachaConstant; the range
    // then comes from the type's defaults. It must live as long as rules does.
    const GachaConstant fallback;
    const GachaConstant& rules = config.GachaConstant ? *config.GachaConstant : fallback;
    // A save without gacha data gets the basic range.
    const bool premium = save.gacha && save.gacha->enablePremiumRetire;
    const int low = premium ? rules.minStarOfPremiumRetire : rules.minStarOfBasicRetire;
    const int high = premium ? rules.maxStarOfPremiumRetire : rules.maxStarOfBasicRetire;
    const auto placed = UserSaveUtilities::AllCharacterInFormations(save);
    std::vector<HeroRef> candidates;
    for (const HeroRef& hero : OwnedHeroes::GetAllCharacterCards()) {
        if (hero->isTrialHero) continue;
        if (std::find(placed.begin(), placed.end(), hero->genId) != placed.end()) continue;
        if (hero->star < low || hero->star > high) continue;
        candidates.push_back(hero);
    }
    return Sorter::SortInventoryCharacterCard(candidates, SortStyle::Power);
}

// Takes one level per id, in the order given, so an id passed twice would be counted twice. Levels
// are looked up by id, so call this while the heroes are still owned.
std::vector<Item> RetirePanel::RetireReward(const std::vector<std::string>& genIds) {
    std::vector<int> levels;
    for (const std::string& genId : genIds)
        levels.push_back(ServerManager::Instance().GetOriginLevelCharacterByGenId(genId));
    return ConfigAllUtilitites::GetTotalItemWhenRetireCharacter(GameData::Config(), levels);
}

void RetirePanel::OnAwake() {
    AwakeList();
    buttonRetire->onClick = Call(&RetirePanel::OnTapRetire);
    buttonAutoSelect->onClick = Call(&RetirePanel::OnTapAutoSelect);
    toggle_Auto->onValueChanged = Call(&RetirePanel::OnToggleValueChanged);
    // The number of slots in the scene sets how many heroes fit. Other methods use a position in
    // this list as a child index without checking it.
    currentSelectInventoryId.assign(listSelectHero->Children().size(), std::string());
    for (size_t i = 0; i < listSelectHero->Children().size(); ++i) {
        CharacterCardViewItem* card =
            &HeroUi::CardIn(*listSelectHero->Children()[i]->Require("cardBox"));
        // A tap on a card in the slot row only takes the hero out, while the grid's cards get
        // OnTapCharacter, which works both ways.
        card->OnClicked = Call(&RetirePanel::OnTapSelectCharacter);
    }
}

void RetirePanel::OnEnable() {
    if (!GameData::TrySave()) return;
    RefreshData();
    ShowHeader({"CUR6", "CUR8"});
}

// The choice is emptied before the grid is built again, because FillCard asks SlotOf whether a
// hero is chosen.
void RetirePanel::RefreshData() {
    for (size_t i = 0; i < currentSelectInventoryId.size(); ++i)
        Deselect(currentSelectInventoryId[i]);
    std::fill(currentSelectInventoryId.begin(), currentSelectInventoryId.end(), std::string());
    for (const auto& slot : listSelectHero->Children()) {
        slot->Require("cardBox")->SetActive(false);
        slot->Require("none")->SetActive(true);
    }
    // Built in Power order, shown in Rarity order (the sort is stable: Power orders each rank).
    availableCharacterCards =
        Sorter::SortInventoryCharacterCard(GetAvailableCharacterCard(), SortStyle::Rarity);
    // Needs the new candidates in place, since the filter picks the listed heroes from them.
    ResetFilter();
    const User& save = GameData::Save();
    // Set without notifying: showing the saved value must not run OnToggleValueChanged, which
    // would play a sound and send a request.
    toggle_Auto->SetIsOnWithoutNotify(save.gacha && save.gacha->autoRetire);
    UpdateRetireButtonState();
}

void RetirePanel::FillCard(CharacterCardViewItem& card, const HeroRef& hero) {
    card.SetOriginData(hero);
    card.OnClicked = Call(&RetirePanel::OnTapCharacter);
    // The mark is read from the choice and not kept on the card, so a hero picked under one race
    // filter is still marked when its card is filled again under another.
    const bool selected = SlotOf(hero->genId) >= 0;
    card.SetSelected(selected);
    card.SetEnable(!selected, true);
}

// Returns the slot index or -1. The test for an empty id matters because free slots hold empty
// strings: with the choice {"a", ""}, searching for "" finds index 1, yet the result must be -1.
int RetirePanel::SlotOf(const std::string& genId) const {
    const auto found =
        std::find(currentSelectInventoryId.begin(), currentSelectInventoryId.end(), genId);
    return found == currentSelectInventoryId.end() || genId.empty()
               ? -1
               : static_cast<int>(found - currentSelectInventoryId.begin());
}

// Takes the first free slot, so gaps are filled before the end: with {"a", "", "c"} the new hero
// goes to index 1. With no free slot nothing changes. It does not test for a locked or already
// chosen hero; the callers do that first.
void RetirePanel::Select(const HeroRef& hero) {
    const auto free =
        std::find(currentSelectInventoryId.begin(), currentSelectInventoryId.end(), std::string());
    if (free == currentSelectInventoryId.end()) return;
    *free = hero->genId;
    const auto& slot = listSelectHero->Children()[free - currentSelectInventoryId.begin()];
    slot->Require("none")->SetActive(false);
    slot->Require("cardBox")->SetActive(true);
    HeroUi::CardIn(*slot->Require("cardBox")).SetOriginData(hero);
    // There is no card when the current filter does not list the hero; then only the slot row
    // changes.
    if (CharacterCardViewItem* card = CardOf(hero->genId)) {
        card->SetSelected(true);
        card->SetEnable(false, true);
    }
}

// Frees the slot without moving the others up, since each entry has to stay beside its own view:
// taking "b" out of {"a", "b", "c"} leaves {"a", "", "c"}. An id that is not chosen is ignored.
void RetirePanel::Deselect(const std::string& genId) {
    const int slot = SlotOf(genId);
    if (slot < 0) return;
    currentSelectInventoryId[slot].clear();
    const auto& view = listSelectHero->Children()[slot];
    view->Require("none")->SetActive(true);
    view->Require("cardBox")->SetActive(false);
    if (CharacterCardViewItem* card = CardOf(genId)) {
        card->SetSelected(false);
        card->SetEnable(true, true);
    }
}

void RetirePanel::OnTapCharacter(HeroRef data) {
    if (!data) return;
    if (data->locked) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_HERO_MANUAL_LOCKED"));
        return;
    }
    // With no slots at all, none_of over an empty list is true, so the row counts as full and
    // nothing is added.
    const bool full = std::none_of(currentSelectInventoryId.begin(), currentSelectInventoryId.end(),
                                   [](const std::string& id) { return id.empty(); });
    // Tested before the row's fullness, so a chosen hero can be taken out of a full row. A new
    // hero tapped while the row is full is ignored.
    if (SlotOf(data->genId) >= 0) {
        Deselect(data->genId);
    } else if (!full) {
        Select(data);
    }
    UpdateRetireButtonState();
}

void RetirePanel::OnTapSelectCharacter(HeroRef data) {
    if (!data) return;
    Deselect(data->genId);
    UpdateRetireButtonState();
}

// Fills only the free slots, from the heroes the race filter lists and in their order, and keeps
// earlier picks. With slots {"x", "", ""} and listed x, y (locked), z, the cursor passes x and y,
// z goes to index 1, and the last slot stays free.
void RetirePanel::OnTapAutoSelect() {
    size_t cursor = 0;
    for (size_t slot = 0; slot < currentSelectInventoryId.size(); ++slot) {
        if (!currentSelectInventoryId[slot].empty()) continue;
        while (cursor < listed.size() &&
               (listed[cursor]->locked || SlotOf(listed[cursor]->genId) >= 0))
            ++cursor;
        if (cursor >= listed.size()) break;
        // Select looks for the first free slot itself. That is this one, because every slot before
        // it is already taken. The cursor never goes back, so a passed hero is not looked at
        // again.
        Select(listed[cursor++]);
    }
    UpdateRetireButtonState();
}

void RetirePanel::UpdateRetireButtonState() {
    const bool any = std::any_of(currentSelectInventoryId.begin(), currentSelectInventoryId.end(),
                                 [](const std::string& id) { return !id.empty(); });
    buttonRetire->SetInteractable(any);
}

Engine::Task<> RetirePanel::OnTapRetire() {
    // A list of its own without the free slots; RefreshData empties the choice further down.
    std::vector<std::string> ids;
    for (const std::string& id : currentSelectInventoryId) {
        if (!id.empty()) ids.push_back(id);
    }
    if (ids.empty()) co_return;
    std::string failure;
    try {
        // Worked out before the request, while the heroes' levels can still be looked up.
        const auto reward = RetireReward(ids);
        RetireFollowerRequest request;
        request.heroIds = ids;
        // The same request type carries the automatic retire switch, so its saved value goes along
        // with the heroes; without gacha data it is sent as off.
        request.enableAutoRetire = GameData::Save().gacha && GameData::Save().gacha->autoRetire;
        const auto answer = co_await HeroRequests::RetireFollower(std::move(request));
        if (answer.Failed()) co_return;
        HeroAnalytics::SelectContent("retire", "retire_button_retire");
        HeroAnalytics::EarnCurrency(reward, std::string(kFeature));
        ServerManager& server = ServerManager::Instance();
        // Adds the reward computed above; nothing is read from the answer but whether it failed.
        server.SyncAddItem(reward);
        server.HandleRemoveHeroes(ids);
        server.UpdateAllFormationAfterRemoveCharacter(ids);
        // A retired hero no longer wears its artifact.
        StarUpgradeMerge::LeaveArtifacts(GameData::Save(), ids);
        for (const std::string& id : ids) CalculatorCombatPower::HaveHeroChangePower(id);
        AfterHeroesChanged();
        MarkFormationChanged();
        // Runs after the heroes have left the roster, otherwise the new list would offer them
        // again.
        RefreshData();
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = HeroUi::Summed(reward);
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    } catch (const Engine::TaskCanceled&) {
        // The lodge or the game went away while the action waited: nothing failed.
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::General, "Ex: {}", error.what());
        failure = error.what();
    }
    if (!failure.empty()) co_await ShowFailure(failure);
}

void RetirePanel::OnToggleValueChanged(bool value) {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    // The value is saved before the request goes out, so a retire tapped right after it sends the
    // same one. A save without gacha data gets a new record to hold it.
    User& save = GameData::Save();
    if (!save.gacha) save.gacha = Engine::MakeRef<GachaData>();
    save.gacha->autoRetire = value;
    // No heroIds are set: this request is about the switch alone.
    RetireFollowerRequest request;
    request.enableAutoRetire = value;
    HeroRequests::RetireFollower(std::move(request));
}

}  // namespace Velkar
