// The ladders of the wall of honour, their leader-board keys and their milestone rows.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// The ladders of the wall of honour; a member's name is its key on the wire and in the save.
enum class ProgressionType {
    humanProgression = 0,
    beastProgression = 1,
    machineProgression = 2,
    stageProgression = 3,
    worldTowerProgression = 4,
};
VELKAR_ENUM(ProgressionType, humanProgression, beastProgression, machineProgression,
            stageProgression, worldTowerProgression)

// The keys of the leader boards; the wall's top players are keyed by these names.
enum class LeaderBoardIndex {
    pvpElo = 0,
    combatPower = 1,
    currentAreaStage = 2,
    humanScore = 3,
    beastScore = 4,
    machineScore = 5,
    worldTowerScore = 6,
};
VELKAR_ENUM(LeaderBoardIndex, pvpElo, combatPower, currentAreaStage, humanScore, beastScore,
            machineScore, worldTowerScore)

// A milestone of the campaign ladder; `stage` is area x 1000 + stage.
struct StageProgression {
    int stage = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(StageProgression, stage, reward)
};

// Milestones of the tower ladders by floors reached.
struct WorldTowerProgression {
    int score = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(WorldTowerProgression, score, reward)
};

struct HumanProgression {
    int score = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(HumanProgression, score, reward)
};

struct BeastProgression {
    int score = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(BeastProgression, score, reward)
};

struct MachineProgression {
    int score = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(MachineProgression, score, reward)
};

}  // namespace Velkar
