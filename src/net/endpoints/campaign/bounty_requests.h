// The bounty board and world map requests.
#pragma once

#include "engine/task/task.h"

namespace Velkar {

struct StartBountyQuestRequest;
struct StartBountyQuestResponse;
struct StartAllBountyQuestRequest;
struct StartAllBountyQuestResponse;
struct ClaimBountyQuestRequest;
struct ClaimBountyQuestResponse;
struct ClaimAllBountyQuestRequest;
struct ClaimAllBountyQuestResponse;
struct RefreshBountyRequest;
struct RefreshBountyResponse;
struct ClaimMapRewardRequest;
struct ClaimMapRewardResponse;

// The bounty board and world map requests. Each yields the envelope unchanged; the caller shows
// the error. The refresh is a GET.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class BountyRequests {
public:
    BountyRequests() = delete;

    static Engine::Task<StartBountyQuestResponse> StartBountyQuest(
        StartBountyQuestRequest dataRequest);
    static Engine::Task<StartAllBountyQuestResponse> StartAllBountyQuest(
        StartAllBountyQuestRequest dataRequest);
    static Engine::Task<ClaimBountyQuestResponse> ClaimBountyQuest(
        ClaimBountyQuestRequest dataRequest);
    static Engine::Task<ClaimAllBountyQuestResponse> ClaimAllBountyQuest(
        ClaimAllBountyQuestRequest dataRequest);
    static Engine::Task<RefreshBountyResponse> RefreshBounty(RefreshBountyRequest dataRequest);
    static Engine::Task<ClaimMapRewardResponse> ClaimMapReward(ClaimMapRewardRequest dataRequest);
};

}  // namespace Velkar
