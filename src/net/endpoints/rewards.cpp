// The idle-chest event, the wall-of-honour progression rewards and the rewarded-ad endpoints of
// the server service.
#include <string>
#include <string_view>

#include "net/request/server_manager.h"
#include "records/campaign/free_ad_wire.h"
#include "records/modes/modes_wire.h"

namespace Velkar {

namespace {

constexpr std::string_view kIdleChestEvent =
    "/api/v{version}/marketplace/game/idle-reward/event/config";
constexpr std::string_view kProgressionStatus =
    "/api/v{version}/marketplace/game/progression/status";
constexpr std::string_view kProgressionUnclaimed =
    "/api/v{version}/marketplace/game/progression/check-unclaimed-reward";
constexpr std::string_view kProgressionClaim =
    "/api/v{version}/marketplace/game/progression/claim-reward";
constexpr std::string_view kProgressionClaimAll =
    "/api/v{version}/marketplace/game/progression/all/claim-reward";
constexpr std::string_view kFreeAdView = "/api/v{version}/marketplace/game/free-ad-reward/view";
constexpr std::string_view kFreeAdClaim = "/api/v{version}/marketplace/game/free-ad-reward/claim";
constexpr std::string_view kAdBuff = "/api/v{version}/marketplace/game/user/formation/buff";
constexpr std::string_view kAdBuffView =
    "/api/v{version}/marketplace/game/user/formation/view-buff-ad";

}  // namespace

Engine::Task<IdleChestEventRespone> ServerManager::getIdleChestEventData(
    EmptyModelRequest dataRequest) {
    return UserApiGet<IdleChestEventRespone>(dataRequest, std::string(kIdleChestEvent));
}

Engine::Task<GetStatusProgressionResponse> ServerManager::GetStatusProgression(
    GetStatusProgressionRequest dataRequest) {
    return UserApiPost<GetStatusProgressionResponse>(std::move(dataRequest),
                                                     std::string(kProgressionStatus));
}

Engine::Task<CheckUnClaimedRewardProgressionsResponse>
ServerManager::CheckUnClaimedRewardProgressions(
    CheckUnClaimedRewardProgressionsRequest dataRequest) {
    return UserApiGet<CheckUnClaimedRewardProgressionsResponse>(dataRequest,
                                                                std::string(kProgressionUnclaimed));
}

Engine::Task<GetProgressionRewardResponse> ServerManager::GetProgressionReward(
    GetProgressionRewardRequest dataRequest) {
    return UserApiPostAsyn<GetProgressionRewardResponse>(std::move(dataRequest),
                                                         std::string(kProgressionClaim));
}

Engine::Task<GetProgressionRewardAllRespone> ServerManager::GetProgressionRewardAll() {
    return UserApi<GetProgressionRewardAllRespone>(std::string(kProgressionClaimAll), Method::Post);
}

Engine::Task<FreeAdRewardProgressViewResponse> ServerManager::FreeAdsView(
    ViewFreeAdRewardRequestDto dataRequest) {
    return UserApiPost<FreeAdRewardProgressViewResponse>(std::move(dataRequest),
                                                         std::string(kFreeAdView));
}

Engine::Task<ClaimFreeAdRewardClaimResponse> ServerManager::FreeAdsClaim(
    ViewFreeAdRewardRequestDto dataRequest) {
    return UserApiPostAsyn<ClaimFreeAdRewardClaimResponse>(std::move(dataRequest),
                                                           std::string(kFreeAdClaim));
}

Engine::Task<FreeAdsBuffResponse> ServerManager::WatchAdsBuff(FreeAdsBuffRequestDto dataRequest) {
    return UserApiPost<FreeAdsBuffResponse>(dataRequest, std::string(kAdBuff));
}

Engine::Task<ViewAdBuffResponse> ServerManager::ViewAdsBuff(FreeAdsBuffRequestDto dataRequest) {
    return UserApiPost<ViewAdBuffResponse>(dataRequest, std::string(kAdBuffView));
}

}  // namespace Velkar
