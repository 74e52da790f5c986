/*
 * Wires the popup's two buttons to their outside links by key and marks its activation complete at
 * once.
 */
#include "boot/settings/popup_community.h"

namespace Velkar {

void PopupCommunity::OnAwake() {
    facebookButton->onClick = [] { OpenHyperLink("facebook"); };
    discordButton->onClick = [] { OpenHyperLink("discord"); };
}

void PopupCommunity::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
}

}  // namespace Velkar
