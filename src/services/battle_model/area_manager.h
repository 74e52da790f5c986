// The player's place in the campaign: the area stage fought next (area x 1000 + stage).
#pragma once

#include <functional>

#include "services/battle_model/character_info.h"

namespace Velkar {

class AreaManager {
public:
    static AreaManager& Instance();

    int NextAreaStage() const { return nextAreaStage; }
    // Leaves NextArea and NextStage as they were.
    void SetNextAreaStage(int value) { nextAreaStage = value; }
    int NextArea() const { return nextArea; }
    int NextStage() const { return nextStage; }

    // Takes the current area stage (the stage after the save's last cleared one) and splits it.
    void RefreshData();
    // Where the current area stage comes from; by default the save and the configuration.
    void SetCurrentAreaStageSource(std::function<int()> source) {
        this->source = std::move(source);
    }
    // The enemy team of the next stage's world-map row; empty when the row is missing.
    CharacterInfoList SpawnIdleEnemyCurrentStage() const;

private:
    int nextAreaStage = 0;
    int nextArea = 0;
    int nextStage = 0;
    std::function<int()> source;
};

}  // namespace Velkar
