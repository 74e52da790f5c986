// The guild boss endpoints of the server service: fight logs, raids, the team boss and the
// twisted-realm tickets.
#include <string>
#include <string_view>

#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/guild/guild_wire.h"

namespace Velkar {

namespace {

constexpr std::string_view kSoloBossLogs = "/api/v{version}/marketplace/game/guild/solo-boss/logs";
constexpr std::string_view kTeamBossLogs = "/api/v{version}/marketplace/game/guild/team-boss/logs";
constexpr std::string_view kTwistedBossLogs =
    "/api/v{version}/marketplace/game/guild/twisted-boss/boss/{boss-id}/logs";
constexpr std::string_view kSoloBossRaid = "/api/v{version}/marketplace/game/guild/solo-boss/raid";
constexpr std::string_view kTeamBossRaid = "/api/v{version}/marketplace/game/guild/team-boss/raid";
constexpr std::string_view kTeamBossOpen = "/api/v{version}/marketplace/game/guild/team-boss/open";
constexpr std::string_view kTwistedTicketReset =
    "/api/v{version}/marketplace/game/guild/twisted-boss/ticket/reset";

}  // namespace

Engine::Task<GuildBossLogsRespone> ServerManager::GetGuildSoloBossLogs() {
    return UserApiGet<GuildBossLogsRespone>(std::string(kSoloBossLogs));
}

Engine::Task<GuildBossLogsRespone> ServerManager::GetGuildTeamBossLogs() {
    return UserApiGet<GuildBossLogsRespone>(std::string(kTeamBossLogs));
}

Engine::Task<GuildBossLogsRespone> ServerManager::GetGuildTwisedBossLogs(std::string bossid) {
    return UserApiGet<GuildBossLogsRespone>(
        HttpRequest::FillPathValue(kTwistedBossLogs, "{boss-id}", bossid));
}

Engine::Task<BaseResponse> ServerManager::StartGuildSoloBossRaid() {
    return UserApiPost<BaseResponse>(std::string(kSoloBossRaid));
}

Engine::Task<BaseResponse> ServerManager::StartGuildTeamBossRaid() {
    return UserApiPost<BaseResponse>(std::string(kTeamBossRaid));
}

Engine::Task<OpenGuildTeamBossResponeRespone> ServerManager::OpenGuildTeamBoss() {
    return UserApiPost<OpenGuildTeamBossResponeRespone>(std::string(kTeamBossOpen));
}

Engine::Task<ResetTwistedTicketResponse> ServerManager::BuyTwistedBossTicket() {
    return UserApiPost<ResetTwistedTicketResponse>(std::string(kTwistedTicketReset));
}

}  // namespace Velkar
