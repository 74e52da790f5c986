// Configuration rows of the log-in and timed reward events.
#pragma once

#include "records/core/items.h"

namespace Velkar {

enum class BubbleFrameType { Blue = 0, Purple = 1, Yellow = 2 };
VELKAR_ENUM(BubbleFrameType, Blue, Purple, Yellow)

struct SevenDaysLoginConfig {
    int day = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(SevenDaysLoginConfig, day, reward)
};

struct ThirtyDaysLoginConfig {
    int day = 0;
    ItemFromConfig reward;
    VELKAR_RECORD(ThirtyDaysLoginConfig, day, reward)
};

// The chest that follows day 15, 30, ... of the thirty-day log-in.
struct ThirtyDailyBanerConfig {
    int day = 0;
    std::string bannerName;
    ListItemFromConfig reward;
    VELKAR_RECORD(ThirtyDailyBanerConfig, day, bannerName, reward)
};

// A milestone of the spend gift.
struct GiftForConsumptionConfig {
    std::string configId;
    int milestone = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(GiftForConsumptionConfig, configId, milestone, reward)
};

// A bubble of the online-time rewards.
struct OnlineRewardConfig {
    int id = 0;
    std::int64_t timeRequire = 0;
    std::int64_t totalTimeRequire = 0;
    ListItemFromConfig reward;
    BubbleFrameType bubbleFrame = BubbleFrameType::Blue;
    Vector3 position;
    Vector3 size;
    VELKAR_RECORD(OnlineRewardConfig, id, timeRequire, totalTimeRequire, reward, bubbleFrame,
                  position, size)
};

}  // namespace Velkar
