// Configuration rows of the battle model: team buffs and battle speeds.
#pragma once

#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// A bonus for a team whose races match a condition.
struct TeamBuff {
    std::string id;
    int totalHeroes = 0;
    TeamBuffCondition condition = TeamBuffCondition::SameRace;
    ListBonusStat2 stat;
    VELKAR_RECORD(TeamBuff, id, totalHeroes, condition, stat)
};

// Battle speeds of the idle battle and of mode battles.
struct BattleConst {
    float normalSpeed = 1.0F;
    float normalBattleSpeed = 1.5F;
    float doubleBattleSpeed = 2.0F;
    VELKAR_RECORD(BattleConst, normalSpeed, normalBattleSpeed, doubleBattleSpeed)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<BattleConst>)

}  // namespace Velkar
