/*
 * Both functions end in ToastText, which looks the toast layer up on each call and keeps no
 * pointer.
 */
#include "campaign/worldmap/campaign_toast.h"

#include "battle_view/hud/hud_rules.h"
#include "screens/overlay/toast_message.h"

namespace Velkar {

void ToastKey(std::string_view key) {
    ToastText(TranslateText(key));
}

void ToastText(std::string text) {
    if (auto* toast = ToastMessageController::TryInstance())
        toast->PopupToastMessage(std::move(text));
}

}  // namespace Velkar
