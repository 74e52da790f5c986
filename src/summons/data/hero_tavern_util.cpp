/*
 * Applies the summon rules to the current save and answers no while none is loaded.
 */
#include "summons/data/hero_tavern_util.h"

#include "core/state/game_data.h"
#include "summons/rules/summon_rules.h"

namespace Velkar {

bool HeroTavernUtil::IsUnlockPoweredSummon() const {
    const User* save = GameData::TrySave();
    return save != nullptr && SummonRules::IsUnlockPoweredSummon(*save);
}

}  // namespace Velkar
