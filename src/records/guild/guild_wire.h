// Answers of the guild boss endpoints and the pushed guild notices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/net/base_response.h"

namespace Velkar {

// One member's fight against a guild boss. The report maps have the form of an arena report's:
// a hero key to its report values.
struct GuildBossLogResponseDto {
    std::int64_t userId = 0;
    std::string avatarId;
    std::string frameId;
    std::string name;
    std::int64_t playedAt = 0;
    OrderedMap<std::string, std::vector<std::int64_t>> playerReports;
    OrderedMap<std::string, std::vector<std::int64_t>> enemyReports;
    OrderedMap<std::string, std::vector<std::string>> playerEquipments;
    OrderedMap<std::string, std::vector<std::string>> enemyEquipments;
    std::int64_t damage = 0;
    VELKAR_RECORD(GuildBossLogResponseDto, userId, avatarId, frameId, name, playedAt, playerReports,
                  enemyReports, playerEquipments, enemyEquipments, damage)
};

struct GuildBossLogsRespone : BaseResponse {
    std::vector<Ref<GuildBossLogResponseDto>> logs;
    VELKAR_RECORD_DERIVED(GuildBossLogsRespone, BaseResponse, logs)
};

// `status` is "SUCCESS" when the team boss opened, else the reason, shown as it comes.
struct OpenGuildTeamBossResponeRespone : BaseResponse {
    std::string status;
    std::int64_t endTime = 0;
    VELKAR_RECORD_DERIVED(OpenGuildTeamBossResponeRespone, BaseResponse, status, endTime)
};

// The used-ticket count after the reset.
struct ResetTwistedTicketResponse : BaseResponse {
    int twistedBossTicket = 0;
    VELKAR_RECORD_DERIVED(ResetTwistedTicketResponse, BaseResponse, twistedBossTicket)
};

// One pushed guild notice; `type` is a GuildNotificationType name.
// The wire model's dungeon fight requests; guild boss fights start and end over the battle
// socket, so nothing sends them.
struct EndDungeonBattleRequest {
    std::string battleId;
    int levelReward = 0;
    std::int64_t damageDeal = 0;
    std::string bossId;
    VELKAR_RECORD(EndDungeonBattleRequest, battleId, levelReward, damageDeal, bossId)
};

struct BeginDungeonBattleRequest {
    std::string bossId;
    std::vector<std::string> lstHeroId;
    VELKAR_RECORD(BeginDungeonBattleRequest, bossId, lstHeroId)
};

struct BeginDungeonBattleResponse : BaseResponse {
    std::string battleId;
    std::int64_t timeNextReset = 0;
    int currentTicket = 0;
    bool isResetDungeon = false;
    VELKAR_RECORD_DERIVED(BeginDungeonBattleResponse, BaseResponse, battleId, timeNextReset,
                          currentTicket, isResetDungeon)
};

struct GuildNotificationMessage {
    std::string type;
    std::string guildId;
    std::string userId;
    std::int64_t time = 0;
    bool isSelf = false;
    OrderedMap<std::string, std::string> paramaters;
    VELKAR_RECORD(GuildNotificationMessage, type, guildId, userId, time, isSelf, paramaters)
};

// The data of a "GuildNotification" push.
struct GuildUserNotificationMessage {
    std::string userId;
    std::vector<Ref<GuildNotificationMessage>> guildNotifications;
    VELKAR_RECORD(GuildUserNotificationMessage, userId, guildNotifications)
};

}  // namespace Velkar
