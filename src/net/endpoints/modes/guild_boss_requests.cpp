// The guild boss endpoints of the server service: fight logs, raids, the team boss and the
// twisted-realm tickets.
#include "net/endpoints/modes/guild_boss_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/guild/guild_wire.h"

namespace Velkar {

namespace {

// Sends the guild boss calls through the shared ServerManager: the log reads are GETs that share
// one response type, and the raids, the opening and the ticket reset are POSTs that pass only a
// path. All but one path are complete as they stand; the twisted boss logs first need the boss id
// filled in. Failures come back inside the response, so callers check errorMessage before using
// the rest.
const std::string kSoloBossLogs = GameApi("/guild/solo-boss/logs");
const std::string kTeamBossLogs = GameApi("/guild/team-boss/logs");
// The {boss-id} token is replaced for each call by GetGuildTwisedBossLogs; its spelling must match
// the token named there.
const std::string kTwistedBossLogs = GameApi("/guild/twisted-boss/boss/{boss-id}/logs");
const std::string kSoloBossRaid = GameApi("/guild/solo-boss/raid");
const std::string kTeamBossRaid = GameApi("/guild/team-boss/raid");
const std::string kTeamBossOpen = GameApi("/guild/team-boss/open");
const std::string kTwistedTicketReset = GameApi("/guild/twisted-boss/ticket/reset");

}  // namespace

Engine::Task<GuildBossLogsRespone> GuildBossRequests::GetGuildSoloBossLogs() {
    return ServerManager::Instance().UserApiGet<GuildBossLogsRespone>(std::string(kSoloBossLogs));
}

Engine::Task<GuildBossLogsRespone> GuildBossRequests::GetGuildTeamBossLogs() {
    return ServerManager::Instance().UserApiGet<GuildBossLogsRespone>(std::string(kTeamBossLogs));
}

Engine::Task<GuildBossLogsRespone> GuildBossRequests::GetGuildTwisedBossLogs(std::string bossid) {
    return ServerManager::Instance().UserApiGet<GuildBossLogsRespone>(
        HttpRequest::FillPathValue(kTwistedBossLogs, "{boss-id}", bossid));
}

// The answer is a bare BaseResponse, so it tells the caller whether the start failed but brings no
// raid data.
Engine::Task<BaseResponse> GuildBossRequests::StartGuildSoloBossRaid() {
    return ServerManager::Instance().UserApiPost<BaseResponse>(std::string(kSoloBossRaid));
}

Engine::Task<BaseResponse> GuildBossRequests::StartGuildTeamBossRaid() {
    return ServerManager::Instance().UserApiPost<BaseResponse>(std::string(kTeamBossRaid));
}

Engine::Task<OpenGuildTeamBossResponeRespone> GuildBossRequests::OpenGuildTeamBoss() {
    return ServerManager::Instance().UserApiPost<OpenGuildTeamBossResponeRespone>(
        std::string(kTeamBossOpen));
}

// Posts to the ticket reset path and sends no amount, so a caller cannot ask for a number of
// tickets.
Engine::Task<ResetTwistedTicketResponse> GuildBossRequests::BuyTwistedBossTicket() {
    return ServerManager::Instance().UserApiPost<ResetTwistedTicketResponse>(
        std::string(kTwistedTicketReset));
}

}  // namespace Velkar
