// The log-in and timed reward event endpoints of the server service.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/events/login_event_wire.h"

namespace Velkar {

namespace {

// Sends the seven-day, thirty-day, gift and hero-collecting event calls as members of
// ServerManager, each handing its request and one fixed path to the request core and returning the
// core's task. The seven-day event and the seven-day log-in reward are separate features with
// their own paths and records. The verb and the error reporting depend on which UserApi call a
// method picks, so swapping one for another changes behaviour.
const std::string kSevenDays = GameApi("/personal-event/seven-days");
const std::string kSevenDaysClaim = GameApi("/personal-event/seven-days/claim");
const std::string kSevenDaysLogin = GameApi("/claim/seven-days-login-reward");
const std::string kThirtyDaysLogin = GameApi("/claim/thirty-days-login-reward");
const std::string kGiftConsumption = GameApi("/claim/gift-consumption");
const std::string kCollectHeroes = GameApi("/personal-event/collect-heroes");
const std::string kCollectHeroesMilestone =
    GameApi("/personal-event/collect-heroes/claim-milestone");

}  // namespace

Engine::Task<SevenDayEventResponse> ServerManager::GetDataSevenDayEvent(EmptyRequest dataRequest) {
    return UserApiGet<SevenDayEventResponse>(dataRequest, std::string(kSevenDays));
}

// This claim goes out as a GET on the event's own path plus /claim, so it must not be treated as a
// harmless read that can be repeated at will.
Engine::Task<ClaimSevenDayResponse> ServerManager::ClaimSevenDayEvent(EmptyRequest dataRequest) {
    return UserApiGet<ClaimSevenDayResponse>(dataRequest, std::string(kSevenDaysClaim));
}

// Also a GET, whereas the thirty-day counterpart below posts its request.
Engine::Task<ClaimSevenDaysLoginResponse> ServerManager::ClaimSevenDaysLogin(
    ClaimSevenDaysLoginRequest dataRequest) {
    return UserApiGet<ClaimSevenDaysLoginResponse>(dataRequest, std::string(kSevenDaysLogin));
}

Engine::Task<ClaimThirtyDaysLoginResponse> ServerManager::ClaimThirtyDaysLogin(
    ClaimThirtyDaysLoginRequest dataRequest) {
    // UserApiPostAsyn is the variant that shows the common error box itself, so callers should not
    // report the failure again.
    return UserApiPostAsyn<ClaimThirtyDaysLoginResponse>(std::move(dataRequest),
                                                         std::string(kThirtyDaysLogin));
}

Engine::Task<ClaimGiftConsumptionResponse> ServerManager::ClaimGiftConsumption(
    ClaimGiftConsumptionRequest dataRequest) {
    return UserApiPostAsyn<ClaimGiftConsumptionResponse>(std::move(dataRequest),
                                                         std::string(kGiftConsumption));
}

Engine::Task<CollectHeroesDataResponse> ServerManager::GetCollectHeroesData(
    EmptyRequest dataRequest) {
    return UserApiGet<CollectHeroesDataResponse>(dataRequest, std::string(kCollectHeroes));
}

Engine::Task<CollectHeroesClaimMilestoneRewardsResponse> ServerManager::CollectHeroesClaimMilestone(
    CollectHeroesClaimMilestoneRewardsRequest dataRequest) {
    // Plain UserApiPost leaves the error to the caller, unlike the two claims above that use
    // UserApiPostAsyn.
    return UserApiPost<CollectHeroesClaimMilestoneRewardsResponse>(
        dataRequest, std::string(kCollectHeroesMilestone));
}

}  // namespace Velkar
