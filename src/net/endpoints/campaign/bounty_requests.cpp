// The bounty board endpoints and the world map's chest claim. Each yields the envelope
// unchanged and shows nothing: the screens report errors themselves.
#include "net/endpoints/campaign/bounty_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/campaign/bounty_wire.h"

namespace Velkar {

namespace {

// Offers the bounty and map chest calls as static methods, so a caller needs no manager object:
// each call fetches ServerManager::Instance() and returns the task that the core gives back. The
// response record is named at every call because it appears in no argument and so cannot be
// deduced; it must match what the path answers. ServerManager has members with the same names,
// paths and verbs in bounty_tower.cpp, so a change to an endpoint concerns both.
const std::string kStartBountyQuest = GameApi("/bounty-quest/start");
const std::string kStartAllBountyQuest = GameApi("/bounty-quest/start-multiple");
const std::string kClaimBountyQuest = GameApi("/bounty-quest/claim");
const std::string kClaimAllBountyQuest = GameApi("/bounty-quest/claim-all");
// GameApi puts the shared prefix in front, giving
// /api/v{version}/marketplace/game/bounty-quest/refresh; {version} is still a placeholder here and
// is filled in per call.
const std::string kRefreshBounty = GameApi("/bounty-quest/refresh");
const std::string kClaimMapReward = GameApi("/claim/map-reward");

}  // namespace

Engine::Task<StartBountyQuestResponse> BountyRequests::StartBountyQuest(
    StartBountyQuestRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<StartBountyQuestResponse>(
        dataRequest, std::string(kStartBountyQuest));
}

Engine::Task<StartAllBountyQuestResponse> BountyRequests::StartAllBountyQuest(
    StartAllBountyQuestRequest dataRequest) {
    // Starting several quests goes to start-multiple, while claiming several goes to claim-all;
    // the two suffixes are not formed alike.
    return ServerManager::Instance().UserApiPost<StartAllBountyQuestResponse>(
        dataRequest, std::string(kStartAllBountyQuest));
}

Engine::Task<ClaimBountyQuestResponse> BountyRequests::ClaimBountyQuest(
    ClaimBountyQuestRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ClaimBountyQuestResponse>(
        dataRequest, std::string(kClaimBountyQuest));
}

Engine::Task<ClaimAllBountyQuestResponse> BountyRequests::ClaimAllBountyQuest(
    ClaimAllBountyQuestRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ClaimAllBountyQuestResponse>(
        dataRequest, std::string(kClaimAllBountyQuest));
}

Engine::Task<RefreshBountyResponse> BountyRequests::RefreshBounty(
    RefreshBountyRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<RefreshBountyResponse>(dataRequest,
                                                                       std::string(kRefreshBounty));
}

Engine::Task<ClaimMapRewardResponse> BountyRequests::ClaimMapReward(
    ClaimMapRewardRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ClaimMapRewardResponse>(
        dataRequest, std::string(kClaimMapReward));
}

}  // namespace Velkar
