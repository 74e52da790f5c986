// The idle-chest event, the wall-of-honour progression rewards and the rewarded-ad endpoints of
// the server service.
#include "net/endpoints/events/reward_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/campaign/free_ad_wire.h"
#include "records/modes/modes_wire.h"

namespace Velkar {

namespace {

// Pairs each call with a server path and a reply type, then hands it to the ServerManager
// singleton and returns that object's task unchanged; nothing here awaits, inspects or caches a
// reply. The helper picked decides the verb and who reports a failure: UserApiGet and UserApiPost
// leave the error to the caller, while UserApiPostAsyn shows the error box itself. The path
// strings are built during static initialisation, so a static initialiser in another source file
// must not call these functions.
const std::string kIdleChestEvent = GameApi("/idle-reward/event/config");
const std::string kProgressionStatus = GameApi("/progression/status");
const std::string kProgressionUnclaimed = GameApi("/progression/check-unclaimed-reward");
const std::string kProgressionClaim = GameApi("/progression/claim-reward");
const std::string kProgressionClaimAll = GameApi("/progression/all/claim-reward");
const std::string kFreeAdView = GameApi("/free-ad-reward/view");
const std::string kFreeAdClaim = GameApi("/free-ad-reward/claim");
const std::string kAdBuff = GameApi("/user/formation/buff");
const std::string kAdBuffView = GameApi("/user/formation/view-buff-ad");

}  // namespace

Engine::Task<IdleChestEventRespone> RewardRequests::getIdleChestEventData(
    EmptyModelRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<IdleChestEventRespone>(
        dataRequest, std::string(kIdleChestEvent));
}

// A POST even though it asks for a status, while the unclaimed-reward check below is a GET. The
// helper fixes the verb, so the two cannot be swapped without changing what the server receives.
Engine::Task<GetStatusProgressionResponse> RewardRequests::GetStatusProgression(
    GetStatusProgressionRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<GetStatusProgressionResponse>(
        std::move(dataRequest), std::string(kProgressionStatus));
}

Engine::Task<CheckUnClaimedRewardProgressionsResponse>
RewardRequests::CheckUnClaimedRewardProgressions(
    CheckUnClaimedRewardProgressionsRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<CheckUnClaimedRewardProgressionsResponse>(
        dataRequest, std::string(kProgressionUnclaimed));
}

Engine::Task<GetProgressionRewardResponse> RewardRequests::GetProgressionReward(
    GetProgressionRewardRequest dataRequest) {
    // UserApiPostAsyn has already shown the error box when a claim fails, so a caller that also
    // displays errorMessage would report the failure twice.
    return ServerManager::Instance().UserApiPostAsyn<GetProgressionRewardResponse>(
        std::move(dataRequest), std::string(kProgressionClaim));
}

// There is no request record to send, so this uses the general UserApi call and names the verb
// itself. Unlike the single claim above, it shows no error box and the caller has to report a
// failure.
Engine::Task<GetProgressionRewardAllRespone> RewardRequests::GetProgressionRewardAll() {
    return ServerManager::Instance().UserApi<GetProgressionRewardAllRespone>(
        std::string(kProgressionClaimAll), HttpRequest::Method::Post);
}

Engine::Task<FreeAdRewardProgressViewResponse> RewardRequests::FreeAdsView(
    ViewFreeAdRewardRequestDto dataRequest) {
    return ServerManager::Instance().UserApiPost<FreeAdRewardProgressViewResponse>(
        std::move(dataRequest), std::string(kFreeAdView));
}

// Takes the same request type as FreeAdsView, so one record can serve both the view and the claim;
// the path alone tells the server which is meant. Only the claim shows the error box.
Engine::Task<ClaimFreeAdRewardClaimResponse> RewardRequests::FreeAdsClaim(
    ViewFreeAdRewardRequestDto dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<ClaimFreeAdRewardClaimResponse>(
        std::move(dataRequest), std::string(kFreeAdClaim));
}

Engine::Task<FreeAdsBuffResponse> RewardRequests::WatchAdsBuff(FreeAdsBuffRequestDto dataRequest) {
    return ServerManager::Instance().UserApiPost<FreeAdsBuffResponse>(dataRequest,
                                                                      std::string(kAdBuff));
}

// Shares its request type with WatchAdsBuff but posts to the view path and has its own reply type.
// Mixing up the two paths would still compile, so check the constant when editing either.
Engine::Task<ViewAdBuffResponse> RewardRequests::ViewAdsBuff(FreeAdsBuffRequestDto dataRequest) {
    return ServerManager::Instance().UserApiPost<ViewAdBuffResponse>(dataRequest,
                                                                     std::string(kAdBuffView));
}

}  // namespace Velkar
