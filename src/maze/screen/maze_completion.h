// The end of an arcane maze battle: the run's heroes carry their health on.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

Engine::Task<> CompleteBattleArcaneMaze(std::shared_ptr<BattleCompletion> completion,
                                        std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterMazeCompletion();

}  // namespace Velkar
