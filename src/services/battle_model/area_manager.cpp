/*
 * Works out the campaign stage to fight next and builds the idle enemy team from its world-map
 * row. RefreshData stores the stage, and the spawn reads that stored value, so the stage has to be
 * refreshed or set first.
 */
#include "services/battle_model/area_manager.h"

#include "core/progress/progress_utils.h"
#include "engine/log/log.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"

namespace Velkar {

AreaManager& AreaManager::Instance() {
    static AreaManager instance;
    return instance;
}

void AreaManager::RefreshData() {
    // A source that has been set replaces the save and the configuration entirely.
    if (source) {
        nextAreaStage = source();
    } else {
        const User* save = BattleData::TrySave();
        // Without a save or its lb, -1 stands in for the last cleared stage.
        const int cleared = save && save->lb ? save->lb->currentAreaStage : -1;
        nextAreaStage = Utilities::GetNextAreaStage(cleared);
    }
    // A stage of 3012 means area 3, stage 12.
    Utilities::SplitAreaStage(nextAreaStage, nextArea, nextStage);
}

CharacterInfoList AreaManager::SpawnIdleEnemyCurrentStage() const {
    const ConfigAll* config = BattleData::TryConfig();
    const auto row =
        config ? FindRow(config->WorldMapConfigRef, nextAreaStage) : Engine::Ref<WorldMapConfig>();
    // A missing configuration ends here as well, as an empty row.
    if (!row) {
        // A gap in the world map: the idle battle shows no enemies rather than failing.
        Engine::LogWarning(Engine::LogChannel::Battle, "no world-map row for stage {}",
                           nextAreaStage);
        return {};
    }
    return ParseStringToListCharacter(row->listFollowerId);
}

}  // namespace Velkar
