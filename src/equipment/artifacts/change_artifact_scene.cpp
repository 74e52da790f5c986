/*
 * Lists the artifacts a hero can be blessed by, owned ones first and then those the player lacks,
 * and carries out the choice. Opening turns the save and config into a flat list of rows, and
 * ShowRows draws them with two pools of reused views, one for headings and one for artifacts. A
 * row's button hands the artifact's save id back to the scene, which equips directly or, when the
 * artifact is full, opens the swap screen. The caller gets its answer through returnedData, which
 * is NO until one of those paths succeeds and closes the scene.
 */
#include "equipment/artifacts/change_artifact_scene.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "equipment/artifacts/artifact_server_handler.h"
#include "equipment/artifacts/artifact_views.h"
#include "equipment/artifacts/swap_artifact_scene.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "services/gear/equipment_utils.h"
#include "services/navigator/feature_navigator.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

namespace Artifact {

void ChangeArtifactOwnedView::OnAwake() {
    // Set before the first SetData, because the card decides there whether its button is shown.
    cardView->isShowArtifactToolTip = true;
    // The three handlers read the model at the time of the tap, so a view reused for another row
    // acts on the artifact it shows now.
    equipButton->onClick = [this] {
        if (equipAction) equipAction(model.artifact->id);
    };
    changeButton->onClick = [this] {
        if (changeAction) changeAction(model.artifact->id);
    };
    goButton->onClick = [this] {
        if (goAction) goAction();
    };
}

// Needs a row with an artifact; heading rows have none and are drawn by ShowRows itself.
void ChangeArtifactOwnedView::SetData(const ChangeArtifactItemModel& row) {
    model = row;
    const ArtifactModel& artifact = *model.artifact;
    nameText->SetText(EquipmentUtils::GetEquipmentName(artifact.artifactId));
    cardView->SetDataView(artifact.artifactId, artifact.level);
    ownedView->SetActive(model.isOwned);
    unownedView->SetActive(!model.isOwned);
    if (model.isOwned) {
        const int blessed = static_cast<int>(artifact.heroes.size());
        equippedText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_EQUIPPED_LIMIT"), blessed,
                                                 artifact.totalSlot));
        // At most one of the three controls shows. With 2 of 3 places taken, a hero not yet
        // blessed sees equip; with 3 of 3, change; and the hero's current artifact shows the
        // equipped mark whether full or not.
        const bool full = blessed >= artifact.totalSlot;
        alreadyEquip->SetActive(model.isCurrentlyEquipped);
        changeButton->GetNode()->SetActive(!model.isCurrentlyEquipped && full);
        equipButton->GetNode()->SetActive(!model.isCurrentlyEquipped && !full);
    } else {
        locationText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_ARTIFACT_ACQUIRED_FROM"),
                                                 ScreenTexts::Tr("STRING_RUINS_EXPLORER")));
    }
}

void ChangeArtifactScene::OnAwake() {
    closeButton->onClick = [this] { OnKeyBack(); };
    titleTemplate->SetActive(false);
    artifactTemplate->GetNode()->SetActive(false);
}

void ChangeArtifactScene::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<ChangeArtifactSceneData>(data);
    if (!open || !open->inventoryCharacterCard) throw std::invalid_argument("no hero to bless");
    // The card is looked up again by id, so the equipped check below uses the save's record and
    // not the opener's copy.
    inventoryCharacterCard =
        GameData::Save().inventory->characterCards.At(open->inventoryCharacterCard->genId);
    // The default answer, so leaving by the close button tells the caller that nothing changed.
    returnedData->Result = ReturnedData::NO;
    AddDataScrollView();
    ShowRows();
}

// Builds the rows from scratch, so it can be called again after a failed equip. It changes only
// the data; ShowRows must follow for the screen to show it.
void ChangeArtifactScene::AddDataScrollView() {
    rows.clear();
    const User& save = GameData::Save();
    if (!save.artifacts.Empty())
        rows.push_back({.isTitle = true, .text = ScreenTexts::Tr("STRING_OWNED_ARTIFACT")});
    for (auto it = save.artifacts.begin(); it != save.artifacts.end(); ++it) {
        if (!it->second) continue;
        // The hero's artifactId is compared with the record's own id, not with its kind, which is
        // what the record's artifactId holds.
        rows.push_back(
            {.artifact = it->second,
             .isOwned = true,
             .isCurrentlyEquipped = it->second->id == inventoryCharacterCard->artifactId});
    }
    rows.push_back({.isTitle = true, .text = ScreenTexts::Tr("STRING_NOT_OWNED_ARTIFACT")});
    for (const auto& row : GameData::Config().ArtifactConfig) {
        if (!row) continue;
        // Ownership is judged by kind: one saved record with the same artifactId keeps the config
        // row out of the second group.
        bool owned = false;
        for (auto it = save.artifacts.begin(); it != save.artifacts.end(); ++it)
            owned = owned || (it->second && it->second->artifactId == row->artifactId);
        if (owned) continue;
        // A record made just for display, with no save id. Its row is marked as not owned, so
        // SetData fills in the source text and leaves the equip and change controls alone.
        auto preview = Engine::MakeRef<ArtifactModel>();
        preview->artifactId = row->artifactId;
        rows.push_back({.artifact = preview, .isOwned = false});
    }
}

