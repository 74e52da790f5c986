// The challenge mode's messages: the season, a stage's result and the milestone claim.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"
#include "records/campaign/campaign_save.h"
#include "records/modes/modes_save.h"
#include "records/net/base_response.h"

namespace Velkar {

// A star milestone as the server may send it; the client reads the configuration instead.
struct ChallengeReward {
    int starsRequest = 0;
    bool isClaimed = false;
    VELKAR_RECORD(ChallengeReward, starsRequest, isClaimed)
};

struct ChallengeGetRequest {
    VELKAR_RECORD(ChallengeGetRequest)
};

struct ChallengeGetResponse {
    std::string errorMessage;
    int errorCode = 0;
    int httpCode = 0;
    Ref<NoticeObj> noticeObj;
    Ref<ChallengeMode> challenge;
    VELKAR_RECORD(ChallengeGetResponse, errorMessage, errorCode, httpCode, noticeObj, challenge)
};

struct ChallengeBattleResultRequest {
    int stageId = 0;
    std::string challengeId;
    int starFlags = 0;
    VELKAR_RECORD(ChallengeBattleResultRequest, stageId, challengeId, starFlags)
};

struct ChallengeBattleResultResponse : BaseResponse {
    bool success = false;
    Ref<ChallengeStage> stage;
    VELKAR_RECORD_DERIVED(ChallengeBattleResultResponse, BaseResponse, success, stage)
};

struct ChallengeClaimRewardsRequest {
    VELKAR_RECORD(ChallengeClaimRewardsRequest)
};

// `rewards` are the milestone ids now claimed; what they gave is `itemClaimed`, and the
// inventory amounts after the claim are `inventoryUpdate`.
struct ChallengeClaimRewardsResponse {
    std::string errorMessage;
    int errorCode = 0;
    int httpCode = 0;
    Ref<NoticeObj> noticeObj;
    std::vector<int> rewards;
    OrderedMap<std::string, float> itemClaimed;
    OrderedMap<std::string, float> inventoryUpdate;
    int currentLevel = 0;
    int currentExp = 0;
    int currentVip = 0;
    int maxSlotChar = 0;
    Ref<BountyData> bounty;
    VELKAR_RECORD(ChallengeClaimRewardsResponse, errorMessage, errorCode, httpCode, noticeObj,
                  rewards, itemClaimed, inventoryUpdate, currentLevel, currentExp, currentVip,
                  maxSlotChar, bounty)
};

}  // namespace Velkar
