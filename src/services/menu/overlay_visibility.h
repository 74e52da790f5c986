// The overlay menu's bars stay away while a screen fills the whole screen.
#pragma once

namespace Velkar {

void ShowOverlayMenu(bool shown);
// Whether the bars show now; false without a menu.
bool OverlayMenuShown();

}  // namespace Velkar
