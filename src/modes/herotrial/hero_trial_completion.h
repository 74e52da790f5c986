// The end of a hero trial battle: only continuing marks a won stage.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

Engine::Task<> CompleteBattleHeroTrial(std::shared_ptr<BattleCompletion> completion,
                                       std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterHeroTrialCompletion();

}  // namespace Velkar