void ChangeArtifactScene::ShowRows() {
    // Everything is hidden first, since this list may need fewer views than the last; those left
    // over stay hidden for later use.
    for (auto& view : titleViews) view->SetActive(false);
    for (auto& view : artifactViews) view->GetNode()->SetActive(false);
    std::size_t titles = 0, artifacts = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isTitle) {
            if (titles == titleViews.size())
                titleViews.push_back(Engine::Instantiate(titleTemplate.Ptr(), list.Ptr()));
            auto& view = titleViews[titles++];
            view->SetName("[Title]");
            // The views come from two pools, so their order under the list is set here: moving
            // each one to the end in row order interleaves them as heading, artifact, heading,
            // artifact, whatever order they were created in.
            view->SetAsLastSibling();
            view->SetActive(true);
            if (auto label = view->FindDeep("titleText")->Get<Engine::Label>())
                label->SetText(rows[i].text);
            continue;
        }
        if (artifacts == artifactViews.size()) {
            auto node = Engine::Instantiate(artifactTemplate->NodePtr(), list.Ptr());
            auto view = node->Get<ChangeArtifactOwnedView>();
            // Wired once, when the view is created. The id arrives as an argument, so a reused
            // view needs no new handlers.
            view->equipAction = [this](std::string id) { (void)OnClickEquip(std::move(id)); };
            view->changeAction = [this](std::string id) { (void)OnClickChange(std::move(id)); };
            view->goAction = [this] { OnClickGo(); };
            artifactViews.push_back(view);
        }
        auto& view = artifactViews[artifacts++];
        view->GetNode()->SetName(Engine::FormatText("[Owned] {0}", static_cast<int>(i)));
        view->GetNode()->SetAsLastSibling();
        view->GetNode()->SetActive(true);
        view->SetData(rows[i]);
    }
}

Engine::Task<> ChangeArtifactScene::OnClickEquip(std::string artifactGenId) {
    LogInfo(Engine::LogChannel::General, "Equip Artifact {}", artifactGenId);
    CanvasEventsOff inputOff(this);
    auto artifact = GameData::Save().artifacts.At(artifactGenId);
    // The hero is added to a copy, so the saved list stays as it is if the server refuses. The
    // equip button is offered only below totalSlot, so the longer list still fits: 2 of 3 becomes
    // 3 of 3.
    auto heroes = artifact->heroes;
    heroes.push_back(inventoryCharacterCard->genId);
    const bool accepted = co_await ArtifactServerHandler::EquipArtifact(
        artifact, heroes, inventoryCharacterCard->genId);
    // Input comes back before either outcome, so the list can be tapped again after a refusal.
    inputOff.Release();
    if (!accepted) {
        // The error box has been shown and nothing changed: the list stays for another try.
        AddDataScrollView();
        ShowRows();
        co_return;
    }
    // The result is set before closing, so that the caller finds YES when the scene goes away.
    returnedData->Result = ReturnedData::YES;
    SceneManager::Instance().Close(SceneName());
}

Engine::Task<> ChangeArtifactScene::OnClickChange(std::string genId) {
    auto open = std::make_shared<SwapArtifactScene::SwapArtifactSceneData>();
    open->artifact = GameData::Save().artifacts.At(genId);
    open->inventoryCharacterCard = inventoryCharacterCard;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(SwapArtifactScene::kScene), open);
    // The swap screen's result becomes this scene's own, and no answer counts as NO. On YES both
    // screens are done and this one closes too; otherwise the list stays open as it was.
    returnedData->Result = answer ? answer->Result : ReturnedData::NO;
    if (returnedData->Result == ReturnedData::YES) SceneManager::Instance().Close(SceneName());
}

void ChangeArtifactScene::OnClickGo() {
    // The popup goes first, then the adventure opens; a locked adventure toasts and keeps it.
    FeatureNavigator::Instance().GoToFeature(
        "grandAdventures", [self = Self<ChangeArtifactScene>()] { self->OnKeyBack(); });
}

}  // namespace Artifact

}  // namespace Velkar
