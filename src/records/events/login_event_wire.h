// Requests and answers of the log-in events and the timed reward events: the seven-day event,
// the seven- and thirty-day log-in rewards, the spend gift, the online-time rewards and the
// collect-heroes event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/events/event_save.h"
#include "records/net/base_response.h"

namespace Velkar {

struct SevenDayEventResponse : BaseResponse {
    Ref<SevenDaysEventData> sevenDays;
    VELKAR_RECORD_DERIVED(SevenDayEventResponse, BaseResponse, sevenDays)
};

// The envelope's `rewards` holds what the day gave; `days` is the whole new day list.
struct ClaimSevenDayResponse : BaseResponse {
    std::vector<Ref<EachDayItemRewardsData>> days;
    VELKAR_RECORD_DERIVED(ClaimSevenDayResponse, BaseResponse, days)
};

// Claimed by a GET: nothing of it is sent.
struct ClaimSevenDaysLoginRequest {
    VELKAR_RECORD(ClaimSevenDaysLoginRequest)
};

struct ClaimSevenDaysLoginResponse : BaseResponse {
    DicItem dictReward;
    Ref<SevenDaysLogin> sevenDaysLogin;
    VELKAR_RECORD_DERIVED(ClaimSevenDaysLoginResponse, BaseResponse, dictReward, sevenDaysLogin)
};

// What a thirty-day claim takes: a day's reward or a group's bonus chest.
enum class ClaimType { NORMAL = 0, ESPECIALLY = 1 };
VELKAR_ENUM(ClaimType, NORMAL, ESPECIALLY)

// `type` is the name of a `ClaimType`; `day` is the row's day.
struct ClaimThirtyDaysLoginRequest {
    std::string type;
    int day = 0;
    VELKAR_RECORD(ClaimThirtyDaysLoginRequest, type, day)
};

struct ClaimThirtyDaysLoginResponse : BaseResponse {
    Ref<ThirtyDaysLogin> thirtyDaysLogin;
    DicItem dictReward;
    VELKAR_RECORD_DERIVED(ClaimThirtyDaysLoginResponse, BaseResponse, thirtyDaysLogin, dictReward)
};

struct ClaimGiftConsumptionRequest {
    std::string configId;
    VELKAR_RECORD(ClaimGiftConsumptionRequest, configId)
};

// The spend gift after the claim; the envelope's `rewards` holds what was granted.
struct ClaimGiftConsumptionResponse : BaseResponse {
    float totalPurchased = 0;
    int totalClaimed = 0;
    std::int64_t endTime = 0;
    std::vector<std::string> claimed;
    VELKAR_RECORD_DERIVED(ClaimGiftConsumptionResponse, BaseResponse, totalPurchased, totalClaimed,
                          endTime, claimed)
};

// One milestone of the spend gift: the payment points it needs and what it gives.
struct MilestoneRewardResponse {
    int milestone = 0;
    std::vector<Item> rewards;
    bool isClaimed = false;
    VELKAR_RECORD(MilestoneRewardResponse, milestone, rewards, isClaimed)
};

struct ConsumptionResponse : BaseResponse {
    int paymentPoint = 0;
    std::int64_t endTime = 0;
    std::vector<Ref<MilestoneRewardResponse>> milestones;
    VELKAR_RECORD_DERIVED(ConsumptionResponse, BaseResponse, paymentPoint, endTime, milestones)
};

// The whole milestone row after a claim; what it gave is in the envelope's `rewards`.
struct ClaimConsumptionMilestoneResponse : BaseResponse {
    std::vector<Ref<MilestoneRewardResponse>> milestones;
    VELKAR_RECORD_DERIVED(ClaimConsumptionMilestoneResponse, BaseResponse, milestones)
};

// The online seconds counted by the server and the online rewards taken, by reward id.
struct OnlineRewardCheckResponse : BaseResponse {
    bool isValid = false;
    std::int64_t totalOnlineSeconds = 0;
    OrderedMap<int, bool> claimed;
    VELKAR_RECORD_DERIVED(OnlineRewardCheckResponse, BaseResponse, isValid, totalOnlineSeconds,
                          claimed)
};

// `id` -1 claims every reward that is ready.
struct OnlineRewardClaimRequest {
    int id = 0;
    VELKAR_RECORD(OnlineRewardClaimRequest, id)
};

// What the claim gave is the envelope's `rewards`.
struct OnlineRewardClaimResponse : BaseResponse {
    bool isValid = false;
    std::int64_t totalOnlineSeconds = 0;
    OrderedMap<int, bool> claimed;
    VELKAR_RECORD_DERIVED(OnlineRewardClaimResponse, BaseResponse, isValid, totalOnlineSeconds,
                          claimed)
};

struct CollectHeroesDataResponse : BaseResponse {
    Ref<CollectHeroesData> collectHeroesData;
    VELKAR_RECORD_DERIVED(CollectHeroesDataResponse, BaseResponse, collectHeroesData)
};

// `index` is the claimed row's position in the milestone table, from 0.
struct CollectHeroesClaimMilestoneRewardsRequest {
    int index = 0;
    VELKAR_RECORD(CollectHeroesClaimMilestoneRewardsRequest, index)
};

struct CollectHeroesClaimMilestoneRewardsResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(CollectHeroesClaimMilestoneRewardsResponse, BaseResponse)
};

}  // namespace Velkar
