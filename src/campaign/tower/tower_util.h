// The per-login service the battle lobby asks for a tower floor's enemies and scenery.
#pragma once

#include <string>
#include <unordered_map>

#include "core/registry/ingame_registry.h"
#include "records/battle/battle_enums.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

class TowerUtil : public SingletonIngameHandler<TowerUtil> {
public:
    // The floor's team, cached by "Human-3"; a floor without a row gives an empty list (not
    // cached).
    CharacterInfoList GetEnemyTeamAtStage(TowerType towerType, int floor);
    // The four towers with scenery of their own answer their own value; any other kind 1.
    static int GetEnviroment(TowerType towerType);

protected:
    void OnDispose() override { dictTeamEnemy.clear(); }

private:
    std::unordered_map<std::string, CharacterInfoList> dictTeamEnemy;
};

}  // namespace Velkar
