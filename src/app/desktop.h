// The game in a desktop window: events in, frames out, in real time.
#pragma once

#include "app/options.h"

namespace Velkar {

// Runs the game until the window closes; the process's exit status. Problems the player can
// mend (no display, a broken settings file) end with a plain message on standard error.
int RunDesktop(const AppOptions& options);

}  // namespace Velkar
