// The overlay menu's bars stay away while a hero screen fills the whole screen.
#pragma once

namespace Velkar {

void ShowOverlayMenu(bool shown);

}  // namespace Velkar
