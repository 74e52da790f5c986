// Configuration rows of the wall-of-honour ladders.
#pragma once

#include "records/core/items.h"

namespace Velkar {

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
