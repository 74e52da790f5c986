// The fortune wheel event as the server sends it: the slices, milestones and constants of the
// season, the player's event record with its quests, and the answers of a spin and the claims.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/net/base_response.h"

namespace Velkar {

// One slice of the wheel; only the first reward is shown.
struct LuckySpinRewardConfig {
    int id = 0;
    ListItemFromServer rewards;
    VELKAR_RECORD(LuckySpinRewardConfig, id, rewards)
};

// One milestone of fortune points. Ids run 1, 2, 3, ... in list order and points ascend.
struct LuckySpinMilestoneConfig {
    int id = 0;
    int milestone = 0;
    ListItemFromServer freeRewards;
    ListItemFromServer premiumRewards;
    bool showEffect = false;
    bool showEffectPremium = false;
    VELKAR_RECORD(LuckySpinMilestoneConfig, id, milestone, freeRewards, premiumRewards, showEffect,
                  showEffectPremium)
};

// The event's constants. `stage` is the campaign stage (area x 1000 + stage) that opens the
// event; the bonuses and the spin price are the server's business.
struct LuckySpinConstantConfig {
    int stage = 0;
    ListItemFromServer priceEachTurn;
    int premiumPlusBonus = 0;
    int premiumMultiplicationBonus = 0;
    ListItemFromServer resetRewardReceivedCost;
    VELKAR_RECORD(LuckySpinConstantConfig, stage, priceEachTurn, premiumPlusBonus,
                  premiumMultiplicationBonus, resetRewardReceivedCost)
};

struct LuckySpinConfigResponseDto : BaseResponse {
    // Members are named as the tables of the wire, after their row types.
    std::vector<Velkar::LuckySpinRewardConfig> LuckySpinRewardConfig;
    std::vector<Velkar::LuckySpinMilestoneConfig> LuckySpinMilestoneConfig;
    std::vector<Velkar::LuckySpinConstantConfig> LuckySpinConstantConfig;
    VELKAR_RECORD_DERIVED(LuckySpinConfigResponseDto, BaseResponse, LuckySpinRewardConfig,
                          LuckySpinMilestoneConfig, LuckySpinConstantConfig)
};

// One event quest; `progress` may pass `requireNumber`.
struct UserQuestResponseDto {
    int id = 0;
    int progress = 0;
    std::vector<Item> rewards;
    int requireNumber = 0;
    std::string type;
    bool isClaimed = false;
    VELKAR_RECORD(UserQuestResponseDto, id, progress, rewards, requireNumber, type, isClaimed)
};

// The player's event record; `endTime` is Unix ms.
struct LuckySpinResponseDto : BaseResponse {
    std::vector<int> rewardReceived;
    std::int64_t endTime = 0;
    std::vector<int> milestoneClaimed;
    bool hasPremium = false;
    std::vector<Ref<UserQuestResponseDto>> quests;
    VELKAR_RECORD_DERIVED(LuckySpinResponseDto, BaseResponse, rewardReceived, endTime,
                          milestoneClaimed, hasPremium, quests)
};

// The point bonus a spin earned; `bonus` 1 is none.
struct LuckySpinFortunePointResponseDto {
    int configId = 0;
    int bonus = 1;
    VELKAR_RECORD(LuckySpinFortunePointResponseDto, configId, bonus)
};

// A spin: the slice won, counted from 1 in slice order, and its point bonus.
struct GachaLuckySpinResponseDto : BaseResponse {
    int rewardReceived = 0;
    LuckySpinFortunePointResponseDto fortunePointBonus;
    VELKAR_RECORD_DERIVED(GachaLuckySpinResponseDto, BaseResponse, rewardReceived,
                          fortunePointBonus)
};

struct ClaimLuckySpinMilestoneResponseDto : BaseResponse {
    std::vector<int> milestoneClaimed;
    VELKAR_RECORD_DERIVED(ClaimLuckySpinMilestoneResponseDto, BaseResponse, milestoneClaimed)
};

struct ClaimLuckySpinQuestResponseDto : BaseResponse {
    std::vector<Ref<UserQuestResponseDto>> quests;
    VELKAR_RECORD_DERIVED(ClaimLuckySpinQuestResponseDto, BaseResponse, quests)
};

// The answer a reset of the received slices would bring; no request of the client sends one.
struct ResetLuckySpinResponseDto : BaseResponse {
    std::vector<int> rewardReceived;
    VELKAR_RECORD_DERIVED(ResetLuckySpinResponseDto, BaseResponse, rewardReceived)
};

struct ClaimQuestRequestDto {
    int questId = 0;
    VELKAR_RECORD(ClaimQuestRequestDto, questId)
};

// A cell request of the same family; no operation of the event sends it.
struct GachaCellRewardRequestDto {
    int cellIndex = 0;
    VELKAR_RECORD(GachaCellRewardRequestDto, cellIndex)
};

}  // namespace Velkar
