// The end of a grand adventure battle: the level's map learns the fight's outcome.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

Engine::Task<> CompleteBattleGrand(std::shared_ptr<BattleCompletion> completion,
                                   std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterGrandCompletion();

}  // namespace Velkar
