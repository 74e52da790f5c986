// The quest and progression endpoints of the server service.
#include <string>
#include <string_view>

#include "net/request/server_manager.h"
#include "records/events/quest_wire.h"

namespace Velkar {

namespace {

// Sends the quest calls of the server service: each method pairs a fixed path with its request
// record and hands back the task from UserApiPost. The `{version}` part is plain text that these
// methods pass on as written.
constexpr std::string_view kSyncDailyQuest =
    "/api/v{version}/marketplace/game/quest/sync-daily-quest";
constexpr std::string_view kSyncWeeklyQuest =
    "/api/v{version}/marketplace/game/quest/sync-weekly-quest";
constexpr std::string_view kClaimCampaignQuest =
    "/api/v{version}/marketplace/game/quest/claim-campaign-quest";

}  // namespace

Engine::Task<SyncDailyQuestDataResponse> ServerManager::SyncDailyQuestData(
    SyncDailyQuestDataRequest dataRequest) {
    // The conversion is spelled out because a string_view does not turn into a std::string
    // implicitly.
    return UserApiPost<SyncDailyQuestDataResponse>(dataRequest, std::string(kSyncDailyQuest));
}

Engine::Task<SyncWeeklyQuestDataResponse> ServerManager::SyncWeeklyQuestData(
    SyncWeeklyQuestDataRequest dataRequest) {
    return UserApiPost<SyncWeeklyQuestDataResponse>(dataRequest, std::string(kSyncWeeklyQuest));
}

Engine::Task<SyncCampaignQuestDataResponse> ServerManager::SyncCampaignQuestData(
    SyncCampaignQuestDataRequest dataRequest) {
    // Posts to the claim path, not to a sync path like the two methods above.
    return UserApiPost<SyncCampaignQuestDataResponse>(dataRequest,
                                                      std::string(kClaimCampaignQuest));
}

}  // namespace Velkar
