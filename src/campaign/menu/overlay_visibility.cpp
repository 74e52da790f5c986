/*
 * Lets code that knows just the services interface show, hide and query the overlay menu; with no
 * menu instance, showing does nothing and the query answers false.
 */
#include "services/menu/overlay_visibility.h"
#include "services/menu/overlay_menu_service.h"

#include "campaign/menu/overlay_menu.h"
#include "engine/scene/node.h"

namespace Velkar {

void ShowOverlayMenu(bool shown) {
    if (auto* overlay = OverlayMenu::TryInstance()) overlay->GetNode()->SetActive(shown);
}

IOverlayMenu* IOverlayMenu::TryInstance() {
    return OverlayMenu::TryInstance();
}

bool OverlayMenuShown() {
    const OverlayMenu* menu = OverlayMenu::TryInstance();
    return menu && menu->GetNode()->ActiveSelf();
}

}  // namespace Velkar
