// Per-login services of the world map: a campaign stage's enemy team and battle scenery for the
// lobby, and the map-reward badge's question.
#pragma once

#include <string>
#include <unordered_map>

#include "core/registry/ingame_registry.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

// Answers the battle lobby about campaign stages; caches each stage's team for the login.
class WorldMapUtil : public SingletonIngameHandler<WorldMapUtil> {
public:
    // The stage's boss team; a stage without a row gives an empty list (not cached).
    CharacterInfoList GetEnemyTeamAtStage(int stage);
    // The battle scenery: 1 without a row; the row's own, or the area number when that is 0.
    int GetEnviromentId(int areaStage) const;

protected:
    void OnDispose() override { teams.clear(); }

private:
    std::unordered_map<int, CharacterInfoList> teams;
};

// Tells the badge tree whether a cleared stage's chest still waits on the map.
class CheckWorldMapRewardSingleton : public SingletonIngameHandler<CheckWorldMapRewardSingleton> {
public:
    bool CheckNewReward() const;
};

}  // namespace Velkar
