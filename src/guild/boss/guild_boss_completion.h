// The end of a guild or twisted boss battle, and what the battle asks of the guild about its boss.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/task/task.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;
struct DungeonDamageRecord;

// The boss record a guild battle's damage goes to; `damage` keeps the best, `lastDamage` this one.
void RecordBossDamage(DungeonDamageRecord& record, std::int64_t damage);

Engine::Task<> CompleteBattleShadow(std::shared_ptr<BattleCompletion> completion,
                                    std::shared_ptr<BattleSocketHandler> server);

// Sets the guild boss battles' completion and their boss's hit points.
void RegisterGuildBossBattle();

}  // namespace Velkar
