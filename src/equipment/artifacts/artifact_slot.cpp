/*
 * Draws the artifact slot from an ArtifactSlotModel and handles its tap. Init stores the model and
 * both callbacks and then calls UpdateView; Show only turns a HeroGearSlotFill into such a model.
 * A tap runs onSyncData before a popup opens and onRefreshLevelUpScene after it has closed, so the
 * owner can save its state first and redraw afterwards. Whether the hero has an artifact is asked
 * of the save each time rather than remembered.
 */
#include "equipment/artifacts/artifact_slot.h"

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/text/format.h"
#include "equipment/artifacts/artifact_info_scene.h"
#include "equipment/artifacts/artifact_views.h"
#include "equipment/artifacts/change_artifact_scene.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/battle_model/area_manager.h"
#include "services/gear/artifact_utils.h"
#include "services/gear/equipment_utils.h"
#include "services/locale/localization_manager.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"

namespace Velkar {

void ArtifactSlot::OnAwake() {
    slotButton->onClick = [this] { (void)OnClickSlot(); };
}

void ArtifactSlot::Init(ArtifactSlotModel value, std::function<void()> sync,
                        std::function<void()> refresh) {
    model = std::move(value);
    onSyncData = std::move(sync);
    onRefreshLevelUpScene = std::move(refresh);
    UpdateView();
}

void ArtifactSlot::Show(const HeroGearSlotFill& fill, Action onSyncData, Action onRefresh) {
    Init({.inventoryCharacterCard = fill.hero,
          .isInteractable = fill.isInteractable,
          .isHeroTrial = fill.isHeroTrial},
         std::move(onSyncData), std::move(onRefresh));
}

bool ArtifactSlot::IsUnlockFeature() {
    return ArtifactEquipmentUtils::IsFeatureOpen(AreaManager::Instance().NextAreaStage());
}

bool ArtifactSlot::IsEquipArtifact() const {
    // An id the inventory no longer holds (dropped from a spoilt answer) counts as none.
    if (!model.inventoryCharacterCard || model.inventoryCharacterCard->artifactId.empty())
        return false;
    const auto* owned = GameData::Save().artifacts.Find(model.inventoryCharacterCard->artifactId);
    // Find gives null for an unknown id, and a found entry may still hold an empty Ref. Testing
    // both lets UpdateView call At and dereference the result without further checks.
    return owned && *owned;
}

void ArtifactSlot::UpdateView() {
    slotButton->SetInteractable(model.isInteractable);
    // Picture, lock and hint start hidden, because the same slot can be drawn again for a hero in
    // another state.
    artifactEquipmentView->GetNode()->SetActive(false);
    lockObject->SetActive(false);
    emptyHint->SetActive(false);
    if (!IsUnlockFeature()) {
        slotReddot->SetActive(false);
        lockObject->SetActive(true);
        return;
    }
    // The badges judge the hero this slot shows.
    SetReddotOpenHero(model.inventoryCharacterCard);
    ReddotManager& reddots = ReddotManager::Instance();
    // Has to follow SetReddotOpenHero, as the badge is judged for the hero set there. The artifact
    // popup's enhance badge later relies on that same hero.
    reddots.CheckReddot(ReddotName::ArtifactSlot);
    const bool lit = reddots.HaveReddot(ReddotName::ArtifactSlot);
    slotReddot->SetActive(lit);
    plusObject->SetActive(lit);
    // The hint shows only for a hero with no artifact and no lit badge. With the badge lit the
    // plus shows instead, and it can appear together with the picture of an equipped artifact.
    emptyHint->SetActive(!lit && !IsEquipArtifact());
    if (IsEquipArtifact()) {
        const auto& artifact =
            GameData::Save().artifacts.At(model.inventoryCharacterCard->artifactId);
        artifactEquipmentView->SetDataView(artifact->artifactId, artifact->level);
    }
}

Engine::Task<> ArtifactSlot::OnClickSlot() {
    // Tested before the lock, so a trial hero gets its own message even while the feature is
    // closed. Both early exits skip the two callbacks.
    if (model.isHeroTrial) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_HR_NOT_ALLOW_EQUIPMENT"));
        co_return;
    }
    if (!IsUnlockFeature()) {
        ToastMessageController::Show(
            LocalizationUtilitites::GetUnlockText(ArtifactEquipmentUtils::RequiredAreaStage()));
        co_return;
    }
    // Runs before IsEquipArtifact is asked, so the choice of popup sees whatever the callback
    // changed.
    if (onSyncData) onSyncData();
    if (IsEquipArtifact()) {
        auto open = std::make_shared<ArtifactInfoScene::ArtifactInfoSceneData>();
        open->inventoryCharacterCard = model.inventoryCharacterCard;
        // This view is the one that makes the popup show buttonGroup1.
        open->view = ArtifactInfoScene::ArtifactInfoView::LevelUpSceneView;
        co_await SceneManager::Instance().PopupAndClose(std::string(ArtifactInfoScene::kScene),
                                                        open);
    } else {
        auto open = std::make_shared<Artifact::ChangeArtifactScene::ChangeArtifactSceneData>();
        open->inventoryCharacterCard = model.inventoryCharacterCard;
        co_await SceneManager::Instance().PopupAndClose(
            std::string(Artifact::ChangeArtifactScene::kScene), open);
    }
    // Runs whichever popup was opened and whatever the player did in it.
    if (onRefreshLevelUpScene) onRefreshLevelUpScene();
}

}  // namespace Velkar
