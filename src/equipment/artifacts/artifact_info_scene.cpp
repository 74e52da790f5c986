/*
 * Shows one artifact in two steps that OnActive and OnTopView both run in the same order:
 * SetSceneData picks the record to show, then SetSceneView draws it. An accepted server change
 * puts a new object into the save, so an owned artifact is looked up again by id instead of
 * keeping the Ref the popup was opened with. The button handlers lead on to the upgrade popup, the
 * choice popup or ArtifactServerHandler; removing closes this popup, and so does a YES from the
 * choice popup.
 */
#include "equipment/artifacts/artifact_info_scene.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "equipment/artifacts/artifact_server_handler.h"
#include "equipment/artifacts/artifact_upgrade_scene.h"
#include "equipment/artifacts/artifact_views.h"
#include "equipment/artifacts/change_artifact_scene.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/gear/equipment_utils.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

void ArtifactInfoScene::OnAwake() {
    closeButton->onClick = [this] { OnKeyBack(); };
    enhanceButton->onClick = [this] { OnClickEnhance(); };
    removeButton->onClick = [this] { (void)OnClickRemove(); };
    // Remove and choose are coroutines whose Task is dropped here, so no caller waits for them or
    // sees a result; each closes the popup itself.
    chooseButton->onClick = [this] { (void)OnClickChoose(); };
}

void ArtifactInfoScene::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    sceneData = std::dynamic_pointer_cast<ArtifactInfoSceneData>(data);
    // The cast gives null for missing data as well as for data of another type. Past this check a
    // hero or an artifact is there, which SetSceneData relies on when it reads sceneData->artifact
    // without a test.
    if (!sceneData || (!sceneData->inventoryCharacterCard && !sceneData->artifact))
        throw std::invalid_argument("no artifact to show");
    SetSceneData();
    SetSceneView();
}

void ArtifactInfoScene::OnTopView() {
    SetSceneData();
    SetSceneView();
}

// A given hero wins over a given artifact, and the hero's artifactId is read afresh on each call.
// An empty id, or one the save doesn't hold, leaves `artifact` as it was.
void ArtifactInfoScene::SetSceneData() {
    const User& save = GameData::Save();
    inventoryCharacterCard = sceneData->inventoryCharacterCard;
    if (inventoryCharacterCard) {
        if (!inventoryCharacterCard->artifactId.empty())
            if (const auto* owned = save.artifacts.Find(inventoryCharacterCard->artifactId))
                artifact = *owned;
    } else if (sceneData->artifact->id.empty()) {
        // An artifact without an id has no record in the save to look up, so it is shown as given;
        // OnClickEnhance answers it with a toast.
        artifact = sceneData->artifact;
    } else {
        // The save's record replaces the one shown after every change.
        artifact = save.artifacts.At(sceneData->artifact->id);
    }
    // SetSceneView dereferences the artifact throughout, so it must not run without one.
    if (!artifact) throw std::invalid_argument("the hero has no artifact");
}

void ArtifactInfoScene::SetSceneView() {
    nameText->SetText(EquipmentUtils::GetEquipmentName(artifact->artifactId));
    artifactEquipmentView->SetDataView(artifact->artifactId, artifact->level);
    descriptionText->SetText(ScreenTexts::Tr("ARTIFACT_DESCRIPTION_" + artifact->artifactId));
    attributesView->ShowArtifactAttributes(*artifact);
    powersView->ShowArtifactPowers(*artifact);
    buttonGroup1->SetActive(sceneData->view == ArtifactInfoView::LevelUpSceneView);
    // The badge judges the hero last shown on the hero screen, whichever way the popup opened;
    // before any hero was shown there is nothing to judge.
    bool lit = false;
    if (HasReddotOpenHero()) {
        ReddotManager& reddots = ReddotManager::Instance();
        reddots.CheckReddot(ReddotName::ArtifactEnhance);
        lit = reddots.HaveReddot(ReddotName::ArtifactEnhance);
    }
    enhanceReddot->SetActive(lit);
}

void ArtifactInfoScene::OnClickEnhance() {
    if (artifact->id.empty()) {
        ToastMessageController::Show(
            ScreenTexts::Tr("STRING_COMPLETE_EXPLORATION_TO_UNLOCK_ARTIFACT"));
        return;
    }
    auto open = std::make_shared<Artifact::ArtifactUpgradeScene::ArtifactUpgradeSceneData>();
    open->artifact = artifact;
    (void)SceneManager::Instance().Popup(std::string(Artifact::ArtifactUpgradeScene::kScene), open);
}

// Needs a popup opened with a hero, whose genId is read here. The result is ignored because both
// outcomes end in closing.
Engine::Task<> ArtifactInfoScene::OnClickRemove() {
    CanvasEventsOff inputOff(this);
    (void)co_await ArtifactServerHandler::RemoveArtifact(artifact, inventoryCharacterCard->genId);
    inputOff.Release();
    // Closes after a refusal too; its error box has been shown.
    SceneManager::Instance().Close(SceneName());
}

Engine::Task<> ArtifactInfoScene::OnClickChoose() {
    auto open = std::make_shared<Artifact::ChangeArtifactScene::ChangeArtifactSceneData>();
    open->inventoryCharacterCard = inventoryCharacterCard;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(Artifact::ChangeArtifactScene::kScene), open);
    // An empty answer or one other than YES keeps this popup open.
    if (answer && answer->Result == ReturnedData::YES) SceneManager::Instance().Close(SceneName());
}

}  // namespace Velkar
