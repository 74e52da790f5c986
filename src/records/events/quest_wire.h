// Requests and answers of the quest endpoints, and the pushed quest update.
#pragma once

#include "records/campaign/campaign_save.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"
#include "records/net/base_response.h"

namespace Velkar {

// A quest group as the client posts it: the progress travels as an object keyed by quest id,
// unlike the list form the server answers with.
struct GroupQuestRequest {
    OrderedMap<std::string, Ref<QuestProgress>> progress;
    ListBool claimReward;
    std::int64_t resetTime = 0;
    VELKAR_RECORD(GroupQuestRequest, progress, claimReward, resetTime)
};

struct SyncDailyQuestDataRequest {
    GroupQuestRequest questData;
    VELKAR_RECORD(SyncDailyQuestDataRequest, questData)
};

struct SyncWeeklyQuestDataRequest {
    GroupQuestRequest questData;
    VELKAR_RECORD(SyncWeeklyQuestDataRequest, questData)
};

struct SyncDailyQuestDataResponse : BaseResponse {
    OrderedMap<std::string, float> itemsRemain;
    int pointBattlePass = 0;
    Ref<BattlePassReponse> battlePass;
    VELKAR_RECORD_DERIVED(SyncDailyQuestDataResponse, BaseResponse, itemsRemain, pointBattlePass,
                          battlePass)
};

struct SyncWeeklyQuestDataResponse : BaseResponse {
    OrderedMap<std::string, float> itemsRemain;
    int pointBattlePass = 0;
    VELKAR_RECORD_DERIVED(SyncWeeklyQuestDataResponse, BaseResponse, itemsRemain, pointBattlePass)
};

// The answer of the quest and chest claims of the training camp and the guild missions.
struct ClaimQuestResponse : BaseResponse {
    int gloriousPoint = 0;
    VELKAR_RECORD_DERIVED(ClaimQuestResponse, BaseResponse, gloriousPoint)
};

struct SyncCampaignQuestDataRequest {
    std::string questId;
    VELKAR_RECORD(SyncCampaignQuestDataRequest, questId)
};

struct SyncCampaignQuestDataResponse : BaseResponse {
    std::optional<OrderedMap<std::string, float>> itemsRemain;
    int currentLevelVip = 0;
    Ref<BountyData> bountyData;
    int freeArenaTicket = 0;
    Ref<UnitQuest> campaignQuest;
    VELKAR_RECORD_DERIVED(SyncCampaignQuestDataResponse, BaseResponse, itemsRemain, currentLevelVip,
                          bountyData, freeArenaTicket, campaignQuest)
};

// The data of the pushed message "QuestNotification": the quests that changed.
struct UpdateQuestNotificationRequestDto {
    std::string userId;
    std::vector<Ref<UnitQuest>> quests;
    VELKAR_RECORD(UpdateQuestNotificationRequestDto, userId, quests)
};

}  // namespace Velkar
