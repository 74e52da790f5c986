// Configuration rows that give a hero kind its fixed data and its level and star limits.
#pragma once

#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// One hero kind.
struct FollowerCharacter {
    std::string followerId;
    RaceCharacterType race = RaceCharacterType::Machine;
    RarityCharacter rarity = RarityCharacter::Common;
    std::string baseRarity;
    std::string skillId;
    std::string passiveSkillId;
    float size = 0;
    float realSize = 0;
    bool flyCharacter = false;
    int maxHp = 0;
    float hpGrowth = 0;
    int attack = 0;
    float attackGrowth = 0;
    int defence = 0;
    float defenceGrowth = 0;
    float critical = 0;
    float criticalDamage = 0;
    float speedRun = 0;
    float distanceAttack = 0;
    float delayAttack = 0;
    float attackTime = 0;
    float attackDealDmgTime = 0;
    float skillTime = 0;
    float projectileSpeed = 0;
    TypeAttack attackType = TypeAttack::Slash;
    TypeAttack skillType = TypeAttack::Slash;
    Sex sex = Sex::Male;
    std::string rank;
    std::string flag;
    VELKAR_RECORD(FollowerCharacter, followerId, race, rarity, baseRarity, skillId, passiveSkillId,
                  size, realSize, flyCharacter, maxHp, hpGrowth, attack, attackGrowth, defence,
                  defenceGrowth, critical, criticalDamage, speedRun, distanceAttack, delayAttack,
                  attackTime, attackDealDmgTime, skillTime, projectileSpeed, attackType, skillType,
                  sex, rank, flag)
};

// What reaching one hero level costs.
struct LevelUpCost {
    int level = 0;
    ListItemFromConfig cost;
    VELKAR_RECORD(LevelUpCost, level, cost)
};

// The level cap and stat multiplier of one star count.
struct LevelLimit {
    int star = 0;
    int maxLevel = 0;
    float baseMultiplier = 1.0F;
    float additionalIncrease = 0;
    VELKAR_RECORD(LevelLimit, star, maxLevel, baseMultiplier, additionalIncrease)
};

// The star range of one rarity.
struct StarLimit {
    RarityCharacter rarity = RarityCharacter::Common;
    int minStar = 0;
    int maxStar = 0;
    VELKAR_RECORD(StarLimit, rarity, minStar, maxStar)
};

// Levels at which a stat grows by an extra factor: `data` is "from-to" or one level.
struct MultiStatLevelUpConfig {
    std::string type;
    std::string data;
    float applyAddition = 0;
    VELKAR_RECORD(MultiStatLevelUpConfig, type, data, applyAddition)
};

// Library points of one star reached by a hero kind.
struct RacePoint {
    int star = 0;
    int point = 0;
    VELKAR_RECORD(RacePoint, star, point)
};

// Display colour of a race name (six hexadecimal digits without "#").
struct RaceCharacterConfig {
    RaceCharacterType race = RaceCharacterType::Machine;
    std::string color;
    VELKAR_RECORD(RaceCharacterConfig, race, color)
};

// The price of one roster expansion.
struct RosterConstant {
    ListItemFromConfig price;
    ListItemFromConfig priceIncrease;
    int maxPrice = 0;
    int expandTime = 0;
    VELKAR_RECORD(RosterConstant, price, priceIncrease, maxPrice, expandTime)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<RosterConstant>)

}  // namespace Velkar
