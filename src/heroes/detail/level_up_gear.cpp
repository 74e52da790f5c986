// The hero screen's gear: the slots of the open hero, putting on, taking off and changing a
// piece, and the power that follows.
#include "heroes/detail/level_up_scene.h"

#include "engine/animation/particles/ui_particles.h"
#include "engine/animation/tween/tweens.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/rect_transform.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"

#include <algorithm>
#include <charconv>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/values/number.h"
#include "heroes/detail/level_up_support.h"
#include "heroes/detail/popup_character_stat_info.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/character_info.h"
#include "services/gear/better_equipment.h"
#include "services/gear/hero_gear.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_visibility.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

using LevelUpSupport::AtGearTutorialStage;

}  // namespace

// Redraws the gear row for the hero now open, reading everything from currentCharacterCard.
// LevelUpLocal calls it after a level as well as on a change of gear, so it must be cheap to
// repeat and must not change the gear itself.
void LevelUpScene::RefreshGear() {
    // A hero of the library is not owned: it has no gear to show.
    gearRow->SetActive(!LibraryMode());
    // The row is already hidden at this point, so leaving here keeps the open-hero mark, the red
    // dot and the slots from being set for a hero the player does not own.
    if (LibraryMode()) return;
    const auto hero = currentCharacterCard;
    SetReddotOpenHero(hero);
    const bool interactable = currentView != ViewType::Maze;
    // A lent hero's gear is not the player's to change.
    btnEquipGear->GetNode()->SetActive(interactable && !hero->isTrialHero);
    btnRemoveGear->GetNode()->SetActive(interactable && !hero->isTrialHero);
    const auto* better = CheckCharacterHaveNewEquipmentSingleton::TryInstance();
    // When the singleton does not exist the test stops at the null pointer and the dot is switched
    // off. The dot asks about this hero alone, by its genId.
    equipGearRedDot->SetActive(better && better->HaveEquipNewPower(hero->genId));
    InitEquipmentSlots();
}

// Looks up the worn piece of one type on the open hero. The card is dereferenced without a test,
// so a hero must be open before this is called.
Engine::Ref<InventoryEquipmentCard> LevelUpScene::GetEquipmentCardInSlot(EquipType type) const {
    return InventoryCharacterCardUtilitites::WornPieceOfType(*currentCharacterCard, type);
}

// Fills six slots in two groups. Four are tied to an equipment type and get the piece worn there;
// the artifact and signature slots get only the hero and the two flags, leaving the type and the
// piece at their defaults.
void LevelUpScene::InitEquipmentSlots() {
    const auto hero = currentCharacterCard;
    // Both callbacks hold a bare pointer to the screen, so a slot may call them only while the
    // screen lives. The first sends the levels still pending, the second recomputes the power and
    // redraws once the slot has changed something.
    const auto sync = [this] { SyncData(); };
    const auto refresh = [this] { OnRefreshAfterChangeEquipment(); };
    // In the maze view the slots are still shown, but as not interactable. This is the same
    // condition that hides the two gear buttons in RefreshGear.
    const bool interactable = currentView != ViewType::Maze;
    const std::pair<HeroGearSlot*, EquipType> slots[] = {
        {weaponSlot.Ptr().get(), EquipType::Weapon},
        {headgearSlot.Ptr().get(), EquipType::Headgear},
        {armorSlot.Ptr().get(), EquipType::Armor},
        {jewelrySlot.Ptr().get(), EquipType::Jewelry}};
    for (const auto& [slot, type] : slots)
        slot->Show({.hero = hero,
                    .equipType = type,
                    .equipmentCard = GetEquipmentCardInSlot(type),
                    .isInteractable = interactable,
                    .isHeroTrial = hero->isTrialHero},
                   sync, refresh);
    for (HeroGearSlot* slot : {artifactSlot.Ptr().get(), signatureSlot.Ptr().get()})
        slot->Show({.hero = hero, .isInteractable = interactable, .isHeroTrial = hero->isTrialHero},
                   sync, refresh);
}

