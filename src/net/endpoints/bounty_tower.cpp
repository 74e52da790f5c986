// The bounty board endpoints and the world map's chest claim. Each yields the envelope
// unchanged and shows nothing: the screens report errors themselves.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/campaign/bounty_wire.h"

namespace Velkar {

namespace {

// Defines the bounty and map chest calls as members of ServerManager itself, so they reach
// UserApiPost and UserApiGet directly, without Instance(). Each pairs its request record with a
// path constant and returns the core's task as it is. The same six paths are spelled out again in
// campaign/bounty_requests.cpp for BountyRequests, so a changed path must be changed in both
// places. The constants have internal linkage, which is why the equal names do not clash.
const std::string kStartBountyQuest = GameApi("/bounty-quest/start");
const std::string kStartAllBountyQuest = GameApi("/bounty-quest/start-multiple");
const std::string kClaimBountyQuest = GameApi("/bounty-quest/claim");
const std::string kClaimAllBountyQuest = GameApi("/bounty-quest/claim-all");
const std::string kRefreshBounty = GameApi("/bounty-quest/refresh");
// The chest claim sits outside the /bounty-quest group; its full path is
// /api/v{version}/marketplace/game/claim/map-reward.
const std::string kClaimMapReward = GameApi("/claim/map-reward");

}  // namespace

Engine::Task<StartBountyQuestResponse> ServerManager::StartBountyQuest(
    StartBountyQuestRequest dataRequest) {
    return UserApiPost<StartBountyQuestResponse>(dataRequest, std::string(kStartBountyQuest));
}

Engine::Task<StartAllBountyQuestResponse> ServerManager::StartAllBountyQuest(
    StartAllBountyQuestRequest dataRequest) {
    return UserApiPost<StartAllBountyQuestResponse>(dataRequest, std::string(kStartAllBountyQuest));
}

Engine::Task<ClaimBountyQuestResponse> ServerManager::ClaimBountyQuest(
    ClaimBountyQuestRequest dataRequest) {
    return UserApiPost<ClaimBountyQuestResponse>(dataRequest, std::string(kClaimBountyQuest));
}

Engine::Task<ClaimAllBountyQuestResponse> ServerManager::ClaimAllBountyQuest(
    ClaimAllBountyQuestRequest dataRequest) {
    return UserApiPost<ClaimAllBountyQuestResponse>(dataRequest, std::string(kClaimAllBountyQuest));
}

Engine::Task<RefreshBountyResponse> ServerManager::RefreshBounty(RefreshBountyRequest dataRequest) {
    // The refresh is the one GET here; the other five calls are POSTs.
    return UserApiGet<RefreshBountyResponse>(dataRequest, std::string(kRefreshBounty));
}

Engine::Task<ClaimMapRewardResponse> ServerManager::ClaimMapReward(
    ClaimMapRewardRequest dataRequest) {
    return UserApiPost<ClaimMapRewardResponse>(dataRequest, std::string(kClaimMapReward));
}

}  // namespace Velkar
