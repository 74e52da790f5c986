// Configuration rows of the regal battle pass and the twisted-bounty pass.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// A reward row of a regal pass set.
struct RegalBattlePassSetRewardConfig {
    int id = 0;
    int setNumber = 0;
    int requirePoint = 0;
    ListItemFromConfig freeReward;
    ListItemFromConfig premiumReward;
    bool showEffect = false;
    bool showEffectPremium = false;
    VELKAR_RECORD(RegalBattlePassSetRewardConfig, id, setNumber, requirePoint, freeReward,
                  premiumReward, showEffect, showEffectPremium)
};

// A regal pass set, unlocked at a campaign stage.
struct RegalBattlePassSetConfig {
    int setNumber = 0;
    int stage = 0;
    std::string reward;
    VELKAR_RECORD(RegalBattlePassSetConfig, setNumber, stage, reward)
};

// A reward row of a twisted-bounty set.
struct TwistedBountyRewardConfig {
    int id = 0;
    int setNumber = 0;
    int requirePoint = 0;
    ListItemFromConfig freeReward;
    ListItemFromConfig premiumReward;
    bool showEffect = false;
    bool showEffectPremium = false;
    VELKAR_RECORD(TwistedBountyRewardConfig, id, setNumber, requirePoint, freeReward, premiumReward,
                  showEffect, showEffectPremium)
};

// A twisted-bounty set.
struct TwistedBountySetRewardConfig {
    int setNumber = 0;
    int stage = 0;
    std::string reward;
    VELKAR_RECORD(TwistedBountySetRewardConfig, setNumber, stage, reward)
};

struct RegalBattlePassConstantConfig {
    int seasonDuration = 42;
    int daysAfterFirstLogin = 3;
    VELKAR_RECORD(RegalBattlePassConstantConfig, seasonDuration, daysAfterFirstLogin)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<RegalBattlePassConstantConfig>)

}  // namespace Velkar
