// The log-in and timed reward event requests.
#pragma once

#include "engine/task/task.h"
#include "records/net/request_records.h"

namespace Velkar {

struct SevenDayEventResponse;
struct ClaimSevenDayResponse;
struct ClaimSevenDaysLoginRequest;
struct ClaimSevenDaysLoginResponse;
struct ClaimThirtyDaysLoginRequest;
struct ClaimThirtyDaysLoginResponse;
struct ClaimGiftConsumptionRequest;
struct ClaimGiftConsumptionResponse;
struct CollectHeroesDataResponse;
struct CollectHeroesClaimMilestoneRewardsRequest;
struct CollectHeroesClaimMilestoneRewardsResponse;

// The log-in and timed reward event requests. The thirty-day claim and the spend gift show the
// error box themselves; the others leave errors to their callers. The seven-day claims go by
// GET and send no body.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class LoginEventRequests {
public:
    LoginEventRequests() = delete;

    static Engine::Task<SevenDayEventResponse> GetDataSevenDayEvent(EmptyRequest dataRequest);
    static Engine::Task<ClaimSevenDayResponse> ClaimSevenDayEvent(EmptyRequest dataRequest);
    static Engine::Task<ClaimSevenDaysLoginResponse> ClaimSevenDaysLogin(
        ClaimSevenDaysLoginRequest dataRequest);
    static Engine::Task<ClaimThirtyDaysLoginResponse> ClaimThirtyDaysLogin(
        ClaimThirtyDaysLoginRequest dataRequest);  // box
    static Engine::Task<ClaimGiftConsumptionResponse> ClaimGiftConsumption(
        ClaimGiftConsumptionRequest dataRequest);  // box
    static Engine::Task<CollectHeroesDataResponse> GetCollectHeroesData(EmptyRequest dataRequest);
    static Engine::Task<CollectHeroesClaimMilestoneRewardsResponse> CollectHeroesClaimMilestone(
        CollectHeroesClaimMilestoneRewardsRequest dataRequest);
};

}  // namespace Velkar
