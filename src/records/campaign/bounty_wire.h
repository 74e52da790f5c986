// Requests and answers of the bounty board and of the world map's chest claim.
#pragma once

#include "records/campaign/campaign_save.h"
#include "records/net/base_response.h"

namespace Velkar {

struct StartBountyQuestRequest {
    int bountyQuestId = 0;
    std::vector<std::string> characterCardIds;
    VELKAR_RECORD(StartBountyQuestRequest, bountyQuestId, characterCardIds)
};

struct StartBountyQuestResponse : BaseResponse {
    Ref<BountyQuest> bountyQuest;
    VELKAR_RECORD_DERIVED(StartBountyQuestResponse, BaseResponse, bountyQuest)
};

// One quest of a dispatch-all and the heroes it sends.
struct RequestData {
    int bountyQuestId = 0;
    std::vector<std::string> characterCardIds;
    VELKAR_RECORD(RequestData, bountyQuestId, characterCardIds)
};

struct StartAllBountyQuestRequest {
    std::vector<Ref<RequestData>> requestData;
    VELKAR_RECORD(StartAllBountyQuestRequest, requestData)
};

struct StartAllBountyQuestResponse : BaseResponse {
    std::vector<Ref<BountyQuest>> bountyQuestData;
    int amountStated = 1;
    VELKAR_RECORD_DERIVED(StartAllBountyQuestResponse, BaseResponse, bountyQuestData, amountStated)
};

struct ClaimBountyQuestRequest {
    int bountyQuestId = 0;
    VELKAR_RECORD(ClaimBountyQuestRequest, bountyQuestId)
};

// `itemCount` is the new amount held of `rewardId`, not the gain.
struct ClaimBountyQuestResponse : BaseResponse {
    bool bonusActive = false;
    std::string rewardId;
    float itemCount = 0;
    Ref<BountyData> bounty;
    int questId = 0;
    VELKAR_RECORD_DERIVED(ClaimBountyQuestResponse, BaseResponse, bonusActive, rewardId, itemCount,
                          bounty, questId)
};

struct ClaimAllBountyQuestRequest {
    std::vector<int> bountyQuestIds;
    VELKAR_RECORD(ClaimAllBountyQuestRequest, bountyQuestIds)
};

// `updatedItems` holds new amounts held.
struct ClaimAllBountyQuestResponse : BaseResponse {
    bool bonusActive = false;
    OrderedMap<std::string, float> updatedItems;
    Ref<BountyData> bounty;
    std::vector<int> questIds;
    VELKAR_RECORD_DERIVED(ClaimAllBountyQuestResponse, BaseResponse, bonusActive, updatedItems,
                          bounty, questIds)
};

// The refresh is a GET: nothing of the request travels.
struct RefreshBountyRequest {
    VELKAR_RECORD(RefreshBountyRequest)
};

struct RefreshBountyResponse : BaseResponse {
    Ref<BountyData> bounty;
    std::string itemUsed;
    float itemRemain = 0;
    VELKAR_RECORD_DERIVED(RefreshBountyResponse, BaseResponse, bounty, itemUsed, itemRemain)
};

struct ClaimMapRewardRequest {
    int stage = 0;
    VELKAR_RECORD(ClaimMapRewardRequest, stage)
};

// The chest's rewards come in the envelope.
struct ClaimMapRewardResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ClaimMapRewardResponse, BaseResponse)
};

}  // namespace Velkar
