// The idle-loot and fast-reward requests of the campaign.
#pragma once

#include "engine/task/task.h"

namespace Velkar {

struct CheckIdleRewardRequest;
struct CheckIdleRewardResponse;
struct ClaimIdleRewardRequest;
struct ClaimIdleRewardResponse;
struct ClaimFastRewardRequest;
struct ClaimFastRewardResponse;

// The idle-loot and fast-reward requests. The idle-loot claim shows the error box itself; the
// check and the fast reward leave errors to their callers.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class CampaignRequests {
public:
    CampaignRequests() = delete;

    static Engine::Task<ClaimIdleRewardResponse> ClaimIdleReward(
        ClaimIdleRewardRequest dataRequest);
    static Engine::Task<CheckIdleRewardResponse> CheckIdleReward(
        CheckIdleRewardRequest dataRequest);
    static Engine::Task<ClaimFastRewardResponse> ClaimFastReward(
        ClaimFastRewardRequest dataRequest);
};

}  // namespace Velkar
