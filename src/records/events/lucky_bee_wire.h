// The lucky bee's player record and its event configuration, both fetched from the server. The
// client reads only the gacha points, the points goal and the gacha's possible rewards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/net/base_response.h"

namespace Velkar {

// The player's lucky-bee record. Its boss list is not read by the client.
struct LuckyBeeResponseDto : BaseResponse {
    std::int64_t userId = 0;
    std::int64_t eventSeasonId = 0;
    std::vector<Item> exchangedItems;
    int fightBossNumber = 0;
    int bossTicket = 0;
    std::int64_t bossResetTime = 0;
    int gachaPoint = 0;
    std::string currentBossId;
    int claimedFightBossRewardTimes = 0;
    VELKAR_RECORD_DERIVED(LuckyBeeResponseDto, BaseResponse, userId, eventSeasonId, exchangedItems,
                          fightBossNumber, bossTicket, bossResetTime, gachaPoint, currentBossId,
                          claimedFightBossRewardTimes)
};

// One possible gacha outcome; special outcomes are shown apart from the basic ones.
struct LuckyBeeGacha {
    ListItemFromServer reward;
    float weight = 0;
    float rate = 0;
    bool isSpecial = false;
    VELKAR_RECORD(LuckyBeeGacha, reward, weight, rate, isSpecial)
};

struct LuckyBeeConstantConfig {
    std::string bossIds;
    int bossTicketPerDay = 0;
    int unlockStage = 0;
    int eachBossDay = 0;
    int collectRewardDays = 0;
    ListItem4 fightBossReward;
    ListItem4 exchangeItemEndEvent;
    ListItemFromServer resetTicketCost;
    ListItemFromServer gachaCost;
    int gachaPointReceivedPerTime = 0;
    int gachaPointRewardRequire = 0;
    ListItemFromServer gachaPointReward;
    int eventDealStageRequire = 0;
    int eventDealVipRequire = 0;
    VELKAR_RECORD(LuckyBeeConstantConfig, bossIds, bossTicketPerDay, unlockStage, eachBossDay,
                  collectRewardDays, fightBossReward, exchangeItemEndEvent, resetTicketCost,
                  gachaCost, gachaPointReceivedPerTime, gachaPointRewardRequire, gachaPointReward,
                  eventDealStageRequire, eventDealVipRequire)
};

struct LuckyBeeBossRankRewardItem {
    int rankRange = 0;
    ListItemFromServer reward;
    VELKAR_RECORD(LuckyBeeBossRankRewardItem, rankRange, reward)
};

struct LuckyBeeDailyQuestRewardItem {
    int requirePoint = 0;
    ListItemFromServer reward;
    VELKAR_RECORD(LuckyBeeDailyQuestRewardItem, requirePoint, reward)
};

struct LuckyBeeExchangeItem {
    std::string id;
    int require = 0;
    ListItemFromServer price;
    int limit = 0;
    ListItemFromServer rewards;
    VELKAR_RECORD(LuckyBeeExchangeItem, id, require, price, limit, rewards)
};

// The event configuration; the first constant row holds the event's settings.
struct LuckyBeeConfig : BaseResponse {
    std::vector<Ref<Velkar::LuckyBeeBossRankRewardItem>> LuckyBeeBossRankRewardConfig;
    std::vector<Ref<Velkar::LuckyBeeConstantConfig>> LuckyBeeConstantConfig;
    std::vector<Ref<LuckyBeeDailyQuestRewardItem>> LuckyBeeDailyQuestReward;
    std::vector<Ref<LuckyBeeExchangeItem>> LuckyBeeExchangeItemConfig;
    std::vector<Ref<Velkar::LuckyBeeGacha>> LuckyBeeGachaConfig;
    VELKAR_RECORD_DERIVED(LuckyBeeConfig, BaseResponse, LuckyBeeBossRankRewardConfig,
                          LuckyBeeConstantConfig, LuckyBeeDailyQuestReward,
                          LuckyBeeExchangeItemConfig, LuckyBeeGachaConfig)
};

}  // namespace Velkar
