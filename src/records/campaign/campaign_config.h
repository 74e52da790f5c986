// Configuration rows of the campaign: world-map stages, idle and fast rewards.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// One campaign stage; `id` is area x 1000 + stage.
struct WorldMapConfig {
    int id = 0;
    std::string listFollowerId;
    std::string listFollowerIdBoss;
    ListItemFromConfig idleReward;
    std::string bossReward;
    int typeCinematic = 0;
    ListItemFromConfig rewardMap;
    int enviromentId = 0;
    VELKAR_RECORD(WorldMapConfig, id, listFollowerId, listFollowerIdBoss, idleReward, bossReward,
                  typeCinematic, rewardMap, enviromentId)
};

// The price of one fast-reward use, by the number of uses already made today.
struct FastRewardConfig {
    int times = 0;
    ItemFromConfig cost;
    int watchAds = 0;
    VELKAR_RECORD(FastRewardConfig, times, cost, watchAds)
};

// The idle chests of a stage: entries "id-count-seconds" joined by ";".
struct IdleChestRewardConfig {
    int stage = 0;
    std::string item;
    VELKAR_RECORD(IdleChestRewardConfig, stage, item)
};

// An idle reward kind: `reward` is item ids joined by ";".
struct IdleRewardConfig {
    std::string id;
    std::string reward;
    std::string type;
    VELKAR_RECORD(IdleRewardConfig, id, reward, type)
};

}  // namespace Velkar
