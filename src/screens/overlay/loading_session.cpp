#include "screens/overlay/loading_session.h"

#include "screens/overlay/overlay_message_box.h"

namespace Velkar {

LoadingSession::LoadingSession() {
    if (auto* box = OverlayMessageBox::TryInstance()) key = box->ShowLoadingReturnSession();
}

LoadingSession::~LoadingSession() {
    End();
}

void LoadingSession::End() {
    if (key.empty()) return;
    // A restart may have replaced the overlay; the new one never held this key.
    if (auto* box = OverlayMessageBox::TryInstance()) box->HideLoadingPopup(BlockKey(key));
    key.clear();
}

}  // namespace Velkar
