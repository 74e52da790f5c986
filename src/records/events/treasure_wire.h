// The mystical treasure as the server sends it: tabs of a picture cut into quest pieces, a chest
// at the end of every row and column and one for the whole tab, and the exchange offers; and its
// claims and exchange.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/events/quest_types.h"
#include "records/net/base_response.h"

namespace Velkar {

// One piece and its quest; `index` counts the pieces from 1, row by row.
struct MysticalTreasureTabQuestResponseDto {
    int index = 0;
    QuestTypeV2 questType = QuestTypeV2::Unknown;
    int progressNumber = 0;
    int requiredNumber = 0;
    // Quest conditions under "race" and "range".
    OrderedMap<std::string, std::string> require;
    std::vector<Item> rewards;
    bool isUnlock = false;
    bool isClaimed = false;
    VELKAR_RECORD(MysticalTreasureTabQuestResponseDto, index, questType, progressNumber,
                  requiredNumber, require, rewards, isUnlock, isClaimed)
};

// A chest: row chest ids hold "ROW", column chest ids "COL", the tab's special chest neither.
struct MysticalTreasureSpecialRewardsResponseDto {
    std::string id;
    std::vector<int> questIndexes;
    std::vector<Item> rewards;
    bool isClaimed = false;
    VELKAR_RECORD(MysticalTreasureSpecialRewardsResponseDto, id, questIndexes, rewards, isClaimed)
};

struct MysticalTreasureTabResponse {
    int treasureIndex = 0;
    std::vector<Ref<MysticalTreasureTabQuestResponseDto>> quests;
    std::vector<Item> allRewards;
    bool isUnlock = false;
    std::vector<std::string> specialClaimed;
    int questCompleted = 0;
    // 0: no unlock time.
    std::int64_t timeUnlock = 0;
    std::vector<Ref<MysticalTreasureSpecialRewardsResponseDto>> rowsBonus;
    std::vector<Ref<MysticalTreasureSpecialRewardsResponseDto>> columnsBonus;
    Ref<MysticalTreasureSpecialRewardsResponseDto> specialBonus;
    VELKAR_RECORD(MysticalTreasureTabResponse, treasureIndex, quests, allRewards, isUnlock,
                  specialClaimed, questCompleted, timeUnlock, rowsBonus, columnsBonus, specialBonus)
};

// An exchange offer; offers are numbered from 1 in list order.
struct MysticalTreasureItemsExchangeResponseDto {
    int id = 0;
    Item price;
    Item reward;
    int limit = 0;
    int timesExchange = 0;
    bool isLimit = false;
    VELKAR_RECORD(MysticalTreasureItemsExchangeResponseDto, id, price, reward, limit, timesExchange,
                  isLimit)
};

struct MysticalTreasureResponse : BaseResponse {
    // 0: no end.
    std::int64_t endTime = 0;
    std::int64_t timeEndDoQuests = 0;
    std::vector<Ref<MysticalTreasureTabResponse>> treasures;
    std::vector<Ref<MysticalTreasureItemsExchangeResponseDto>> itemsExchange;
    VELKAR_RECORD_DERIVED(MysticalTreasureResponse, BaseResponse, endTime, timeEndDoQuests,
                          treasures, itemsExchange)
};

struct ClaimMysticalTreasureQuestRequestDto {
    int treasureIndex = 0;
    int questIndex = 0;
    VELKAR_RECORD(ClaimMysticalTreasureQuestRequestDto, treasureIndex, questIndex)
};

struct ClaimMysticalTreasureQuestResponseDto : BaseResponse {
    int treasureIndex = 0;
    int questIndex = 0;
    bool isClaimed = false;
    VELKAR_RECORD_DERIVED(ClaimMysticalTreasureQuestResponseDto, BaseResponse, treasureIndex,
                          questIndex, isClaimed)
};

struct ClaimMysticalTreasureSpecialRequestDto {
    int treasureIndex = 0;
    std::string specialId;
    VELKAR_RECORD(ClaimMysticalTreasureSpecialRequestDto, treasureIndex, specialId)
};

struct ClaimMysticalTreasureSpecialResponseDto : BaseResponse {
    int treasureIndex = 0;
    std::vector<std::string> specialClaimed;
    VELKAR_RECORD_DERIVED(ClaimMysticalTreasureSpecialResponseDto, BaseResponse, treasureIndex,
                          specialClaimed)
};

struct ExchangeItemMysticalTreasureRequestDto {
    int exchangeItemId = 0;
    int amount = 0;
    VELKAR_RECORD(ExchangeItemMysticalTreasureRequestDto, exchangeItemId, amount)
};

struct ExchangeItemMysticalTreasureResponseDto : BaseResponse {
    int itemExchangeId = 0;
    int timesExchange = 0;
    int limitTimesExchange = 0;
    bool isLimit = false;
    VELKAR_RECORD_DERIVED(ExchangeItemMysticalTreasureResponseDto, BaseResponse, itemExchangeId,
                          timesExchange, limitTimesExchange, isLimit)
};

}  // namespace Velkar
