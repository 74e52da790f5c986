// The log-in and timed reward event endpoints of the server service.
#include "net/endpoints/events/login_event_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/events/login_event_wire.h"

namespace Velkar {

namespace {

// Fetches and claims the rewards of the log-in, gift and hero collection events. Each method joins
// one path with its records and returns the core's task. The choice of helper matters: UserApiGet
// and UserApiPost leave a failure to the caller, while UserApiPostAsyn also shows the error box.
// The methods keep no state, so a screen that needs fresh data after a claim has to use the
// claim's answer or ask again.
const std::string kSevenDays = GameApi("/personal-event/seven-days");
const std::string kSevenDaysClaim = GameApi("/personal-event/seven-days/claim");
// Not to be confused with the path above: the seven-day event is claimed under /personal-event,
// the seven-day log-in reward under /claim.
const std::string kSevenDaysLogin = GameApi("/claim/seven-days-login-reward");
const std::string kThirtyDaysLogin = GameApi("/claim/thirty-days-login-reward");
const std::string kGiftConsumption = GameApi("/claim/gift-consumption");
const std::string kCollectHeroes = GameApi("/personal-event/collect-heroes");
const std::string kCollectHeroesMilestone =
    GameApi("/personal-event/collect-heroes/claim-milestone");

}  // namespace

Engine::Task<SevenDayEventResponse> LoginEventRequests::GetDataSevenDayEvent(
    EmptyRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<SevenDayEventResponse>(dataRequest,
                                                                       std::string(kSevenDays));
}

Engine::Task<ClaimSevenDayResponse> LoginEventRequests::ClaimSevenDayEvent(
    EmptyRequest dataRequest) {
    // The claim is a GET like the load, so the /claim ending of the path is what sets the two
    // apart.
    return ServerManager::Instance().UserApiGet<ClaimSevenDayResponse>(
        dataRequest, std::string(kSevenDaysClaim));
}

Engine::Task<ClaimSevenDaysLoginResponse> LoginEventRequests::ClaimSevenDaysLogin(
    ClaimSevenDaysLoginRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<ClaimSevenDaysLoginResponse>(
        dataRequest, std::string(kSevenDaysLogin));
}

Engine::Task<ClaimThirtyDaysLoginResponse> LoginEventRequests::ClaimThirtyDaysLogin(
    ClaimThirtyDaysLoginRequest dataRequest) {
    // The thirty-day claim is a POST, although the seven-day log-in claim is a GET; keep the verbs
    // as they are when making the two alike.
    return ServerManager::Instance().UserApiPostAsyn<ClaimThirtyDaysLoginResponse>(
        std::move(dataRequest), std::string(kThirtyDaysLogin));
}

Engine::Task<ClaimGiftConsumptionResponse> LoginEventRequests::ClaimGiftConsumption(
    ClaimGiftConsumptionRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<ClaimGiftConsumptionResponse>(
        std::move(dataRequest), std::string(kGiftConsumption));
}

Engine::Task<CollectHeroesDataResponse> LoginEventRequests::GetCollectHeroesData(
    EmptyRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<CollectHeroesDataResponse>(
        dataRequest, std::string(kCollectHeroes));
}

Engine::Task<CollectHeroesClaimMilestoneRewardsResponse>
LoginEventRequests::CollectHeroesClaimMilestone(
    CollectHeroesClaimMilestoneRewardsRequest dataRequest) {
    // Reports no error itself, unlike the two claims above that use UserApiPostAsyn, so the caller
    // must check errorMessage.
    return ServerManager::Instance().UserApiPost<CollectHeroesClaimMilestoneRewardsResponse>(
        dataRequest, std::string(kCollectHeroesMilestone));
}

}  // namespace Velkar
