/*
 * Fills the small help popups from their open-data and opens the general one from an info button.
 * A click writes the button's two keys into one shared record and passes it to the scene manager;
 * the popup copies the texts into its labels when it becomes active. The locked-feature popup also
 * turns a stage number into a readable line.
 */
#include "widgets/popups/info_scene.h"

#include <stdexcept>

#include "engine/log/log.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

using ScreenTexts::Tr;

std::function<std::string(int)> PopupInfoUnlock::unlockText;
std::shared_ptr<PopupInfoData> ButtonFeatureInfo::shared;

void InfoScene::OnAwake() {
    btnOk->onClick = Call(&InfoScene::OnKeyBack);
}

void InfoScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const auto info = std::dynamic_pointer_cast<PopupInfoData>(data);
    // The cast gives null both for missing data and for data of another type, so either one
    // throws.
    if (!info) throw std::invalid_argument("the help popup needs a PopupInfoData");
    txtTitle->SetText(Tr(info->title.empty() ? "STRING_INFO" : info->title));
    // The content is a text key in both branches; formatting is used only when there are values to
    // insert.
    contentText->SetText(info->paramaters.empty()
                             ? Tr(info->contentLocalizedKey)
                             : ScreenTexts::TrFormat(info->contentLocalizedKey, info->paramaters));
    PlayUiSound(UiClipId::UI_pop);
}

void QuestInfoScene::OnAwake() {
    btnOk->onClick = Call(&QuestInfoScene::OnKeyBack);
}

void QuestInfoScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    contentText->SetText(Tr("POPUP_QUEST_INFO_CONTENT"));
    PlayUiSound(UiClipId::UI_pop);
}

std::string QuestInfoScene::GetStringTryFormat(const std::string& origin,
                                               const std::vector<std::string>& paramsmaters) {
    return ScreenTexts::TryFormat(origin, paramsmaters);
}

void PopupInfoUnlock::OnAwake() {
    btnOk->onClick = Call(&PopupInfoUnlock::OnTapBtnClose);
}

std::string PopupInfoUnlock::GetUnlockText(int stage) {
    // A bound rule replaces the default wording below entirely.
    if (unlockText) return unlockText(stage);
    // The stage as the player reads it: area-stage.
    const std::string name = std::to_string(stage / 1000) + "-" + std::to_string(stage % 1000);
    return ScreenTexts::TrFormat("STRING_UNLOCK_AT_STAGE", {name});
}

void PopupInfoUnlock::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const auto info = std::dynamic_pointer_cast<PopupInfoUnlockData>(data);
    if (!info) throw std::invalid_argument("the locked-feature popup needs its data");
    txtTitle->SetText(info->Title);
    contentText->SetText(info->Content);
    requireText->SetText(GetUnlockText(info->Require));
}

void PopupInfoUnlock::OnTapBtnClose() {
    SceneManager::Instance().Close();
}

void ButtonFeatureInfo::OnAwake() {
    if (auto button = GetNode()->Get<Engine::Button>()) {
        // The button sits on this component's own node and stores the handler, so a weak reference
        // avoids an ownership cycle. A component that is destroyed but still referenced ignores
        // the click.
        button->onClick = [weak = std::weak_ptr(Self<ButtonFeatureInfo>())] {
            if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->OnClicked();
        };
    }
}

void ButtonFeatureInfo::OnClicked() {
    if (!shared) shared = std::make_shared<PopupInfoData>();
    // Both keys are rewritten on each click, because another info button may have used the record
    // last. The values list is left empty here, so the content is shown unformatted.
    shared->contentLocalizedKey = localizedKey;
    shared->title = localizedTitleKey;
    StartRoutine(SceneManager::Instance().Popup(std::string(InfoScene::kScene), shared));
    SoundManager::PlayUi(UiClipId::UI_tap, this);
}

}  // namespace Velkar
