// Loads the player's summon record after log-in and whenever the summon screen asks for it.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

// The summon-data loader the server service keeps for its summon data.
class ITavernDataHandler {
public:
    virtual ~ITavernDataHandler() = default;
    virtual Engine::Task<> InitData() = 0;
};

class TavernManager : public ITavernDataHandler {
public:
    // Fetches the summon record and replaces the save's copy; a failed request keeps the old
    // one and shows nothing.
    Engine::Task<> InitData() override;
    // Makes the server service's "tavern" loader this one: every load takes a new manager,
    // kept as the summon-data handler while it loads and after.
    static void Bind();
    // The summon-data handler of the last load, or null before the first.
    static std::shared_ptr<ITavernDataHandler> Handler();
};

}  // namespace Velkar
