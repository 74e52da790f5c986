// The campaign endpoints of the server service: the idle loot and the fast rewards.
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

Engine::Task<ClaimIdleRewardResponse> ServerManager::ClaimIdleReward(
    ClaimIdleRewardRequest dataRequest) {
    return UserApiPostAsyn<ClaimIdleRewardResponse>(dataRequest, std::string(kClaimIdleReward));
}

Engine::Task<CheckIdleRewardResponse> ServerManager::CheckIdleReward(
    CheckIdleRewardRequest dataRequest) {
    return UserApiPost<CheckIdleRewardResponse>(dataRequest, std::string(kCheckIdleReward));
}

Engine::Task<ClaimFastRewardResponse> ServerManager::ClaimFastReward(
    ClaimFastRewardRequest dataRequest) {
    return UserApiPost<ClaimFastRewardResponse>(dataRequest, std::string(kClaimFastReward));
}

}  // namespace Velkar
