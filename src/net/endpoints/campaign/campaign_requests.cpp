// The campaign endpoints of the server service: the idle loot and the fast rewards.
#include "net/endpoints/campaign/campaign_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/campaign/idle_wire.h"

namespace Velkar {

namespace {

const std::string kClaimIdleReward = GameApi("/claim/idle-reward");
// The check has no version segment.
constexpr std::string_view kCheckIdleReward = "/api/marketplace/game/claim/check/idle-reward";
// The inner version segment is part of the path and stays as written.
const std::string kClaimFastReward = GameApi("/claim/v2.1.0/fast-reward");

}  // namespace

Engine::Task<ClaimIdleRewardResponse> CampaignRequests::ClaimIdleReward(
    ClaimIdleRewardRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<ClaimIdleRewardResponse>(
        dataRequest, std::string(kClaimIdleReward));
}

Engine::Task<CheckIdleRewardResponse> CampaignRequests::CheckIdleReward(
    CheckIdleRewardRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<CheckIdleRewardResponse>(
        dataRequest, std::string(kCheckIdleReward));
}

Engine::Task<ClaimFastRewardResponse> CampaignRequests::ClaimFastReward(
    ClaimFastRewardRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ClaimFastRewardResponse>(
        dataRequest, std::string(kClaimFastReward));
}

}  // namespace Velkar
