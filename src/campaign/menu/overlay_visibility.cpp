#include "services/menu/overlay_visibility.h"

#include "campaign/menu/overlay_menu.h"
#include "engine/scene/node.h"

namespace Velkar {

void ShowOverlayMenu(bool shown) {
    if (auto* overlay = OverlayMenu::TryInstance()) overlay->GetNode()->SetActive(shown);
}

bool OverlayMenuShown() {
    const OverlayMenu* menu = OverlayMenu::TryInstance();
    return menu && menu->GetNode()->ActiveSelf();
}

}  // namespace Velkar
