// Requests and answers of the free-ad rewards and the ad team buff.
#pragma once

#include "records/core/items.h"
#include "records/net/base_response.h"

namespace Velkar {

// The row of a watched ad or a claim: both free-ad reward calls take this body.
struct ViewFreeAdRewardRequestDto {
    std::string id;
    VELKAR_RECORD(ViewFreeAdRewardRequestDto, id)
};

// The row's progress after one more watched ad.
struct FreeAdRewardProgressViewResponse : BaseResponse {
    std::string id;
    int acquireNumber = 0;
    bool isClaimed = false;
    VELKAR_RECORD_DERIVED(FreeAdRewardProgressViewResponse, BaseResponse, id, acquireNumber,
                          isClaimed)
};

// What a claimed row added and the new amounts.
struct ClaimFreeAdRewardClaimResponse : BaseResponse {
    DicItem itemsAdded;
    DicItem itemsRemain;
    VELKAR_RECORD_DERIVED(ClaimFreeAdRewardClaimResponse, BaseResponse, itemsAdded, itemsRemain)
};

// Declared by the server; claims send ViewFreeAdRewardRequestDto.
struct ClaimFreeAdRewardRequestDto {
    std::string id;
    VELKAR_RECORD(ClaimFreeAdRewardRequestDto, id)
};

// The body of both team-buff calls.
struct FreeAdsBuffRequestDto {
    VELKAR_RECORD(FreeAdsBuffRequestDto)
};

struct FreeAdsBuffResponse : BaseResponse {
    std::int64_t buffLastTime = 0;
    int buffAdNumber = 0;
    VELKAR_RECORD_DERIVED(FreeAdsBuffResponse, BaseResponse, buffLastTime, buffAdNumber)
};

struct ViewAdBuffResponse : BaseResponse {
    int buffAdNumber = 0;
    VELKAR_RECORD_DERIVED(ViewAdBuffResponse, BaseResponse, buffAdNumber)
};

// Declared by the server, never sent or received.
struct ClaimRewardedAdRequest {
    VELKAR_RECORD(ClaimRewardedAdRequest)
};
struct ClaimRewardedAdResponse {
    std::string errorMessage;
    int errorCode = 0;
    int httpCode = 0;
    Ref<NoticeObj> noticeObj;
    DicItem itemsRemain;
    VELKAR_RECORD(ClaimRewardedAdResponse, errorMessage, errorCode, httpCode, noticeObj,
                  itemsRemain)
};

}  // namespace Velkar
