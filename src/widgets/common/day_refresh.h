// The day's refresh that a screen passes before it opens something that follows the server day
// (the store's prices, the daily quests, the fast rewards, the home and mode tabs). When the
// refresh is refused, the player reads the server's own text in a notice.
#pragma once

#include <string>

#include "engine/task/task.h"

namespace Velkar::DayRefresh {

// Runs the refresh when the server day has changed; yields the refusal as the server wrote it,
// empty when it passed or when the game has no clock (a test of one screen).
Engine::Task<std::string> Check();
// Shows a refusal in the notice box, untranslated, until the player closes it.
Engine::Task<> Tell(std::string refusal);
// Check, then Tell a refusal; true when the refresh passed.
Engine::Task<bool> Pass();

}  // namespace Velkar::DayRefresh
