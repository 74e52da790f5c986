// The end of a friendly battle.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

Engine::Task<> CompleteBattleFriend(std::shared_ptr<BattleCompletion> completion,
                                    std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterFriendCompletion();

}  // namespace Velkar
