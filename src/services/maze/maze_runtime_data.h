// The per-login queue of maze actions that a maze battle earns: the battle fills it when it ends,
// and the maze screen plays it back when it is on top again.
#pragma once

#include <string>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/json/record.h"
#include "engine/values/ordered_map.h"

namespace Velkar {

struct MazeSlotData;

class ArcaneMazeRuntimeData : public SingletonIngameHandler<ArcaneMazeRuntimeData> {
public:
    enum class ActionType { Reward = 0, PickRelic = 1, Move = 2, CompleteMap3 = 3 };

    // One queued action. `slot` is the very slot of the run copy, so that what changes while
    // the action waits is seen when it plays.
    struct ActionData {
        std::string genID;
        ActionType actionType = ActionType::Reward;
        Engine::Ref<MazeSlotData> slot;

        static ActionData CreateRewardAction(Engine::Ref<MazeSlotData> slot);
        static ActionData CreatePickRelicAction(Engine::Ref<MazeSlotData> slot);
        static ActionData CreateMoveAction(Engine::Ref<MazeSlotData> slot);
        static ActionData CreateCompleteMap3();
    };

    void AddActionAtHome(ActionData action);
    // An unknown id is ignored.
    void RemoveActionAtHome(const std::string& actionGenId);
    // A copy in queue order: later changes of the queue do not reach it.
    std::vector<ActionData> CurrentActions() const;

protected:
    void OnDispose() override { actionTemp.Clear(); }

private:
    Engine::OrderedMap<std::string, ActionData> actionTemp;
};

}  // namespace Velkar
