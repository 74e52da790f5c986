// The bounty board endpoints and the world map's chest claim. Each yields the envelope
// unchanged and shows nothing: the screens report errors themselves.
#include <string>
#include <string_view>

#include "net/request/server_manager.h"
#include "records/campaign/bounty_wire.h"

namespace Velkar {

namespace {

constexpr std::string_view kStartBountyQuest =
    "/api/v{version}/marketplace/game/bounty-quest/start";
constexpr std::string_view kStartAllBountyQuest =
    "/api/v{version}/marketplace/game/bounty-quest/start-multiple";
constexpr std::string_view kClaimBountyQuest =
    "/api/v{version}/marketplace/game/bounty-quest/claim";
constexpr std::string_view kClaimAllBountyQuest =
    "/api/v{version}/marketplace/game/bounty-quest/claim-all";
constexpr std::string_view kRefreshBounty = "/api/v{version}/marketplace/game/bounty-quest/refresh";
constexpr std::string_view kClaimMapReward = "/api/v{version}/marketplace/game/claim/map-reward";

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
    return UserApiGet<RefreshBountyResponse>(dataRequest, std::string(kRefreshBounty));
}

Engine::Task<ClaimMapRewardResponse> ServerManager::ClaimMapReward(
    ClaimMapRewardRequest dataRequest) {
    return UserApiPost<ClaimMapRewardResponse>(dataRequest, std::string(kClaimMapReward));
}

}  // namespace Velkar
