// The end of a tower battle: the floor climbed, or the tower's reset, and the way to the next
// floor.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

Engine::Task<> CompleteBattleTower(std::shared_ptr<BattleCompletion> completion,
                                   std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterTowerCompletion();

}  // namespace Velkar
