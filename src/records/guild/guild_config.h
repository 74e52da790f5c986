// Configuration rows of guilds: constants, levels, emblems, regions, donations, morale, stores,
// skills and glorious missions.
#pragma once

#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct GuildConstant {
    int avatar = 16;
    ListItemFromConfig createGuildFee;
    int viewGuildListAmount = 6;
    int viewGuildInfoAmount = 5;
    ListItemFromConfig changeNameFee;
    int minLevel = 0;
    int limitJoinRequest = 100;
    int minRequireLevel = 10;
    int maxRequireLevel = 100;
    std::int64_t requestDonateCDInSeconds = 43200;
    int guildListAmount = 10;
    int minNameLength = 6;
    int maxNameLength = 20;
    std::int64_t requestJoinGuildCDInSeconds = 3600;
    int openGuildTeamBossPoint = 9000;
    ItemFromConfig resetTwistedTicketCost;
    VELKAR_RECORD(GuildConstant, avatar, createGuildFee, viewGuildListAmount, viewGuildInfoAmount,
                  changeNameFee, minLevel, limitJoinRequest, minRequireLevel, maxRequireLevel,
                  requestDonateCDInSeconds, guildListAmount, minNameLength, maxNameLength,
                  requestJoinGuildCDInSeconds, openGuildTeamBossPoint, resetTwistedTicketCost)
};

struct GuildLevel {
    int level = 0;
    int requireExp = 0;
    int maxMember = 0;
    int maxLevelSkills = 0;
    VELKAR_RECORD(GuildLevel, level, requireExp, maxMember, maxLevelSkills)
};

// A guild emblem and the guild level that offers it.
struct GuildAvatar {
    int id = 0;
    int levelUnlock = 0;
    VELKAR_RECORD(GuildAvatar, id, levelUnlock)
};

// A region a guild may declare; the name also names its flag.
struct GuildRegion {
    std::string name;
    VELKAR_RECORD(GuildRegion, name)
};

// Shard donations of one hero base rarity.
struct GuildDonate {
    std::string typeShard;
    int maxNumber = 0;
    ListItemFromConfig activityReward;
    ListItemFromConfig reward;
    VELKAR_RECORD(GuildDonate, typeShard, maxNumber, activityReward, reward)
};

// A morale boost; an empty cost id means free.
struct GuildMoraleConfig {
    std::string id;
    ItemFromConfig cost;
    ListItemFromConfig reward;
    int maxNumber = 0;
    VELKAR_RECORD(GuildMoraleConfig, id, cost, reward, maxNumber)
};

struct GuildStoreConfig {
    int id = 0;
    std::string item;
    std::string price;
    VELKAR_RECORD(GuildStoreConfig, id, item, price)
};

struct GuildStoreDetail {
    std::string id;
    int setId = 0;
    std::string reward;
    int buyLimit = 0;
    VELKAR_RECORD(GuildStoreDetail, id, setId, reward, buyLimit)
};

struct GuildStoreReward {
    std::string id;
    std::string randomName;
    std::string detail;
    std::string price;
    VELKAR_RECORD(GuildStoreReward, id, randomName, detail, price)
};

// A guild skill; entry i of `unlockCondition` and `cost` serves the step from level i.
struct GuildSkillConfig {
    std::string id;
    std::string icon;
    std::string descriptionKey;
    int sliderLength = 10;
    ListString2 unlockCondition;
    int maxLevel = 0;
    ListItem2 cost;
    ListItemFromConfig bonusCostTenLevel;
    ListBonusStat statPerLevel;
    ListString skills;
    RangeType range = RangeType::Close;
    VELKAR_RECORD(GuildSkillConfig, id, icon, descriptionKey, sliderLength, unlockCondition,
                  maxLevel, cost, bonusCostTenLevel, statPerLevel, skills, range)
};

// A glorious mission of one day.
struct GuildGloriousMissionConfig {
    std::string id;
    int day = 0;
    std::string questType;
    ListString require;
    int requireNumber = 0;
    ListItemFromConfig reward;
    int gloriousPointReward = 0;
    VELKAR_RECORD(GuildGloriousMissionConfig, id, day, questType, require, requireNumber, reward,
                  gloriousPointReward)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<GuildConstant>)

}  // namespace Velkar
