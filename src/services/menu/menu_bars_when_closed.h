// Puts the menu bars back once a screen that hid them has gone.
#pragma once

#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar {

// Shows the bars again once the named screen has left the stack (not when it is only covered).
void ShowMenuBarsWhenClosed(std::string_view scene);

}  // namespace Velkar