// Strips the hero on the client first and tells the server last, so the player sees the result
// without waiting. The order matters: the card changes, then the power is recomputed from it, then
// the screen is redrawn, then the request leaves.
void LevelUpScene::OnTapRemoveGear() {
    const auto card = currentCharacterCard;
    // The same conditions that hide the button are tested again, so a call that comes by another
    // way still cannot touch a library, maze or lent hero.
    if (LibraryMode() || currentView == ViewType::Maze || card->isTrialHero) return;
    // An empty slot is kept in the list as an empty id, so the size of the list says nothing about
    // what is worn. For a list with no entries all_of is true as well, and both cases count as
    // wearing nothing.
    const bool wearsNothing = std::all_of(card->equipments.begin(), card->equipments.end(),
                                          [](const std::string& id) { return id.empty(); });
    // With nothing to take off there is no sound, no redraw and no request.
    if (wearsNothing) return;
    InventoryCharacterCardUtilitites::ReMoveAllEquipment(*card);
    // The hero is reported as changed before the team's total is computed and passed on. The other
    // two gear paths below keep the same order.
    CalculatorCombatPower::HaveHeroChangePower(card->genId);
    ServerManager::Instance().UpdateCombatPower(
        CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
    // The pieces are free again: other heroes may now be offered them.
    if (auto* better = CheckCharacterHaveNewEquipmentSingleton::TryInstance())
        better->NeedReCheckReddot();
    PlayUiSound(UiClipId::UI_incomplete_btn);
    RefreshAll();
    // The task is not awaited, so the tap ends here while the request runs on. It gets its own
    // reference to the card, which still names the right hero if the player has paged to another
    // one meanwhile.
    RemoveEquipment(card);
}

// The server's half of taking everything off. The card has already been emptied by the caller, so
// only the hero's id is sent and success changes nothing about what is worn here.
Engine::Task<> LevelUpScene::RemoveEquipment(Engine::Ref<InventoryCharacterCard> card) {
    ServerManager& server = ServerManager::Instance();
    const ChangeEquipmentResponse answer =
        co_await EquipmentRequests::RemoveAllEquip({.characterId = card->genId});
    // A refusal resynchronises the save, which puts the server's gear back on.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    server.HandleRewardResponse(answer);
}

// Puts on the better pieces found for the hero, with the same client-first order as the removal.
// The tutorial step and the sound come before the search, so they happen even when nothing better
// turns up.
void LevelUpScene::OnTapEquipGear() {
    const auto card = currentCharacterCard;
    if (LibraryMode() || currentView == ViewType::Maze || card->isTrialHero) return;
    if (TutorialManager* tutorial = TutorialManager::Instance(); tutorial && AtGearTutorialStage())
        tutorial->ResumeTutorial(TutorialManager::EquipBack);
    PlayUiSound(UiClipId::UI_incomplete_btn);
    auto* better = CheckCharacterHaveNewEquipmentSingleton::TryInstance();
    // Stored suggestions from before a change of gear would put on too little.
    if (better) better->CheckCharacterReddot();
    // EquipNewPower works on the card itself. A false result ends the tap before any power update
    // or request, and the null test here is what allows better to be used freely below.
    if (!better || !better->EquipNewPower(*card)) return;
    CalculatorCombatPower::HaveHeroChangePower(card->genId);
    ServerManager::Instance().UpdateCombatPower(
        CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
    better->NeedReCheckReddot();
    RefreshAll();
    // Must come after EquipNewPower, because the request is built from the list the card holds by
    // then.
    EquipGear(card);
}

// Sends the whole worn list and not just the pieces that changed, so the server can be brought to
// the client's state in one request.
Engine::Task<> LevelUpScene::EquipGear(Engine::Ref<InventoryCharacterCard> card) {
    ServerManager& server = ServerManager::Instance();
    MassEquipmentRequest request;
    // The list is copied into the request before the wait, so a later change of gear on the card
    // does not alter what this request carries.
    request.equipmentIds = card->equipments;
    request.characterId = card->genId;
    const ChangeEquipmentResponse answer =
        co_await EquipmentRequests::AutoEquipGear(std::move(request));
    // The worn list is already the client's; a refusal resynchronises it.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    server.HandleRewardResponse(answer);
}

// The refresh callback handed to the slots by InitEquipmentSlots. It sends nothing: it only brings
// the power and the screen in line with a card that has already changed.
void LevelUpScene::OnRefreshAfterChangeEquipment() {
    CalculatorCombatPower::HaveHeroChangePower(currentCharacterCard->genId);
    ServerManager::Instance().UpdateCombatPower(
        CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
    RefreshAll();
}

}  // namespace Velkar
