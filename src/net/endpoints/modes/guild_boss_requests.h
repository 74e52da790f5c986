// The guild boss requests.
#pragma once

#include <string>

#include "engine/task/task.h"

namespace Velkar {

struct BaseResponse;
struct GuildBossLogsRespone;
struct OpenGuildTeamBossResponeRespone;
struct ResetTwistedTicketResponse;

// The guild boss logs, raids, opening and ticket. The raids, the opening and the ticket reset
// are POSTs without body.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class GuildBossRequests {
public:
    GuildBossRequests() = delete;

    static Engine::Task<GuildBossLogsRespone> GetGuildSoloBossLogs();
    static Engine::Task<GuildBossLogsRespone> GetGuildTeamBossLogs();
    // The boss id is escaped into its own path segment.
    static Engine::Task<GuildBossLogsRespone> GetGuildTwisedBossLogs(std::string bossid);
    static Engine::Task<BaseResponse> StartGuildSoloBossRaid();
    static Engine::Task<BaseResponse> StartGuildTeamBossRaid();
    static Engine::Task<OpenGuildTeamBossResponeRespone> OpenGuildTeamBoss();
    static Engine::Task<ResetTwistedTicketResponse> BuyTwistedBossTicket();
};

}  // namespace Velkar
