/*
 * Draws one gear slot from a model and turns a tap into the right screen. Filling the slot stores
 * the model and two callbacks, then draws the piece and the red dot. A tap first has to pass the
 * trial and artifact checks; then the sync callback runs, and a filled slot opens the detail
 * screen while an empty one lets the player choose a piece. The refresh callback tells the owner
 * that the gear may have changed.
 */
#include "equipment/screens/equipment_slot.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include "core/state/game_data.h"
#include "equipment/screens/change_equipment_scene.h"
#include "equipment/screens/equipment_info_scene.h"
#include "equipment/screens/gear_badges.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/gear/artifact_utils.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "services/locale/localization_manager.h"
#include "widgets/common/view_helpers.h"

namespace Velkar {

void EquipmentSlot::OnAwake() {
    slotButton->onClick = [this] { OnClickSlot(); };
}

// Can be called again to refill the slot; model and callbacks are replaced together. Either
// callback may be empty, as each is tested before use.
void EquipmentSlot::Init(EquipmentSlotModel model, Action onSyncData,
                         Action onRefreshLevelUpScene) {
    slotModel = std::move(model);
    OnSyncData = std::move(onSyncData);
    OnRefreshLevelUpScene = std::move(onRefreshLevelUpScene);
    UpdateView();
    CheckReddot();
}

// Turns the general fill of the base class into this slot's own model, so both ways of filling end
// in Init.
void EquipmentSlot::Show(const HeroGearSlotFill& fill, Action onSyncData, Action onRefresh) {
    Init({.equipType = fill.equipType,
          .isInteractable = fill.isInteractable,
          .equipmentCard = fill.equipmentCard,
          .isHeroTrial = fill.isHeroTrial,
          .characterCard = fill.hero},
         std::move(onSyncData), std::move(onRefresh));
}

void EquipmentSlot::UpdateView() {
    slotButton->SetInteractable(slotModel.isInteractable);
    // Lock and plus are independent: an empty artifact slot that is still locked shows both.
    lockObject->SetActive(!IsUnlockArtifact());
    plusObject->SetActive(!slotModel.equipmentCard);
    // An empty slot hides the card and stops, since the rest reads the piece.
    if (!slotModel.equipmentCard) {
        equipmentCardView->GetNode()->SetActive(false);
        return;
    }
    equipmentCardView->SetItemView(slotModel.equipmentCard);
    const auto& piece = *slotModel.equipmentCard;
    // The piece counts as working for this hero if it names the hero or shares the hero's race.
    // The race half needs a config row; without one only the hero match can succeed. With no hero
    // it stays false.
    bool works = false;
    if (slotModel.characterCard) {
        const auto* row =
            GameData::Config().FollowerCharacterRef.Find(slotModel.characterCard->characterId);
        works = piece.bonusHero == slotModel.characterCard->characterId ||
                (row && *row && piece.bonusFaction == (*row)->race);
    }
    equipmentCardView->IsBuff(works);
}

// Only the artifact slot can be locked; the other types answer true without asking for the area
// stage.
bool EquipmentSlot::IsUnlockArtifact() const {
    if (slotModel.equipType != EquipType::Artifact) return true;
    return ArtifactEquipmentUtils::IsFeatureOpen(AreaManager::Instance().NextAreaStage());
}

void EquipmentSlot::CheckReddot() {
    if (!GearBadges::SlotBadge(slotModel.equipType)) return;
    reddot->SetActive(HasReddot());
}

// The dot needs a badge for this slot type, a piece, a hero and a non-empty genId. A piece shown
// without an inventory id therefore has no dot, even if the badge would be lit.
bool EquipmentSlot::HasReddot() const {
    const auto badge = GearBadges::SlotBadge(slotModel.equipType);
    return badge && slotModel.equipmentCard && slotModel.characterCard &&
           !slotModel.equipmentCard->genId.empty() &&
           GearBadges::IsLit(*badge, slotModel.characterCard);
}

// A filled slot plays the sound of its piece, an empty one the common pop.
void EquipmentSlot::PlaySound() {
    if (slotModel.equipmentCard) {
        EquipmentUtils::PlayEquipmentSound(slotModel.equipmentCard->equipmentId, this);
    } else {
        SoundManager::PlayUi(UiClipId::UI_pop, this);
    }
}

// The order decides what the player is told: the sound plays even for a refused tap, and a trial
// hero's locked artifact slot gives the trial message, not the unlock one.
void EquipmentSlot::OnClickSlot() {
    PlaySound();
    if (slotModel.isHeroTrial) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_HR_NOT_ALLOW_EQUIPMENT"));
        return;
    }
    if (!IsUnlockArtifact()) {
        ToastMessageController::Show(
            LocalizationUtilitites::GetUnlockText(ArtifactEquipmentUtils::RequiredAreaStage()));
        return;
    }
    // Runs after the refusals and before the model is read, so the owner can bring its data up to
    // date before a screen opens with it.
    if (OnSyncData) OnSyncData();
    if (slotModel.equipmentCard) {
        (void)OpenSceneEquipmentInfo();
    } else {
        (void)OpenChangeEquipmentScene();
    }
}

// Hands over the slot's current piece and hero. It does not touch slotModel afterwards; the
// refresh callback leaves it to the owner to fill the slot again.
Engine::Task<> EquipmentSlot::OpenSceneEquipmentInfo() {
    auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
    open->inventoryEquipmentCard = slotModel.equipmentCard;
    open->inventoryCharacterCard = slotModel.characterCard;
    open->equipType = slotModel.equipType;
    co_await SceneManager::Instance().PopupAndClose(std::string(EquipmentInfoV2Scene::kScene),
                                                    open);
    if (OnRefreshLevelUpScene) OnRefreshLevelUpScene();
}

Engine::Task<> EquipmentSlot::OpenChangeEquipmentScene() {
    auto open = std::make_shared<SceneChangeEquipment::EquipmentData>();
    open->currentCharacterCard = slotModel.characterCard;
    open->equipType = slotModel.equipType;
    open->equipmentCard = slotModel.equipmentCard;
    const auto answer = AnswerAs<SceneChangeEquipment::EquipmentReturnData>(
        co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(SceneChangeEquipment::kScene), open));
    // A cancelled or empty choice ends here, with no request and no refresh.
    if (!answer || answer->Result == ReturnedData::NO || !answer->dataChoosing) co_return;
    // Held across the request, so the local update uses the very piece and hero that were sent,
    // even if the slot is refilled meanwhile.
    const Engine::Ref<InventoryEquipmentCard> chosen = answer->dataChoosing;
    const Engine::Ref<InventoryCharacterCard> hero = slotModel.characterCard;
    ChangeEquipmentRequest request;
    request.equipmentId = chosen->genId;
    request.characterId = hero->genId;
    request.type = Engine::EnumName(slotModel.equipType);
    ServerManager& server = ServerManager::Instance();
    const ChangeEquipmentResponse response = co_await EquipmentRequests::ChangeWeapon(request);
    // Only an accepted request changes anything locally: the model, then the hero's gear, then the
    // view, and the owner last so that it sees the finished state. A refusal shows the error and
    // leaves the piece as it was.
    if (!response.Failed()) {
        slotModel.equipmentCard = chosen;
        InventoryCharacterCardUtilitites::SetEquiptMentSlot(*hero, *chosen, false);
        UpdateView();
        if (OnRefreshLevelUpScene) OnRefreshLevelUpScene();
        co_return;
    }
    co_await server.ShowErrorBox(response);
}

}  // namespace Velkar
