/*
 * Runs the dialog that picks a box count. OnActive fills texts and slider from the message data,
 * the buttons and the slider keep the count label in step, and Yes or No writes the answer before
 * closing.
 */
#include "summons/breed/popup_open_box.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/values/number.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "summons/breed/breed_storage_boxes.h"
#include "summons/breed/breed_storage_scene.h"

namespace Velkar {

using ScreenTexts::Tr;

void PopupOpenBox::OnAwake() {
    btnYes->onClick = Call(&PopupOpenBox::OnYesButtonClicked);
    btnNo->onClick = Call(&PopupOpenBox::OnNoButtonClicked);
    slider->onValueChanged = [this](float value) { OnSliderValueChanged(value); };
    btnAdd->onClick = Call(&PopupOpenBox::OnButtonAdd);
    btnMinus->onClick = Call(&PopupOpenBox::OnButtonMinus);
    slider->wholeNumbers = true;
}

void PopupOpenBox::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    // Data of another type leaves the texts and the slider untouched.
    if (const auto message = std::dynamic_pointer_cast<MessageData>(data)) SetData(*message);
    returnedData->Result = ReturnedData::WAITING;
    IsAsyncComplete = true;
}

void PopupOpenBox::OnShown() {
    ReturnController::OnShown();
    StartRoutine(DelayUpdateRect());
}

void PopupOpenBox::SetData(const MessageData& data) {
    txtMessage->SetText(data.PureMessage ? data.Message : Tr(data.Message));
    btnYes->SetText(Tr(data.Yes));
    txtHeading->SetText(Tr(data.Title));
    btnNo->GetNode()->SetActive(!data.No.empty());
    // The slider is filled only past this point, so a caller that wants a count must supply a No
    // text.
    if (data.No.empty()) return;
    btnNo->SetText(Tr(data.No));
    InitSlider(data.egg);
}

// Starts at the full stack: 5 boxes give a range of 0 to 5 and the label "5/5". A null stack gives
// "0/0", where plus and minus change nothing.
void PopupOpenBox::InitSlider(const Engine::Ref<ItemBox>& stack) {
    const int boxes = stack ? stack->numberBox : 0;
    slider->minValue = 0;
    slider->maxValue = static_cast<float>(boxes);
    slider->SetValueWithoutNotify(static_cast<float>(boxes));
    txtCount->SetText(Engine::FormatText("{0}/{1}", boxes, boxes));
    boxView->InitEggBox(stack);
}

int PopupOpenBox::Count() const {
    return static_cast<int>(std::floor(slider->Value()));
}

void PopupOpenBox::OnYesButtonClicked() {
    // Result carries the count itself here, not a yes code, and must be set before OnKeyBack
    // closes the popup.
    returnedData->Result = Count();
    OnKeyBack();
}

void PopupOpenBox::OnNoButtonClicked() {
    returnedData->Result = ReturnedData::NO;
    OnKeyBack();
}

// Stops at the minimum: 5 becomes 4, while 0 stays 0. The value is set without notification, so
// the label is refreshed by hand.
void PopupOpenBox::OnButtonMinus() {
    if (slider->Value() > slider->minValue) slider->SetValueWithoutNotify(slider->Value() - 1);
    OnSliderValueChanged(slider->Value());
}

// Mirrors the minus button and stops at the size of the stack.
void PopupOpenBox::OnButtonAdd() {
    if (slider->Value() < slider->maxValue) slider->SetValueWithoutNotify(slider->Value() + 1);
    OnSliderValueChanged(slider->Value());
}

void PopupOpenBox::OnSliderValueChanged(float value) {
    txtCount->SetText(Engine::FormatText("{0}/{1}", static_cast<int>(std::floor(value)),
                                         static_cast<int>(slider->maxValue)));
}

}  // namespace Velkar
