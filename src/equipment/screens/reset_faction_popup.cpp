/*
 * Runs the reroll of an equipment piece's faction bonus, from showing the candidates to saving the
 * result. Show stores the piece and fills the scroll count, the candidate icons and the list of
 * matching totem heroes. ResetFaction sends the roll and hands the answer to HighlightAnimation,
 * which cycles the highlights and then reveals the button group for the decision. SaveFaction
 * writes the piece returned by the server into the inventory card, while OnClickAbandon just goes
 * back to the roll button. The order of listRaces ties it all together: entry i belongs to the
 * node race<i>.
 */
#include "equipment/screens/reset_faction_popup.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/task/wait.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/gear/equipment_utils.h"
#include "widgets/common/view_helpers.h"

namespace Velkar {

namespace {

constexpr int kCandidates = 4;

Engine::Node& Slot(Engine::Node& races, int i, std::string_view part) {
    // Builds a child path such as "race2/icon"; positions run from race0 to race3.
    return *races.Require("race" + std::to_string(i) + "/" + std::string(part));
}

}  // namespace

void PopupResetEquipmentFaction::OnAwake() {
    resetButton->onClick = [this] {
        // A click that arrives while the panel is not visible in the hierarchy starts no roll.
        if (GetNode()->ActiveInHierarchy()) (void)ResetFaction();
    };
    abandonButton->onClick = [this] { OnClickAbandon(); };
    saveButton->onClick = [this] { (void)SaveFaction(); };
    backgroundButton->onClick = [this] { Hide(); };
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*imgButtonReset,
                            icons ? icons->GetItemIcon(CUR_RESET_SCROLL) : nullptr);
}

void PopupResetEquipmentFaction::OnEnable() {
    ResetHighlight();
    resetButton->GetNode()->SetActive(true);
    buttonGroup2->SetActive(false);
    totemGroup->SetActive(false);
}

void PopupResetEquipmentFaction::Show(Engine::Ref<InventoryEquipmentCard> card) {
    GetNode()->SetActive(true);
    // The direct call brings buttons and highlights back to the state before a roll, even if the
    // panel was already active when Show was called.
    OnEnable();
    // The card has to be stored before the calls below, because ShowRaceCharacter reads its
    // faction from this member.
    equipmentCard = std::move(card);
    resetCard->SetItemView(equipmentCard);
    ShowScrolls();
    ShowRaceCharacter();
    ShowCharacterInTotem(equipmentCard->bonusFaction);
}

void PopupResetEquipmentFaction::Hide() {
    // The panel cannot close in mid-roll; HighlightAnimation clears the flag once the cycle ends.
    if (rolling) return;
    GetNode()->SetActive(false);
}

void PopupResetEquipmentFaction::ShowScrolls() {
    scrollPrice->InitNormal(std::string(CUR_RESET_SCROLL),
                            UserSaveUtilities::GetItemAmount(GameData::Save(), CUR_RESET_SCROLL));
}

void PopupResetEquipmentFaction::ResetHighlight() {
    for (int i = 0; i < kCandidates; ++i) Slot(*races, i, "highlight").SetActive(false);
}

int PopupResetEquipmentFaction::Highlighted() {
    for (int i = 0; i < kCandidates; ++i)
        if (Slot(*races, i, "highlight").ActiveSelf()) return i;
    return -1;
}

void PopupResetEquipmentFaction::ShowRaceCharacter() {
    // The list keeps the fixed order below and leaves out the piece's present faction. For a Beast
    // piece positions 0 to 3 are Machine, Human, Transcended and Immortal.
    listRaces.clear();
    for (auto race :
         {RaceCharacterType::Machine, RaceCharacterType::Beast, RaceCharacterType::Human,
          RaceCharacterType::Transcended, RaceCharacterType::Immortal})
        if (race != equipmentCard->bonusFaction) listRaces.push_back(race);
    IconManager* icons = IconManager::TryInstance();
    for (int i = 0; i < kCandidates; ++i) {
        auto image = Slot(*races, i, "icon").Get<Engine::UiImage>();
        const bool shown = static_cast<std::size_t>(i) < listRaces.size();
        Slot(*races, i, "icon").SetActive(shown);
        if (shown && image)
            WidgetViews::SetPicture(*image, icons ? icons->GetRaceIcon(listRaces[i]) : nullptr);
    }
}

