// The immortal island as the server sends it: the event's configuration (the prize table of a
// floor, the two selection pools, the exchange offers and the opening cost), the player's event
// record (floor, selection slots, board cells, exchanges made), and the requests and answers of
// its floor actions and exchange.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/modes/modes_wire.h"
#include "records/net/base_response.h"
#include "records/summons/fortune_wheel.h"

namespace Velkar {

// ---- Configuration --------------------------------------------------------------------------

// One row of a floor's prize table. A row whose first item is "SPECIAL" stands for a selection
// slot; every other row is an ordinary prize.
struct ImmortalIslandCellRewardConfig {
    std::string index;
    ListItemFromServer reward;
    VELKAR_RECORD(ImmortalIslandCellRewardConfig, index, reward)
};

// An exchange offer: `reward`'s first item for `cost`, at most `limit` times, listed once the
// campaign stage `stage` is unlocked. `requirePoint` is not read.
struct ImmortalIslandItemExchangeConfig {
    std::string id;
    ListItemFromServer reward;
    ListItemFromServer cost;
    int requirePoint = 0;
    int stage = 0;
    int limit = 0;
    VELKAR_RECORD(ImmortalIslandItemExchangeConfig, id, reward, cost, requirePoint, stage, limit)
};

// A reward the player may choose for a selection slot (its first item).
struct ImmortalIslandRewardSelectionConfig {
    std::string id;
    ListItemFromServer reward;
    VELKAR_RECORD(ImmortalIslandRewardSelectionConfig, id, reward)
};

// The price of opening one cell.
struct ImmortalIslandConstantConfig {
    ListItemFromServer randomRewardCost;
    VELKAR_RECORD(ImmortalIslandConstantConfig, randomRewardCost)
};

struct ImmortalIslandConfigResponseDto : BaseResponse {
    // The members are named after the tables they carry, as the server names them.
    std::vector<Ref<Velkar::ImmortalIslandCellRewardConfig>> ImmortalIslandCellRewardConfig;
    std::vector<Ref<Velkar::ImmortalIslandItemExchangeConfig>> ImmortalIslandItemExchangeConfig;
    std::vector<Ref<Velkar::ImmortalIslandRewardSelectionConfig>>
        ImmortalIslandNormalRewardSelectionConfig;
    std::vector<Ref<Velkar::ImmortalIslandRewardSelectionConfig>>
        ImmortalIslandSpecialRewardSelectionConfig;
    std::vector<Ref<Velkar::ImmortalIslandConstantConfig>> ImmortalIslandConstantConfig;
    VELKAR_RECORD_DERIVED(ImmortalIslandConfigResponseDto, BaseResponse,
                          ImmortalIslandCellRewardConfig, ImmortalIslandItemExchangeConfig,
                          ImmortalIslandNormalRewardSelectionConfig,
                          ImmortalIslandSpecialRewardSelectionConfig, ImmortalIslandConstantConfig)
};

// ---- The player's record --------------------------------------------------------------------

// A selection slot: the chosen row id of the floor's pool ("" when unfilled) and whether its
// reward has been found on this floor.
struct ImmortalIslandRewardSelectedResponseDto {
    std::string selectionId;
    bool received = false;
    VELKAR_RECORD(ImmortalIslandRewardSelectedResponseDto, selectionId, received)
};

// A board cell: opened or not, its prize, and whether it revealed a selected reward (a gate).
struct ImmortalIslandRewardReceivedResponseDto {
    bool opened = false;
    Item reward;
    bool isSpecial = false;
    VELKAR_RECORD(ImmortalIslandRewardReceivedResponseDto, opened, reward, isSpecial)
};

using IslandSlotList = std::optional<std::vector<Ref<ImmortalIslandRewardSelectedResponseDto>>>;
using IslandCellList = std::optional<std::vector<Ref<ImmortalIslandRewardReceivedResponseDto>>>;

struct ImmortalIslandResponseDto : BaseResponse {
    int level = 0;
    std::int64_t endTime = 0;
    std::int64_t endTimeDoQuest = 0;
    bool started = false;
    IslandSlotList rewardSelected;
    IslandCellList rewardReceived;
    OrderedMap<std::string, int> itemsExchanged;
    VELKAR_RECORD_DERIVED(ImmortalIslandResponseDto, BaseResponse, level, endTime, endTimeDoQuest,
                          started, rewardSelected, rewardReceived, itemsExchanged)
};

// ---- Floor actions and the exchange ---------------------------------------------------------

// The cell request (`cellIndex`) is the shared GachaCellRewardRequestDto.

// `specialCellIndex` is the slot whose reward was found; it means something only when
// `isSpecial`. The envelope's rewards hold the prize and any stones granted with it.
struct GachaCellRewardResponseDto : BaseResponse {
    int cellIndex = 0;
    int specialCellIndex = 0;
    bool isSpecial = false;
    VELKAR_RECORD_DERIVED(GachaCellRewardResponseDto, BaseResponse, cellIndex, specialCellIndex,
                          isSpecial)
};

// `cellIndex` is the slot index; `rewardIndex` the chosen selection id, absent for an unfilled
// slot.
struct ChangeSelectedRewardRequestDto {
    int cellIndex = 0;
    std::optional<std::string> rewardIndex;
    VELKAR_RECORD(ChangeSelectedRewardRequestDto, cellIndex, rewardIndex)
};

struct ChangeSelectedRewardsRequestDto {
    std::vector<ChangeSelectedRewardRequestDto> rewardSelected;
    VELKAR_RECORD(ChangeSelectedRewardsRequestDto, rewardSelected)
};

struct ChangeSelectedRewardResponseDto : BaseResponse {
    IslandSlotList rewardSelected;
    VELKAR_RECORD_DERIVED(ChangeSelectedRewardResponseDto, BaseResponse, rewardSelected)
};

struct FinishFloorImmortalIslandResponseDto : BaseResponse {
    IslandSlotList rewardSelected;
    IslandCellList rewardReceived;
    int newLevel = 0;
    VELKAR_RECORD_DERIVED(FinishFloorImmortalIslandResponseDto, BaseResponse, rewardSelected,
                          rewardReceived, newLevel)
};

// The exchange request ({`id`, `amount`}) is the boards' shared ExchangeItemsRequestDto.

// `itemsExchanged` is the whole table of exchanges made.
struct ExchangeItemsResponseDto : BaseResponse {
    OrderedMap<std::string, int> itemsExchanged;
    VELKAR_RECORD_DERIVED(ExchangeItemsResponseDto, BaseResponse, itemsExchanged)
};

}  // namespace Velkar
