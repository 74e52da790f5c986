// Save sections of the guild: membership, boss state, skills, morale and the older dungeon.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// A guild notice kept while the player was away; `type` is a GuildNotificationType name.
struct GuildNotification {
    std::string type;
    std::string guildId;
    std::string userId;
    std::int64_t time = 0;
    OrderedMap<std::string, std::string> paramaters;
    bool isSelf = false;
    VELKAR_RECORD(GuildNotification, type, guildId, userId, time, paramaters, isSelf)
};

struct GuildSkillResponse {
    std::string id;
    int level = 0;
    VELKAR_RECORD(GuildSkillResponse, id, level)
};

// The player's standing against one guild boss.
struct DungeonDamageRecord {
    std::string bossId;
    std::int64_t damage = 0;
    int levelReward = 0;
    std::vector<std::string> formations;
    std::int64_t lastDamage = 0;
    int lastLevelReward = 0;
    VELKAR_RECORD(DungeonDamageRecord, bossId, damage, levelReward, formations, lastDamage,
                  lastLevelReward)
};

// The player's guild record; `guildId` is empty outside a guild.
struct GuildData {
    std::string guildId;
    std::int64_t leaveCooldown = 0;
    std::vector<Ref<GuildNotification>> notifications;
    int soloBossTicket = 0;
    std::int64_t resetSoloBossTime = 0;
    Ref<DungeonDamageRecord> soloBoss;
    int teamBossTicket = 0;
    Ref<DungeonDamageRecord> teamBoss;
    std::int64_t endTeamBossTime = 0;
    int twistedBossTicket = 0;
    std::int64_t nextTwistedBossResetTime = 0;
    std::vector<Ref<DungeonDamageRecord>> twistedBosses;
    std::string currentTwistedBoss;
    std::vector<Ref<GuildSkillResponse>> guildSkills;
    VELKAR_RECORD(GuildData, guildId, leaveCooldown, notifications, soloBossTicket,
                  resetSoloBossTime, soloBoss, teamBossTicket, teamBoss, endTeamBossTime,
                  twistedBossTicket, nextTwistedBossResetTime, twistedBosses, currentTwistedBoss,
                  guildSkills)
};

// The server form of a boss formation.
struct DungeonFormation {
    std::string bossId;
    std::vector<std::string> formations;
    VELKAR_RECORD(DungeonFormation, bossId, formations)
};

// Damage records by boss id. The server sends a list of DungeonDamageRecord.
struct DicDungeonDamageRecord : OrderedMap<std::string, Ref<DungeonDamageRecord>> {
    using OrderedMap<std::string, Ref<DungeonDamageRecord>>::OrderedMap;
};

// Hero ids by boss id. The server sends a list of DungeonFormation.
struct DicDungeonFormation : OrderedMap<std::string, std::vector<std::string>> {
    using OrderedMap<std::string, std::vector<std::string>>::OrderedMap;
};

// The single-player dungeon of older builds.
struct DungeonData {
    std::int64_t timeNextReset = 0;
    int currentTicket = 0;
    DicDungeonDamageRecord damageRecords;
    DicDungeonFormation formations;
    VELKAR_RECORD(DungeonData, timeNextReset, currentTicket, damageRecords, formations)
};

struct MoraleUnit {
    std::string id;
    int number = 0;
    VELKAR_RECORD(MoraleUnit, id, number)
};

// Morale boosts bought in the current period.
struct MoraleData {
    std::int64_t endTime = 0;
    std::vector<Ref<MoraleUnit>> morales;
    VELKAR_RECORD(MoraleData, endTime, morales)
};

VELKAR_CUSTOM_JSON(DicDungeonDamageRecord)
VELKAR_CUSTOM_JSON(DicDungeonFormation)

}  // namespace Velkar
