/*
 * Fills two popups concerned with moving a hero to another artifact, and reports the player's
 * choice through returnedData. The swap popup takes a target artifact and an incoming hero from
 * its opening data and builds one row per hero the artifact holds. A row's button passes that
 * hero's genId back to the scene, which sends the exchanged list to the server and then closes.
 * The confirmation popup only displays the hero with both artifacts and records YES or NO. Both
 * throw when their opening data is incomplete.
 */
#include "equipment/artifacts/swap_artifact_scene.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/text/format.h"
#include "equipment/artifacts/artifact_server_handler.h"
#include "equipment/artifacts/artifact_views.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace Artifact {

void SwapArtifactItemView::OnAwake() {
    // The handler reads changeAction and hero at click time, so it can be wired here before the
    // scene sets either; until both are set a click does nothing.
    changeButton->onClick = [this] {
        if (changeAction && hero) changeAction(hero->genId);
    };
}

void SwapArtifactItemView::SetDataView(Engine::Ref<InventoryCharacterCard> card) {
    hero = std::move(card);
    characterCardView->SetData(hero);
    nameText->SetText(ScreenTexts::Tr("CHARACTER_" + hero->characterId));
    TextLabelUtilities::SetColorGradient(*nameText,
                                         ColorUtilitites::GetRarityStarTextColor(hero->star));
    cpText->SetText(NumberFormatUtil::FormatCombatPower(static_cast<float>(
        CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(hero->genId))));
}

void SwapArtifactScene::OnAwake() {
    artifactView->isShowArtifactToolTip = true;
    closeButton->onClick = [this] { OnKeyBack(); };
    // The bound row is only the template that rows are built from, so it stays hidden itself.
    swapArtifactItemView->GetNode()->SetActive(false);
}

void SwapArtifactScene::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    IsAsyncComplete = true;
    sceneData = std::dynamic_pointer_cast<SwapArtifactSceneData>(data);
    if (!sceneData || !sceneData->artifact || !sceneData->inventoryCharacterCard)
        throw std::invalid_argument("no artifact or hero to swap");
    // From here on the popup works on the save's record, found by id, and not on the object the
    // opener passed.
    artifact = GameData::Save().artifacts.At(sceneData->artifact->id);
    // NO is the answer until a swap is accepted, so leaving without a choice never reports a swap.
    returnedData->Result = ReturnedData::NO;
    artifactView->SetDataView(artifact->artifactId, artifact->level);
    // The list is full when this popup is used, so one count serves as both amount and limit:
    // three heroes fill in 3 and 3.
    const int blessed = static_cast<int>(artifact->heroes.size());
    blessedText->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_BLESSED_HEROES_LIMIT"), blessed, blessed));
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    for (const std::string& genId : artifact->heroes)
        heroes.push_back(GameData::Save().inventory->characterCards.At(genId));
    ContainerUtilities::UpdateContainer<SwapArtifactItemView, Engine::Ref<InventoryCharacterCard>>(
        rows, swapArtifactItemView.Ptr(), *heroList, heroes,
        [this](SwapArtifactItemView& row, const Engine::Ref<InventoryCharacterCard>& hero) {
            row.changeAction = [this](std::string id) { (void)OnClickChange(std::move(id)); };
            row.SetDataView(hero);
        });
}

// Replaces the chosen hero in a copy of the list, keeping its position: with heroes a, b, c,
// choosing b for incoming d sends a, d, c. The artifact's own list is not edited here. The id is
// taken by value because it must outlive the wait for the server.
Engine::Task<> SwapArtifactScene::OnClickChange(std::string swapHeroId) {
    CanvasEventsOff inputOff(this);
    const std::string current = sceneData->inventoryCharacterCard->genId;
    auto heroes = artifact->heroes;
    const auto found = std::find(heroes.begin(), heroes.end(), swapHeroId);
    if (found != heroes.end()) *found = current;
    const bool accepted =
        co_await ArtifactServerHandler::SwapArtifact(artifact, heroes, current, swapHeroId);
    inputOff.Release();
    // Only an accepted swap answers YES; after a refusal the popup closes with NO.
    returnedData->Result = accepted ? ReturnedData::YES : ReturnedData::NO;
    SceneManager::Instance().Close(SceneName());
}

void PopupConfirmSwapArtifact::OnAwake() {
    artifactEquipmentView1->isShowArtifactToolTip = true;
    artifactEquipmentView2->isShowArtifactToolTip = true;
    confirmButton->onClick = [this] {
        // The answer is stored before closing, so it is already in place when the opener reads it.
        returnedData->Result = ReturnedData::YES;
        OnKeyBack();
    };
    cancelButton->onClick = [this] {
        returnedData->Result = ReturnedData::NO;
        OnKeyBack();
    };
}

void PopupConfirmSwapArtifact::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<PopupConfirmSwapArtifactData>(data);
    if (!open || !open->inventoryCharacterCard || !open->artifact)
        throw std::invalid_argument("no hero or artifact to confirm");
    cardViewItem->SetData(open->inventoryCharacterCard);
    // The card's artifactId is a key into the save's artifacts, the same kind of key as
    // ArtifactModel::id above, while the artifact's own artifactId is what the card view draws.
    // The hero must already have an artifact for this lookup.
    const auto& current = GameData::Save().artifacts.At(open->inventoryCharacterCard->artifactId);
    artifactEquipmentView1->SetDataView(current->artifactId, current->level);
    artifactEquipmentView2->SetDataView(open->artifact->artifactId, open->artifact->level);
}

}  // namespace Artifact

}  // namespace Velkar
