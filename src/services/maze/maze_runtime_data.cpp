/*
 * Builds maze actions and holds them in a map keyed by a generated id until they are removed or
 * the map is cleared. The Create functions go through Make, AddActionAtHome files the result, and
 * CurrentActions gives copies whose genID is what RemoveActionAtHome takes.
 */
#include "services/maze/maze_runtime_data.h"

#include "records/maze/maze_wire.h"
#include "screens/manager/scene_manager_supporter.h"

namespace Velkar {

namespace {

ArcaneMazeRuntimeData::ActionData Make(ArcaneMazeRuntimeData::ActionType type,
                                       Engine::Ref<MazeSlotData> slot) {
    ArcaneMazeRuntimeData::ActionData action;
    action.genID = NewGuid();
    action.actionType = type;
    action.slot = std::move(slot);
    return action;
}

}  // namespace

ArcaneMazeRuntimeData::ActionData ArcaneMazeRuntimeData::ActionData::CreateRewardAction(
    Engine::Ref<MazeSlotData> slot) {
    return Make(ActionType::Reward, std::move(slot));
}

ArcaneMazeRuntimeData::ActionData ArcaneMazeRuntimeData::ActionData::CreatePickRelicAction(
    Engine::Ref<MazeSlotData> slot) {
    return Make(ActionType::PickRelic, std::move(slot));
}

ArcaneMazeRuntimeData::ActionData ArcaneMazeRuntimeData::ActionData::CreateMoveAction(
    Engine::Ref<MazeSlotData> slot) {
    return Make(ActionType::Move, std::move(slot));
}

// This kind carries no slot, so code that plays actions must look at the type before it uses the
// slot.
ArcaneMazeRuntimeData::ActionData ArcaneMazeRuntimeData::ActionData::CreateCompleteMap3() {
    return Make(ActionType::CompleteMap3, nullptr);
}

void ArcaneMazeRuntimeData::AddActionAtHome(ActionData action) {
    // Copied first, because the action is moved from in the next call and its own genID could be
    // gone before it is read as the key.
    const std::string id = action.genID;
    actionTemp.Set(id, std::move(action));
}

void ArcaneMazeRuntimeData::RemoveActionAtHome(const std::string& actionGenId) {
    actionTemp.Erase(actionGenId);
}

std::vector<ArcaneMazeRuntimeData::ActionData> ArcaneMazeRuntimeData::CurrentActions() const {
    std::vector<ActionData> list;
    list.reserve(actionTemp.Size());
    for (const auto& entry : actionTemp) list.push_back(entry.second);
    return list;
}

}  // namespace Velkar
