// The quest and progression endpoints of the server service.
#include "net/endpoints/account/quest_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/events/quest_wire.h"

namespace Velkar {

namespace {

// Sends the daily, weekly and campaign quest requests as POSTs through the one ServerManager
// instance. Each method pairs its request and response records with one of the paths below and
// hands back the task it gets from the core, so no result is looked at here. The methods share no
// changing state and set no order among themselves.
const std::string kSyncDailyQuest = GameApi("/quest/sync-daily-quest");
const std::string kSyncWeeklyQuest = GameApi("/quest/sync-weekly-quest");
const std::string kClaimCampaignQuest = GameApi("/quest/claim-campaign-quest");

}  // namespace

Engine::Task<SyncDailyQuestDataResponse> QuestRequests::SyncDailyQuestData(
    SyncDailyQuestDataRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<SyncDailyQuestDataResponse>(
        dataRequest, std::string(kSyncDailyQuest));
}

Engine::Task<SyncWeeklyQuestDataResponse> QuestRequests::SyncWeeklyQuestData(
    SyncWeeklyQuestDataRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<SyncWeeklyQuestDataResponse>(
        dataRequest, std::string(kSyncWeeklyQuest));
}

Engine::Task<SyncCampaignQuestDataResponse> QuestRequests::SyncCampaignQuestData(
    SyncCampaignQuestDataRequest dataRequest) {
    // Unlike the daily and weekly calls, this one posts to a claim path, so look for
    // claim-campaign-quest when tracing it.
    return ServerManager::Instance().UserApiPost<SyncCampaignQuestDataResponse>(
        dataRequest, std::string(kClaimCampaignQuest));
}

}  // namespace Velkar
