// The end of an arena battle: the rating, tickets and history, and the next opponents.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

Engine::Task<> CompleteBattleArena(std::shared_ptr<BattleCompletion> completion,
                                   std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterArenaCompletion();

}  // namespace Velkar
