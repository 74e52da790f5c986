// The end of a campaign stage battle: the stage advances, a new area opens with its cinematic,
// and the result leads to the next stage's lobby or back to the idle battle.
#pragma once

#include <memory>

#include "engine/task/task.h"
#include "records/core/items.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

// The stage's boss reward of the world map ("id-amount;..."), equal ids added.
DicItem StageBossReward(int areaStage);

Engine::Task<> CompleteBattleBoss(std::shared_ptr<BattleCompletion> completion,
                                  std::shared_ptr<BattleSocketHandler> server);

// Sets the battle's completion step; the feature's register.cpp calls it.
void RegisterStageCompletion();

}  // namespace Velkar
