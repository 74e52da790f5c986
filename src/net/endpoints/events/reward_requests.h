// The idle-chest event, progression reward and ad requests.
#pragma once

#include "engine/task/task.h"
#include "records/net/request_records.h"

namespace Velkar {

struct IdleChestEventRespone;
struct ViewFreeAdRewardRequestDto;
struct FreeAdRewardProgressViewResponse;
struct ClaimFreeAdRewardClaimResponse;
struct FreeAdsBuffRequestDto;
struct FreeAdsBuffResponse;
struct ViewAdBuffResponse;
struct GetStatusProgressionRequest;
struct GetStatusProgressionResponse;
struct CheckUnClaimedRewardProgressionsRequest;
struct CheckUnClaimedRewardProgressionsResponse;
struct GetProgressionRewardRequest;
struct GetProgressionRewardResponse;
struct GetProgressionRewardAllRespone;

// The idle-chest event, the progression rewards, the free-reward ads and the ad team buff.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class RewardRequests {
public:
    RewardRequests() = delete;

    static Engine::Task<IdleChestEventRespone> getIdleChestEventData(EmptyModelRequest dataRequest);
    static Engine::Task<GetStatusProgressionResponse> GetStatusProgression(
        GetStatusProgressionRequest dataRequest);
    static Engine::Task<CheckUnClaimedRewardProgressionsResponse> CheckUnClaimedRewardProgressions(
        CheckUnClaimedRewardProgressionsRequest dataRequest);
    static Engine::Task<GetProgressionRewardResponse> GetProgressionReward(
        GetProgressionRewardRequest dataRequest);  // box
    // A POST without body.
    static Engine::Task<GetProgressionRewardAllRespone> GetProgressionRewardAll();
    static Engine::Task<FreeAdRewardProgressViewResponse> FreeAdsView(
        ViewFreeAdRewardRequestDto dataRequest);
    static Engine::Task<ClaimFreeAdRewardClaimResponse> FreeAdsClaim(
        ViewFreeAdRewardRequestDto dataRequest);  // box
    static Engine::Task<FreeAdsBuffResponse> WatchAdsBuff(FreeAdsBuffRequestDto dataRequest);
    static Engine::Task<ViewAdBuffResponse> ViewAdsBuff(FreeAdsBuffRequestDto dataRequest);
};

}  // namespace Velkar
