// Save sections of the campaign: position and ladder scores, idle and fast rewards, towers and
// the bounty board.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// The campaign position (area x 1000 + stage of the last cleared stage) and ladder scores.
struct LbData {
    int currentAreaStage = 0;
    int machineScore = 0;
    int beastScore = 0;
    int humanScore = 0;
    int worldTowerScore = 0;
    VELKAR_RECORD(LbData, currentAreaStage, machineScore, beastScore, humanScore, worldTowerScore)
};

struct IdleChestReward {
    std::int64_t claimedTime = 0;
    std::vector<float> nextRandomRates;
    VELKAR_RECORD(IdleChestReward, claimedTime, nextRandomRates)
};

// Idle loot state.
struct IdleReward {
    std::int64_t startIdleTime = 0;
    std::int64_t totalIdleTime = 0;
    DicItem remainRewards;
    int multipleRewardUsed = 0;
    int multipleRewardAdNumber = 0;
    std::int64_t resetTime = 0;
    std::int64_t claimedNumber = 0;
    std::vector<Ref<IdleChestReward>> chests;
    VELKAR_RECORD(IdleReward, startIdleTime, totalIdleTime, remainRewards, multipleRewardUsed,
                  multipleRewardAdNumber, resetTime, claimedNumber, chests)
};

// Fast-reward uses made today and the next daily reset.
struct FastReward {
    int getRewardCount = 0;
    std::int64_t dayResetReward = 0;
    VELKAR_RECORD(FastReward, getRewardCount, dayResetReward)
};

// Progress in one tower; `type` is the lower-case tower name.
struct TowerInfo {
    std::string type;
    int floors = 0;
    std::vector<std::string> lstHeroId;
    int times = 0;
    VELKAR_RECORD(TowerInfo, type, floors, lstHeroId, times)
};

// Towers by lower-case name. The server sends a list of TowerInfo.
struct DicTowerInfo : OrderedMap<std::string, Ref<TowerInfo>> {
    using OrderedMap<std::string, Ref<TowerInfo>>::OrderedMap;
};

struct TowerData {
    DicTowerInfo towerInfos;
    std::int64_t resetTime = 0;
    VELKAR_RECORD(TowerData, towerInfos, resetTime)
};

// A quest on the bounty board.
struct BountyQuest {
    int id = 0;
    std::int64_t startTime = 0;
    std::vector<std::string> characterCardIds;
    bool bonusActive = false;
    VELKAR_RECORD(BountyQuest, id, startTime, characterCardIds, bonusActive)
};

struct BountyData {
    std::int64_t resetTime = 0;
    int level = 0;
    int countToNextLevel = 0;
    OrderedMap<int, Ref<BountyQuest>> quests;
    VELKAR_RECORD(BountyData, resetTime, level, countToNextLevel, quests)
};

VELKAR_CUSTOM_JSON(DicTowerInfo)

}  // namespace Velkar
