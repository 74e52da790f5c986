// The log-in and timed reward event endpoints of the server service.
#include <string>
#include <string_view>

#include "net/request/server_manager.h"
#include "records/events/login_event_wire.h"

namespace Velkar {

namespace {

constexpr std::string_view kSevenDays =
    "/api/v{version}/marketplace/game/personal-event/seven-days";
constexpr std::string_view kSevenDaysClaim =
    "/api/v{version}/marketplace/game/personal-event/seven-days/claim";
constexpr std::string_view kSevenDaysLogin =
    "/api/v{version}/marketplace/game/claim/seven-days-login-reward";
constexpr std::string_view kThirtyDaysLogin =
    "/api/v{version}/marketplace/game/claim/thirty-days-login-reward";
constexpr std::string_view kGiftConsumption =
    "/api/v{version}/marketplace/game/claim/gift-consumption";
constexpr std::string_view kCollectHeroes =
    "/api/v{version}/marketplace/game/personal-event/collect-heroes";
constexpr std::string_view kCollectHeroesMilestone =
    "/api/v{version}/marketplace/game/personal-event/collect-heroes/claim-milestone";

}  // namespace

Engine::Task<SevenDayEventResponse> ServerManager::GetDataSevenDayEvent(EmptyRequest dataRequest) {
    return UserApiGet<SevenDayEventResponse>(dataRequest, std::string(kSevenDays));
}

Engine::Task<ClaimSevenDayResponse> ServerManager::ClaimSevenDayEvent(EmptyRequest dataRequest) {
    return UserApiGet<ClaimSevenDayResponse>(dataRequest, std::string(kSevenDaysClaim));
}

Engine::Task<ClaimSevenDaysLoginResponse> ServerManager::ClaimSevenDaysLogin(
    ClaimSevenDaysLoginRequest dataRequest) {
    return UserApiGet<ClaimSevenDaysLoginResponse>(dataRequest, std::string(kSevenDaysLogin));
}

Engine::Task<ClaimThirtyDaysLoginResponse> ServerManager::ClaimThirtyDaysLogin(
    ClaimThirtyDaysLoginRequest dataRequest) {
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
    return UserApiPost<CollectHeroesClaimMilestoneRewardsResponse>(
        dataRequest, std::string(kCollectHeroesMilestone));
}

}  // namespace Velkar
