// The end of a tokens hunter battle, and another fight from its result.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

Engine::Task<> CompleteBattleTokensHunter(std::shared_ptr<BattleCompletion> completion,
                                          std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterTokensHunterCompletion();

}  // namespace Velkar
