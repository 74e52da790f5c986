/*
 * Turns a battle's outcome into the slot's new status and an ordered list of maze actions; a lost
 * battle changes nothing unless the slot is a mini boss.
 */
#include "battle/modes/maze_results.h"

#include "records/battle/battle_end_records.h"

namespace Velkar {

std::vector<MazeActionType> MazeActionsAfterBattle(MazeSlotData& slot, bool isPlayerWin) {
    std::vector<MazeActionType> actions;
    const auto type = static_cast<MazeSlotType>(slot.mazeType);
    if (isPlayerWin) {
        slot.status = static_cast<int>(MazeSlotStatus::DefeatEnemy);
        // Queued first, so relics are picked before any move leaves the slot.
        if (!slot.relics.empty()) actions.push_back(MazeActionType::PickRelic);
        if (type == MazeSlotType::Boss) {
            // Replaces the DefeatEnemy set above; a beaten boss with relics answers PickRelic,
            // then Move.
            slot.status = static_cast<int>(MazeSlotStatus::Completed);
            actions.push_back(MazeActionType::Move);
        } else if (type == MazeSlotType::GuardianCampsite && slot.campSiteHeroes) {
            actions.push_back(MazeActionType::Reward);
            actions.push_back(MazeActionType::Move);
        }
    }
    // A mini boss is passed whether it was beaten or not.
    if (type == MazeSlotType::MiniBoss) {
        slot.status = static_cast<int>(MazeSlotStatus::Completed);
        actions.push_back(MazeActionType::Move);
    }
    return actions;
}

}  // namespace Velkar
