/*
 * Offers the supported languages as toggle rows and applies the chosen one on confirm. OnAwake
 * clones a row for each language, and OnActive matches the rows to the stored profile. A tap only
 * notes the choice through OnSelect; OnConfirm alone writes it, so closing drops it.
 */
#include "boot/locale/popup_language.h"

#include <algorithm>

#include "core/device/game_services.h"
#include "engine/scene/node.h"
#include "screens/manager/scene_manager.h"
#include "services/locale/localization_manager.h"

namespace Velkar {

// The index is the place in SupportedLanguages, not the language code; at() throws if it is out of
// range.
void PopupLanguageData::Init(PopupLanguageScene* scene, int index) {
    sceneRef = scene;
    languageIndex = index;
    ToggleData = GetNode()->Get<Engine::Toggle>();
    if (auto label = GetNode()->Find("label")) textData = label->Get<Engine::Label>();
    const SupportedLanguage& language = LocalizationManager::SupportedLanguages.at(index);
    if (textData) textData->SetTextKey(LocalizationManager::LanguageNameKey(language));
    // The weak pointer keeps the toggle's handler from holding its own row alive. Switching off is
    // ignored, so moving from one row to another reports only the new one.
    ToggleData->onValueChanged = [weak = std::weak_ptr(Self<PopupLanguageData>())](bool on) {
        const auto self = weak.lock();
        if (on && self && self->sceneRef) self->sceneRef->OnSelect(self->languageIndex);
    };
}

void PopupLanguageScene::OnAwake() {
    rowTemplate->GetNode()->SetActive(false);
    const auto parent = rowTemplate->GetNode()->ParentPtr();
    for (std::size_t i = 0; i < LocalizationManager::SupportedLanguages.size(); ++i) {
        auto node = Engine::Instantiate(rowTemplate->NodePtr(), parent);
        node->SetName("language" + std::to_string(LocalizationManager::SupportedLanguages[i].code));
        auto row = node->Get<PopupLanguageData>();
        row->Init(this, static_cast<int>(i));
        row->ToggleData->SetGroup(toggleGroup.Ptr());
        // Shown only after it has its text, handler and group.
        node->SetActive(true);
        listPopupLanguageDatas.push_back(row);
    }
    confirmButton->onClick = Call(&PopupLanguageScene::OnConfirm);
    closeButton->onClick = Call(&PopupLanguageScene::OnClose);
}

void PopupLanguageScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const int stored = GameServices::Profile().CurrentLanguage;
    const LocalizationManager* texts = LocalizationManager::TryInstance();
    for (const auto& row : listPopupLanguageDatas) {
        const int code = LocalizationManager::SupportedLanguages.at(row->languageIndex).code;
        // Set without notifying, or filling the rows would itself call OnSelect.
        row->ToggleData->SetIsOnWithoutNotify(code == stored);
        // Only languages the text table has texts for are offered: the others would read
        // wholly in English under another name.
        const bool hidden = std::ranges::find(hiddenLanguages, code) != hiddenLanguages.end();
        row->GetNode()->SetActive(!hidden && (!texts || texts->HasTexts(code)));
    }
    // Starts from the stored code even if its row is hidden, so confirming without a tap changes
    // nothing.
    currentSelectLanguage = stored;
    IsAsyncComplete = true;
}

void PopupLanguageScene::OnSelect(int languageIndex) {
    currentSelectLanguage = LocalizationManager::SupportedLanguages.at(languageIndex).code;
}

void PopupLanguageScene::OnConfirm() {
    auto& profile = GameServices::Profile();
    // An unchanged choice skips both the save and the rewriting of the texts.
    if (currentSelectLanguage != profile.CurrentLanguage) {
        profile.CurrentLanguage = currentSelectLanguage;
        GameServices::SaveData();
        if (auto* texts = LocalizationManager::TryInstance()) {
            texts->SetCurrentLanguage(currentSelectLanguage);
        }
    }
    OnKeyBack();
}

void PopupLanguageScene::OnClose() {
    OnKeyBack();
}

}  // namespace Velkar