void PopupResetEquipmentFaction::ShowCharacterInTotem(RaceCharacterType race) {
    const User& save = GameData::Save();
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    // Adds a hero if its id is set, the inventory holds it, its config row exists and its race
    // matches; anything else is passed over silently, so an empty totem slot does no harm.
    const auto take = [&](const std::string& genId) {
        if (genId.empty() || !save.inventory) return;
        const auto* hero = save.inventory->characterCards.Find(genId);
        if (!hero || !*hero) return;
        const auto* row = GameData::Config().FollowerCharacterRef.Find((*hero)->characterId);
        if (row && *row && (*row)->race == race) heroes.push_back(*hero);
    };
    if (save.totem) {
        for (const std::string& id : save.totem->mainHeroList) take(id);
        for (const auto& slot : save.totem->totemSlotList)
            if (slot) take(slot->characterCardId);
    }
    textNoneTotemChar->GetNode()->SetActive(heroes.empty());
    totemGroup->SetActive(!heroes.empty());
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        // Views are reused between calls and a new one is made just when the list outgrows them.
        // After three heroes and then one, the second and third views are hidden by the last loop.
        if (i == characterCardViews.size())
            characterCardViews.push_back(
                Engine::Instantiate(characterCardSlot.Ptr(), totemList.Ptr())
                    ->Require("card")
                    ->Get<CharacterCardViewItem>());
        // The view sits on the "card" child, so the node to switch is its parent, the cloned slot.
        characterCardViews[i]->GetNode()->Parent()->SetActive(true);
        characterCardViews[i]->SetData(heroes[i]);
    }
    for (std::size_t i = heroes.size(); i < characterCardViews.size(); ++i)
        characterCardViews[i]->GetNode()->Parent()->SetActive(false);
}

Engine::Task<> PopupResetEquipmentFaction::ResetFaction() {
    if (UserSaveUtilities::GetItemAmount(GameData::Save(), CUR_RESET_SCROLL) <= 0) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_INSUFFICIENT_ITEMS"));
        co_return;
    }
    // The button goes before the request is awaited, so a second click cannot send another roll
    // meanwhile.
    resetButton->GetNode()->SetActive(false);
    EquipmentResetFactionRequest request;
    request.id = equipmentCard->genId;
    ServerManager& server = ServerManager::Instance();
    const EquipmentResetFactionResponse response =
        co_await EquipmentRequests::ResetFactionEquipment(request);
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        // The player can roll again instead of being left without a button.
        resetButton->GetNode()->SetActive(true);
        co_return;
    }
    // The response is handled before the scroll count is drawn, because ShowScrolls reads the
    // amount from the save.
    server.HandleRewardResponse(response);
    ShowScrolls();
    // The rolled faction goes to the animation alone; equipmentCard keeps its old bonus unless the
    // player saves.
    co_await HighlightAnimation(response.bonusFaction);
}

Engine::Task<> PopupResetEquipmentFaction::HighlightAnimation(RaceCharacterType newRace) {
    // While this is set Hide does nothing, so it must be cleared on the way out, whether or not a
    // position matched.
    rolling = true;
    backgroundButton->SetInteractable(false);
    std::uniform_real_distribution<float> step(0.5f, 1.5f);
    float passes = 0;
    int done = 0;
    int stop = -1;
    while (stop < 0) {
        for (std::size_t i = 0; i < listRaces.size() && stop < 0; ++i) {
            Engine::Node& light = Slot(*races, static_cast<int>(i), "highlight");
            light.SetActive(true);
            co_await Engine::Delay(kStepMs);
            // The pass total changes between full passes only. Each adds 0.5 to 1.5, so the total
            // reaches 5 after 4 to 10 passes and a matching roll stops in the 5th to 11th, before
            // the limit of 12. Position 2 in the 5th pass is step 4 * 4 + 3 = 19, or 3.8 seconds
            // at 200 ms a step.
            if (listRaces[i] == newRace && passes >= kMinPasses) {
                // The highlight is left on here, and Highlighted() reports the result from it.
                stop = static_cast<int>(i);
            } else {
                light.SetActive(false);
            }
        }
        if (stop >= 0) break;
        passes += step(random);
        // A roll outside the candidates never matches: end with no position lit.
        if (++done >= kMaxPasses) break;
    }
    rolling = false;
    backgroundButton->SetInteractable(true);
    buttonGroup2->SetActive(true);
    // The hero list now follows the rolled faction, so the player can see whom it would serve
    // before deciding.
    ShowCharacterInTotem(newRace);
}

void PopupResetEquipmentFaction::OnClickAbandon() {
    // Discarding sends no request; it only restores the buttons for another roll.
    buttonGroup2->SetActive(false);
    resetButton->GetNode()->SetActive(true);
    ResetHighlight();
}

Engine::Task<> PopupResetEquipmentFaction::SaveFaction() {
    ServerManager& server = ServerManager::Instance();
    const EquipmentSaveFactionResponse response =
        co_await EquipmentRequests::SaveFactionEquipment({});
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        // After a failure the panel stays open with its buttons unchanged, so saving can be tried
        // again.
        co_return;
    }
    const User& save = GameData::Save();
    if (save.inventory) {
        // A piece the inventory does not hold is skipped, and the panel still closes.
        if (const auto* owned = save.inventory->equipmentCards.Find(response.equipment.id))
            EquipmentUtils::SetEquipmentCardData(**owned, response.equipment);
    }
    Hide();
}

}  // namespace Velkar
