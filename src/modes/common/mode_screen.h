// Small pieces the mode screens share: running a flow on its own, the current translation, the
// overlay menu's bars around a full-screen mode, and the notices every mode shows.
#pragma once

#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar {

// Hides the bars for the named screen.
void HideModeBarsFor(std::string_view scene);
// Shows the bars again once the named screen has left the stack (not when it is only covered)
// and no other screen that hid them is still open.
void ShowModeBarsWhenClosed(std::string_view scene);

// The notice box "s_popupMessage" with a translated title and message and one button; ends
// once the box is shown. With `messageIsText` the message is shown as it is (already translated
// and filled in).
Engine::Task<> ShowModeNotice(std::string title, std::string message, bool messageIsText = false);
// The arena's notice that the season is over.
Engine::Task<> ShowSeasonEnd();

}  // namespace Velkar
