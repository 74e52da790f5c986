// The immortal island's client copies: the event configuration indexed by row key, and the
// player's event record (floor, selection slots, board cells, exchanges made), which changes only
// from server answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/modes/island_records.h"

namespace Velkar {

// The event configuration: four tables keyed by their row key, each in the order of its list,
// and the first constant row. A repeated key keeps its first row; rows that are absent are
// skipped.
struct ImmortalIslandConfig {
    ImmortalIslandConfig() = default;
    explicit ImmortalIslandConfig(const ImmortalIslandConfigResponseDto& response);

    OrderedMap<std::string, Ref<Velkar::ImmortalIslandCellRewardConfig>>
        ImmortalIslandCellRewardConfig;
    OrderedMap<std::string, Ref<Velkar::ImmortalIslandItemExchangeConfig>>
        ImmortalIslandItemExchangeConfig;
    OrderedMap<std::string, Ref<ImmortalIslandRewardSelectionConfig>>
        ImmortalIslandNormalRewardSelectionConfig;
    OrderedMap<std::string, Ref<ImmortalIslandRewardSelectionConfig>>
        ImmortalIslandSpecialRewardSelectionConfig;
    // Empty when the server sent no constant row.
    Ref<Velkar::ImmortalIslandConstantConfig> ImmortalIslandConstantConfig;
};

// A selection slot; `selectionId` is "" while the slot is unfilled.
struct SlotData {
    std::string selectionId;
    bool received = false;
};

// A board cell; an opened special cell is a gate to the next floor.
struct CellData {
    bool isOpened = false;
    Item reward;
    bool isSpecial = false;
};

struct ExchangeData {
    std::string id;
    int exchangeTime = 0;
};

class ImmortalIslandData {
public:
    ImmortalIslandData() = default;
    explicit ImmortalIslandData(const ImmortalIslandResponseDto& response);

    // An absent list changes nothing; otherwise the slots become one per entry, in order (an
    // absent entry is an empty slot).
    void UpdateSlotData(const IslandSlotList& list);
    // An absent list changes nothing; otherwise the cells become one per entry, in order.
    void UpdateCellData(const IslandCellList& list);
    void UpdateExchangeData(const OrderedMap<std::string, int>& exchanged);
    // The next floor as the finish answer gives it: its slots and cells, not begun.
    void UpdateAfterFinish(const FinishFloorImmortalIslandResponseDto& response);

    int level = 0;
    std::int64_t endTime = 0;
    bool started = false;
    std::int64_t endTimeDoQuest = 0;
    std::vector<SlotData> slots;
    std::vector<CellData> cells;
    OrderedMap<std::string, ExchangeData> exchangeData;
};

}  // namespace Velkar
