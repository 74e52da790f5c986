// The guild boss endpoints of the server service: fight logs, raids, the team boss and the
// twisted-realm tickets.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/guild/guild_wire.h"

namespace Velkar {

namespace {

// Implements the guild boss calls of ServerManager, each returning the helper's task directly. The
// log reads are GETs that share one reply type, so a single log view can show solo, team or
// twisted bosses. The raid, open and ticket calls are POSTs that pass only a path and no request
// record, and they leave errors to the caller.
const std::string kSoloBossLogs = GameApi("/guild/solo-boss/logs");
const std::string kTeamBossLogs = GameApi("/guild/team-boss/logs");
// Holds a placeholder, so it is a template and not a usable path; send it only after FillPathValue
// has replaced {boss-id}.
const std::string kTwistedBossLogs = GameApi("/guild/twisted-boss/boss/{boss-id}/logs");
const std::string kSoloBossRaid = GameApi("/guild/solo-boss/raid");
const std::string kTeamBossRaid = GameApi("/guild/team-boss/raid");
const std::string kTeamBossOpen = GameApi("/guild/team-boss/open");
const std::string kTwistedTicketReset = GameApi("/guild/twisted-boss/ticket/reset");

}  // namespace

Engine::Task<GuildBossLogsRespone> ServerManager::GetGuildSoloBossLogs() {
    return UserApiGet<GuildBossLogsRespone>(std::string(kSoloBossLogs));
}

Engine::Task<GuildBossLogsRespone> ServerManager::GetGuildTeamBossLogs() {
    return UserApiGet<GuildBossLogsRespone>(std::string(kTeamBossLogs));
}

// With bossid "7" the path ends in /guild/twisted-boss/boss/7/logs. The template is const, so the
// filled path is a new string and the next call starts from the placeholder again.
Engine::Task<GuildBossLogsRespone> ServerManager::GetGuildTwisedBossLogs(std::string bossid) {
    return UserApiGet<GuildBossLogsRespone>(
        HttpRequest::FillPathValue(kTwistedBossLogs, "{boss-id}", bossid));
}

// The reply is the plain BaseResponse with no type of its own for a raid, so the caller mainly
// learns whether the start was accepted.
Engine::Task<BaseResponse> ServerManager::StartGuildSoloBossRaid() {
    return UserApiPost<BaseResponse>(std::string(kSoloBossRaid));
}

Engine::Task<BaseResponse> ServerManager::StartGuildTeamBossRaid() {
    return UserApiPost<BaseResponse>(std::string(kTeamBossRaid));
}

Engine::Task<OpenGuildTeamBossResponeRespone> ServerManager::OpenGuildTeamBoss() {
    return UserApiPost<OpenGuildTeamBossResponeRespone>(std::string(kTeamBossOpen));
}

// Named as a purchase, but the server path is the ticket reset; search for that path when tracing
// this call on the server side.
Engine::Task<ResetTwistedTicketResponse> ServerManager::BuyTwistedBossTicket() {
    return UserApiPost<ResetTwistedTicketResponse>(std::string(kTwistedTicketReset));
}

}  // namespace Velkar
