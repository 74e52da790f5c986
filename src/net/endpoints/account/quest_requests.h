// The quest synchronisation requests.
#pragma once

#include "engine/task/task.h"

namespace Velkar {

struct SyncDailyQuestDataRequest;
struct SyncDailyQuestDataResponse;
struct SyncWeeklyQuestDataRequest;
struct SyncWeeklyQuestDataResponse;
struct SyncCampaignQuestDataRequest;
struct SyncCampaignQuestDataResponse;

// The daily, weekly and campaign quest synchronisation. Each yields the envelope unchanged; the
// caller shows the error.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class QuestRequests {
public:
    QuestRequests() = delete;

    static Engine::Task<SyncDailyQuestDataResponse> SyncDailyQuestData(
        SyncDailyQuestDataRequest dataRequest);
    static Engine::Task<SyncWeeklyQuestDataResponse> SyncWeeklyQuestData(
        SyncWeeklyQuestDataRequest dataRequest);
    static Engine::Task<SyncCampaignQuestDataResponse> SyncCampaignQuestData(
        SyncCampaignQuestDataRequest dataRequest);
};

}  // namespace Velkar
