/*
 * Shows a message in one of three looks and records the player's answer. OnAwake lists each look's
 * parts and hooks up the buttons, so it has to run before OnActive, which switches on one look and
 * fills its texts. A button then writes YES or NO into the one `messageReturn` object that
 * GetReturnedData hands out, and calls OnKeyBack.
 */
#include "screens/popups/popup_message.h"

#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "screens/sound/sound_ids.h"

namespace Velkar {

void PopupMessage::OnAwake() {
    looks[0] = {objTemplate0.Ptr().get(), titleText0.Ptr().get(), messageText0.Ptr().get(),
                yesButton0.Ptr().get(), noButton0.Ptr().get()};
    looks[1] = {objTemplate1.Ptr().get(), titleText1.Ptr().get(), messageText1.Ptr().get(),
                yesButton1.Ptr().get(), noButton1.Ptr().get()};
    looks[2] = {objTemplate2.Ptr().get(), titleText2.Ptr().get(), messageText2.Ptr().get(),
                yesButton2.Ptr().get(), noButton2.Ptr().get()};
    for (const Look& look : looks) {
        look.yes->onClick = Call(&PopupMessage::OnYesButtonClicked);
        look.no->onClick = Call(&PopupMessage::OnNoButtonClicked);
    }
}

void PopupMessage::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = false;
    ReturnController::OnActive(data);
    const auto message = std::dynamic_pointer_cast<MessageData>(data);
    // Null data fails here too, because the cast of null gives null.
    if (!message) throw std::invalid_argument("the message popup needs a MessageData");
    // The look is used as an index below, so anything outside 0 to 2 throws first.
    if (message->template_ < 0 || message->template_ >= kTemplateCount)
        throw std::out_of_range("the message popup has no look " +
                                std::to_string(message->template_));
    templateIndex = message->template_;
    for (int i = 0; i < kTemplateCount; ++i) looks[i].root->SetActive(i == templateIndex);

    const Look& look = looks[templateIndex];
    if (message->MessageIsNotLocalization) {
        look.message->SetText(message->Message);
    } else {
        look.message->SetTextKey(message->Message);
    }
    look.yes->SetTextKey(message->Yes);
    look.title->SetTextKey(message->Title);
    if (message->No.empty()) {
        look.no->GetNode()->SetActive(false);
    } else {
        // Switched on again in case an earlier message without a no text hid it.
        look.no->GetNode()->SetActive(true);
        look.no->SetTextKey(message->No);
    }
    updateRects = {look.root->Get<Engine::RectTransform>()};
    IsAsyncComplete = true;
    // Clears an answer left from an earlier showing.
    messageReturn->Result = WAITING;
}

void PopupMessage::OnShown() {
    PlayUiSound(UiClipId::UI_notice_pop);
    // The box fits its new texts one frame later.
    StartRoutine(DelayUpdateRect());
}

void PopupMessage::OnYesButtonClicked() {
    // Set before OnKeyBack, so that the answer is in place for whatever that call sets off.
    messageReturn->Result = YES;
    OnKeyBack();
    PlayUiSound(UiClipId::UI_collect_btn);
}

void PopupMessage::OnNoButtonClicked() {
    messageReturn->Result = NO;
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    OnKeyBack();
}

}  // namespace Velkar
