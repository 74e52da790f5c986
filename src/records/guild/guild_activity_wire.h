// The guild's shared activities on the wire: shard donations between members, morale boosts,
// the glorious missions with their milestone chests, the mission contributors, and the research
// and reset of guild skills.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/guild/guild_core_wire.h"
#include "records/guild/guild_save.h"
#include "records/modes/modes_save.h"
#include "records/net/base_response.h"

namespace Velkar {

// ---- Donations -------------------------------------------------------------------------------

// The shard ("HS_" + hero id) a member asks the guild for.
struct GuildRequestDonateRequest {
    std::string itemId;
    VELKAR_RECORD(GuildRequestDonateRequest, itemId)
};

struct GuildRequestDonateResponse : BaseResponse {
    std::string status;
    VELKAR_RECORD_DERIVED(GuildRequestDonateResponse, BaseResponse, status)
};

// `updatedItems`: the donor's new absolute amounts.
struct GuildDonateResponse : BaseResponse {
    std::string status;
    OrderedMap<std::string, float> updatedItems;
    VELKAR_RECORD_DERIVED(GuildDonateResponse, BaseResponse, status, updatedItems)
};

// One open request; `number` is how many shards it has received so far.
struct GuildRequestDonateInfoResponse {
    std::string userId;
    std::string guildId;
    std::string avatarId;
    std::string name;
    std::string itemId;
    float number = 0;
    std::int64_t requestedAt = 0;
    bool isSelf = false;
    VELKAR_RECORD(GuildRequestDonateInfoResponse, userId, guildId, avatarId, name, itemId, number,
                  requestedAt, isSelf)
};

struct GuildRequestDonateInfoListResponse : BaseResponse {
    std::vector<Ref<GuildRequestDonateInfoResponse>> requests;
    std::string status;
    VELKAR_RECORD_DERIVED(GuildRequestDonateInfoListResponse, BaseResponse, requests, status)
};

// A gift the player received.
struct GuildDonateLogResponse {
    std::string donatorId;
    std::string itemId;
    float number = 0;
    std::string donatorName;
    std::string donatorAvatarId;
    std::string frameId;
    std::int64_t donatedAt = 0;
    VELKAR_RECORD(GuildDonateLogResponse, donatorId, itemId, number, donatorName, donatorAvatarId,
                  frameId, donatedAt)
};

struct GuildDonateLogListResponse : BaseResponse {
    std::vector<Ref<GuildDonateLogResponse>> logs;
    std::string status;
    VELKAR_RECORD_DERIVED(GuildDonateLogListResponse, BaseResponse, logs, status)
};

// ---- Morale ----------------------------------------------------------------------------------

// The morale boost bought.
struct GuildClaimRequest {
    std::string id;
    VELKAR_RECORD(GuildClaimRequest, id)
};

// `remainItems`: the buyer's new absolute amounts after a purchase.
struct MoraleResponse : BaseResponse {
    std::int64_t endTime = 0;
    // Absent when the server sent none.
    std::optional<std::vector<Ref<MoraleUnit>>> morales;
    OrderedMap<std::string, float> remainItems;
    VELKAR_RECORD_DERIVED(MoraleResponse, BaseResponse, endTime, morales, remainItems)

    // A new record that shares the response's list.
    Ref<MoraleData> ConvertToMoraleData() const {
        auto data = Engine::MakeRef<MoraleData>();
        data->endTime = endTime;
        data->morales = morales.value_or(std::vector<Ref<MoraleUnit>>{});
        return data;
    }
};

// ---- Glorious missions -----------------------------------------------------------------------

struct GuildMissionDataResponse : BaseResponse {
    // Absent when the server sent none.
    std::optional<std::vector<Ref<DayTraining>>> days;
    std::int64_t endTime = 0;
    int point = 0;
    ListBool specialClaimed;
    VELKAR_RECORD_DERIVED(GuildMissionDataResponse, BaseResponse, days, endTime, point,
                          specialClaimed)

    Ref<TrainingCampData> ConvertToGuildMissionData() const {
        auto data = Engine::MakeRef<TrainingCampData>();
        data->pages = days.value_or(std::vector<Ref<DayTraining>>{});
        data->endTime = endTime;
        data->point = point;
        data->specialClaimed = specialClaimed;
        return data;
    }
};

// The quest id of a mission claim, or the chest's position in decimal of a chest claim.
struct GuildClaimQuestRequest {
    std::string index;
    VELKAR_RECORD(GuildClaimQuestRequest, index)
};

// The guild's members in ranking order.
struct GuildContributorResponse : BaseResponse {
    std::vector<Ref<GuildMemberResponse>> contributors;
    VELKAR_RECORD_DERIVED(GuildContributorResponse, BaseResponse, contributors)
};

// ---- Skills ----------------------------------------------------------------------------------

// `levelAmount` levels of one skill, gained one after another on the client.
struct GuildResearchRequest {
    std::string id;
    int levelAmount = 0;
    VELKAR_RECORD(GuildResearchRequest, id, levelAmount)
};

struct GuildResearchResponse : BaseResponse {
    std::string status;
    int newLevel = 0;
    OrderedMap<std::string, float> remainItems;
    VELKAR_RECORD_DERIVED(GuildResearchResponse, BaseResponse, status, newLevel, remainItems)
};

// `type`: the range to reset, "Close" or "Far".
struct GuildResetRequest {
    std::string type;
    VELKAR_RECORD(GuildResetRequest, type)
};

// The refund arrives in the envelope's rewards.
struct GuildResetResponse : BaseResponse {
    std::string status;
    VELKAR_RECORD_DERIVED(GuildResetResponse, BaseResponse, status)
};

}  // namespace Velkar
