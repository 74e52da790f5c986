// What a maze battle does to the slot it was fought on, and which actions the maze screen plays
// for it when the player returns there.
#pragma once

#include <vector>

namespace Velkar {

struct MazeSlotData;

enum class MazeActionType { Reward = 0, PickRelic = 1, Move = 2 };
enum class MazeSlotType { Normal = 0, Boss = 1, MiniBoss = 4, GuardianCampsite = 6 };
enum class MazeSlotStatus { None = 0, DefeatEnemy = 1, Completed = 2 };

// Updates the slot's status after the battle and answers the actions to queue, in order.
std::vector<MazeActionType> MazeActionsAfterBattle(MazeSlotData& slot, bool isPlayerWin);

}  // namespace Velkar
