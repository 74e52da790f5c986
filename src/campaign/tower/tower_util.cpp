/*
 * Looks up a floor's enemies in the tower table and keeps the parsed team, so a repeated request
 * skips both lookup and parsing until the service is disposed.
 */
#include "campaign/tower/tower_util.h"

#include "battle/modes/mode_battles.h"
#include "campaign/tower/tower_rules.h"
#include "core/state/game_data.h"
#include "engine/text/format.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"

namespace Velkar {

CharacterInfoList TowerUtil::GetEnemyTeamAtStage(TowerType towerType, int floor) {
    const std::string key = Engine::FormatText("{0}-{1}", TowerRules::TypeName(towerType), floor);
    if (const auto found = dictTeamEnemy.find(key); found != dictTeamEnemy.end())
        return found->second;
    // The table uses the lower-case key "human-3", unlike the cache key above.
    const auto* row =
        GameData::Config().TowerConfigRef.Find(TowerRules::FloorKey(TowerName(towerType), floor));
    if (!row || !*row) return {};
    auto team = ParseStringToListCharacter((*row)->enemy);
    dictTeamEnemy[key] = team;
    return team;
}

int TowerUtil::GetEnviroment(TowerType towerType) {
    switch (towerType) {
        case TowerType::All:
        case TowerType::Human:
        case TowerType::Beast:
        case TowerType::Machine:
            // The enum's own number is the answer, so renumbering these kinds would change their
            // scenery.
            return static_cast<int>(towerType);
        default:
            return 1;
    }
}

}  // namespace Velkar
