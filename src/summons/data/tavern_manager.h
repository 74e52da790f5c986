// Loads the player's summon record after log-in and whenever the summon screen asks for it.
#pragma once

#include "engine/task/task.h"

namespace Velkar {

class TavernManager {
public:
    // Fetches the summon record and replaces the save's copy; a failed request keeps the old
    // one and shows nothing.
    static Engine::Task<> InitData();
    // Makes the server service's "tavern" loader this one.
    static void Bind();
};

}  // namespace Velkar
