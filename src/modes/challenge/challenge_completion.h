// The end of a challenge battle, which shows the challenge's own result.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

Engine::Task<> CompleteBattleChallenge(std::shared_ptr<BattleCompletion> completion,
                                       std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterChallengeCompletion();

}  // namespace Velkar
