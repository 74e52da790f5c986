/*
 * Shows one item's cell, name and description, and handles selling artifact fragments from there.
 * Show stores the id and the sell flag in statics before asking for the popup, and OnActive reads
 * them back instead of using its open-data. Rules bound from outside decide whether the tooltip
 * may open and whether a fragment can be sold.
 */
#include "widgets/popups/item_tooltip_scene.h"

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "widgets/common/widget_data.h"
#include "widgets/items/item_views.h"

namespace Velkar {

using ScreenTexts::Tr;

ItemTooltipScene::Rules ItemTooltipScene::rules;

void ItemTooltipScene::Show(std::string id, bool sellable) {
    // An unbound rule counts as no tutorial running.
    if (rules.isTutorialActive && rules.isTutorialActive()) return;
    itemId = std::move(id);
    isSellable = sellable;
    auto* manager = SceneManager::TryInstance();
    if (!manager) return;
    manager->StartRoutine(manager->Popup(std::string(kScene)));
}

std::string ItemTooltipScene::KeyId(const std::string& id) {
    // Owned hero cards are looked up first, then equipment; an id found in neither is used
    // unchanged.
    if (const InventoryCharacterCard* hero = WidgetData::OwnedHero(id)) return hero->characterId;
    if (const InventoryEquipmentCard* piece = WidgetData::OwnedEquipment(id))
        return piece->equipmentId;
    return id;
}

void ItemTooltipScene::OnAwake() {
    btnOk->onClick = Call(&ItemTooltipScene::OnKeyBack);
}

void ItemTooltipScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const std::string key = KeyId(itemId);
    nameText->SetText(Tr("TOOLTIP_NAME_" + key));
    descriptionText->SetText(Tr("TOOLTIP_DESC_" + key));
    // The cell gets the original id, not the key, so an owned card or piece is still passed as
    // itself.
    rewardItem->Init(itemId, 0);
    sellButton->GetNode()->SetActive(isSellable);
    sellButton->onClick = Call(&ItemTooltipScene::OnClickSell);
    PlayUiSound(UiClipId::UI_pop);
}

void ItemTooltipScene::OnClickSell() {
    // The sale closes this tooltip before it opens the sell popup, so the flow is not one of
    // the tooltip's routines (they stop when it hides).
    (void)Sell();
}

Engine::Task<> ItemTooltipScene::Sell() {
    // A local copy, because the static id changes as soon as another tooltip is requested.
    const std::string fragment = itemId;
    // Both rules must be bound and the artifact complete; otherwise the flow falls through to the
    // notice.
    if (rules.isArtifactMaxLevelByFragment && rules.isArtifactMaxLevelByFragment(fragment) &&
        rules.openSellPopup) {
        SceneManager::Instance().Close(kScene);
        co_await rules.openSellPopup(fragment);
        co_return;
    }
    // Fragments sell only once their artifact is complete.
    std::string artifactId;
    if (const ConfigAll* configs = WidgetData::Configs()) {
        for (const auto& [id, row] : configs->ArtifactConfigRef) {
            // Rows can be null, hence the check before the fragment is compared; the first match
            // names the artifact.
            if (row && row->fragmentId == fragment) {
                artifactId = row->artifactId;
                break;
            }
        }
    }
    // The bound rule supplies the name if there is one, else the tooltip's own name key is used.
    const std::string name =
        rules.equipmentName ? rules.equipmentName(artifactId) : Tr("TOOLTIP_NAME_" + artifactId);
    ToastMessageController::Show(
        ScreenTexts::TrFormat("STRING_NOTICE_SELL_ARTIFACT_FRAGMENTS", {name}));
}

}  // namespace Velkar
