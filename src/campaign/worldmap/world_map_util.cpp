/*
 * Looks up campaign stages in the loaded configuration for their enemy team and scenery, and asks
 * the map rules about waiting rewards.
 */
#include "campaign/worldmap/world_map_util.h"

#include "campaign/worldmap/world_map_rules.h"
#include "core/state/game_data.h"
#include "records/campaign/campaign_config.h"
#include "records/core/config_all.h"

namespace Velkar {

CharacterInfoList WorldMapUtil::GetEnemyTeamAtStage(int stage) {
    // A cached team is returned without looking at the configuration again until OnDispose clears
    // the map.
    if (const auto found = teams.find(stage); found != teams.end()) return found->second;
    const auto* row = GameData::Config().WorldMapConfigRef.Find(stage);
    if (!row || !*row) return {};
    auto team = ParseStringToListCharacter((*row)->listFollowerIdBoss);
    teams[stage] = team;
    return team;
}

int WorldMapUtil::GetEnviromentId(int areaStage) const {
    const auto* row = GameData::Config().WorldMapConfigRef.Find(areaStage);
    if (!row || !*row) return 1;
    constexpr int kStageIdsPerArea = 1000;
    // With a row value of 0, stage 3012 gives 3012 / 1000 = 3.
    return (*row)->enviromentId != 0 ? (*row)->enviromentId : areaStage / kStageIdsPerArea;
}

bool CheckWorldMapRewardSingleton::CheckNewReward() const {
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    // Without a save or a configuration the answer is false.
    return save && config && WorldMapRules::CheckNewReward(*save, *config);
}

}  // namespace Velkar
