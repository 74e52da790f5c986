// Configuration rows of the elder tree: the pool, its branches, skills, spirits and levels.
#pragma once

#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct ElderTreeConst {
    int maxDistanceLevelFaction = 0;
    int levelPoolToUnlockFaction = 0;
    int levelPoolToLevelUpFaction = 0;
    ListItemFromConfig feeResetBranchLevel;
    VELKAR_RECORD(ElderTreeConst, maxDistanceLevelFaction, levelPoolToUnlockFaction,
                  levelPoolToLevelUpFaction, feeResetBranchLevel)
};

// The pool (`type` "All") or one branch of the tree.
struct ElderTreeConfig {
    std::string id;
    std::string type;
    ListString skills;
    int unlockSkillStageRequire = 0;
    RaceCharacterType race = RaceCharacterType::Unknown;
    VELKAR_RECORD(ElderTreeConfig, id, type, skills, unlockSkillStageRequire, race)
};

// Entry k-1 of `unlockLevel` is the branch level at which skill level k unlocks.
struct ElderTreeSkill {
    std::string id;
    ListInt unlockLevel;
    VELKAR_RECORD(ElderTreeSkill, id, unlockLevel)
};

// What one spirit of a star gives.
struct ElderTreeSpiritConfig {
    int star = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(ElderTreeSpiritConfig, star, reward)
};

// Costs and bonuses of one level of the pool and the branches.
struct ElderTreeLevelConfig {
    int level = 0;
    ListItemFromConfig poolCost;
    ListItemFromConfig branchCost;
    int maxLevelFaction = 0;
    ListBonusStat bonusStat;
    ListBonusStat bonusStatOfBranch;
    ListBonusStat percentBonusStatOfBranch;
    VELKAR_RECORD(ElderTreeLevelConfig, level, poolCost, branchCost, maxLevelFaction, bonusStat,
                  bonusStatOfBranch, percentBonusStatOfBranch)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<ElderTreeConst>)

}  // namespace Velkar
