// What the battle asks of the features that own its battle kinds. The battle knows no mode: each
// owner sets its part from its register.cpp, and an unset part answers nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/task/task.h"
#include "records/battle/battle_enums.h"

namespace Velkar {

class BattleCompletion;
class BattleSocketHandler;

struct BattleModeHooks {
    // The hooks the game set; they live for the whole run.
    static BattleModeHooks& Instance() {
        static BattleModeHooks hooks;
        return hooks;
    }

    // The end of a mode battle after its loop has stopped, from the server's end record to the
    // screen the player is led to (BattleCompletion::Run).
    using CompletionStep = std::function<Engine::Task<>(std::shared_ptr<BattleCompletion>,
                                                        std::shared_ptr<BattleSocketHandler>)>;
    std::map<BattleState, CompletionStep> completions;
    void SetCompletion(BattleState state, CompletionStep step) {
        completions[state] = std::move(step);
    }

    // A guild boss's hit points at a level: the damage of that level's row in the reward table
    // of the boss kind being fought; none when the table has no such row.
    std::function<std::optional<int>(int level)> guildBossMaxHp;
};

}  // namespace Velkar
