// Configuration rows of the guild bosses.
#pragma once

#include "records/core/record_types.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// A guild boss.
struct DungeonBossConfig {
    std::string bossId;
    RaceCharacterType race = RaceCharacterType::Machine;
    std::string skillId;
    std::string passiveSkillId;
    float size = 0;
    int maxHp = 0;
    float hpGrowth = 0;
    int attack = 0;
    float attackGrowth = 0;
    float defenseGrowth = 0;
    float critical = 0;
    float criticalDamage = 0;
    float speedRun = 0;
    float distanceAttack = 0;
    float delayAttack = 0;
    float attackTime = 0;
    float attackDealDmgTime = 0;
    float skillTime = 0;
    float projectileSpeed = 0;
    int star = 0;
    int defence = 0;
    TypeAttack attackType = TypeAttack::Slash;
    TypeAttack skillType = TypeAttack::Slash;
    Sex sex = Sex::Male;
    VELKAR_RECORD(DungeonBossConfig, bossId, race, skillId, passiveSkillId, size, maxHp, hpGrowth,
                  attack, attackGrowth, defenseGrowth, critical, criticalDamage, speedRun,
                  distanceAttack, delayAttack, attackTime, attackDealDmgTime, skillTime,
                  projectileSpeed, star, defence, attackType, skillType, sex)
};

struct DungeonConstant {
    float atkConstant = 0;
    float defConstant = 0;
    VELKAR_RECORD(DungeonConstant, atkConstant, defConstant)
};

// One boss level: its damage threshold and ladder rewards.
struct DungeonRewardConfig {
    int bossLevel = 0;
    int heal = 0;
    int dmg = 0;
    std::string rewardDungeon;
    VELKAR_RECORD(DungeonRewardConfig, bossLevel, heal, dmg, rewardDungeon)
};

// A chest milestone of the boss damage track.
struct GuildBossChestConfig {
    int bossLevel = 0;
    std::string chestId;
    VELKAR_RECORD(GuildBossChestConfig, bossLevel, chestId)
};

// A dated boss of the older dungeon; not part of the configuration.
struct DungeonDateConfig {
    int date = 0;
    std::string boss;
    VELKAR_RECORD(DungeonDateConfig, date, boss)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<DungeonConstant>)

}  // namespace Velkar
