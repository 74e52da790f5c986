/*
 * Routes waking, typing and clearing through OnTextChanged, so the button's state follows the text
 * by one rule, while a per-frame comparison of focus finds the moment the field is entered.
 */
#include "widgets/filters/search_controller.h"

#include "engine/scene/node.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

void SearchController::OnAwake() {
    searchButton->onClick = Call(&SearchController::OnTapSearch);
    // The weak capture keeps the field's callback from owning this component.
    input->onValueChanged = [weak = std::weak_ptr(Self<SearchController>())](const std::string&) {
        if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->OnTextChanged();
    };
    OnTextChanged();
}

void SearchController::Update() {
    // Selecting the field taps; leaving it is silent.
    const bool focused = input->IsFocused();
    if (focused && !selected) SoundManager::PlayUi(UiClipId::UI_tap, this);
    selected = focused;
}

void SearchController::OnTextChanged() {
    searchButton->SetInteractable(!input->Text().empty());
}

void SearchController::OnTapSearch() {
    // The method is public, so it can be reached without the button's own guard.
    if (input->Text().empty()) return;
    if (OnSearch) OnSearch(input->Text());
}

void SearchController::ResetInput() {
    input->SetText({});
    // Called directly, so the button goes off whether or not SetText raises onValueChanged.
    OnTextChanged();
}

void SearchController::LimitInput(int limit) {
    input->SetMaxLength(limit);
}

}  // namespace Velkar
