#include "tests/support/flow_fixture.h"

#include "campaign/menu/overlay_menu.h"

namespace Velkar::Testing {

// Kept out of the header so that a change to the menu's controller rebuilds only the tests that
// use it.
bool FlowFixture::TabsSettled() {
    return ScreensUp() && OverlayMenu::TryInstance() && !OverlayMenu::Instance().IsSwitchToggle();
}

}  // namespace Velkar::Testing
