// The end of a prize hunt battle: the stake moved, and back to the room of the battle.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

Engine::Task<> CompleteBattlePrizeHunt(std::shared_ptr<BattleCompletion> completion,
                                       std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterPrizeHuntCompletion();

}  // namespace Velkar
