// Wire records of the idle loot and the fast rewards: what the client posts and what the
// server answers when the loot is checked or claimed.
#pragma once

#include "records/core/items.h"
#include "records/net/base_response.h"

namespace Velkar {

// Asks what the idle run has earned so far.
struct CheckIdleRewardRequest {
    VELKAR_RECORD(CheckIdleRewardRequest)
};

// The loot waiting now, and the multiplier of a running idle-loot event.
struct CheckIdleRewardResponse : BaseResponse {
    std::vector<Item> rewards;
    int multipleReward = 1;
    std::int64_t multipleRewardEventEndTime = 0;
    VELKAR_RECORD_DERIVED(CheckIdleRewardResponse, BaseResponse, rewards, multipleReward,
                          multipleRewardEventEndTime)
};

// Claims the idle loot with the multiplier that applies to it.
struct ClaimIdleRewardRequest {
    int multiple = 1;
    VELKAR_RECORD(ClaimIdleRewardRequest, multiple)
};

// The new idle timer and account level; the claimed items come in the envelope.
struct ClaimIdleRewardResponse : BaseResponse {
    std::int64_t startIdleTime = 0;
    std::int64_t totalIdleTime = 0;
    int newLevel = 0;
    int currentExp = 0;
    int multipleRewardUsed = 0;
    std::int64_t claimedNumber = 0;
    VELKAR_RECORD_DERIVED(ClaimIdleRewardResponse, BaseResponse, startIdleTime, totalIdleTime,
                          newLevel, currentExp, multipleRewardUsed, claimedNumber)
};

// Uses one fast reward, paid by premium currency or by ads watched.
struct ClaimFastRewardRequest {
    bool isWatchAds = false;
    VELKAR_RECORD(ClaimFastRewardRequest, isWatchAds)
};

// `items` holds the new totals of the rewarded items; `fastRewardCount` the uses made today.
struct ClaimFastRewardResponse : BaseResponse {
    OrderedMap<std::string, float> items;
    int fastRewardCount = 0;
    OrderedMap<std::string, float> updateCur;
    int newLevel = 0;
    int currentExp = 0;
    VELKAR_RECORD_DERIVED(ClaimFastRewardResponse, BaseResponse, items, fastRewardCount, updateCur,
                          newLevel, currentExp)
};

}  // namespace Velkar
