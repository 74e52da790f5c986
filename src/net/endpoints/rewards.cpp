// The idle-chest event, the wall-of-honour progression rewards and the rewarded-ad endpoints of
// the server service.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/campaign/free_ad_wire.h"
#include "records/modes/modes_wire.h"

namespace Velkar {

namespace {

// Sends the idle-chest, progression and rewarded-ad calls. Each method joins one of these paths to
// a request and returns the request core's task unchanged, so the answer is neither inspected nor
// stored here. The paths are built by GameApi during program start-up, so the methods must not be
// called from another file's static initialiser, which may run first.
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

Engine::Task<IdleChestEventRespone> ServerManager::getIdleChestEventData(
    EmptyModelRequest dataRequest) {
    return UserApiGet<IdleChestEventRespone>(dataRequest, std::string(kIdleChestEvent));
}

Engine::Task<GetStatusProgressionResponse> ServerManager::GetStatusProgression(
    GetStatusProgressionRequest dataRequest) {
    return UserApiPost<GetStatusProgressionResponse>(std::move(dataRequest),
                                                     std::string(kProgressionStatus));
}

// A read that still takes a request record, so it uses the UserApiGet form with two arguments.
Engine::Task<CheckUnClaimedRewardProgressionsResponse>
ServerManager::CheckUnClaimedRewardProgressions(
    CheckUnClaimedRewardProgressionsRequest dataRequest) {
    return UserApiGet<CheckUnClaimedRewardProgressionsResponse>(dataRequest,
                                                                std::string(kProgressionUnclaimed));
}

Engine::Task<GetProgressionRewardResponse> ServerManager::GetProgressionReward(
    GetProgressionRewardRequest dataRequest) {
    // UserApiPostAsyn is the variant used by the shop calls that are marked as showing the error
    // box; the status call above uses plain UserApiPost.
    return UserApiPostAsyn<GetProgressionRewardResponse>(std::move(dataRequest),
                                                         std::string(kProgressionClaim));
}

Engine::Task<GetProgressionRewardAllRespone> ServerManager::GetProgressionRewardAll() {
    // With no request record to send, this goes through the general UserApi call, which needs the
    // verb named.
    return UserApi<GetProgressionRewardAllRespone>(std::string(kProgressionClaimAll), Method::Post);
}

// Takes the same request type as FreeAdsClaim. Only the path separates looking from claiming, so a
// swapped constant would still compile.
Engine::Task<FreeAdRewardProgressViewResponse> ServerManager::FreeAdsView(
    ViewFreeAdRewardRequestDto dataRequest) {
    return UserApiPost<FreeAdRewardProgressViewResponse>(std::move(dataRequest),
                                                         std::string(kFreeAdView));
}

Engine::Task<ClaimFreeAdRewardClaimResponse> ServerManager::FreeAdsClaim(
    ViewFreeAdRewardRequestDto dataRequest) {
    // Uses the posting variant with the error box, while FreeAdsView leaves a failure to its
    // caller.
    return UserApiPostAsyn<ClaimFreeAdRewardClaimResponse>(std::move(dataRequest),
                                                           std::string(kFreeAdClaim));
}

Engine::Task<FreeAdsBuffResponse> ServerManager::WatchAdsBuff(FreeAdsBuffRequestDto dataRequest) {
    return UserApiPost<FreeAdsBuffResponse>(dataRequest, std::string(kAdBuff));
}

// Shares its request type with WatchAdsBuff but has its own path and answer type.
Engine::Task<ViewAdBuffResponse> ServerManager::ViewAdsBuff(FreeAdsBuffRequestDto dataRequest) {
    return UserApiPost<ViewAdBuffResponse>(dataRequest, std::string(kAdBuffView));
}

}  // namespace Velkar
