/*
 * Turns the server's answers into the configuration and record that the island's code reads.
 * Configuration rows are indexed by id, keeping the order in which they arrive. Each record update
 * builds a fresh container and then moves it into place. A missing slot or cell list leaves the
 * old one standing, while an empty list clears it.
 */
#include "modes/island/island_state.h"

namespace Velkar {

namespace {

// Null rows are skipped and the first row of a name wins: rows A, B, A leave the first A and B.
template <class ROW, class KEY>
void IndexRows(OrderedMap<std::string, Ref<ROW>>& index, const std::vector<Ref<ROW>>& rows,
               KEY key) {
    for (const Ref<ROW>& row : rows) {
        if (!row) continue;
        const std::string& name = key(*row);
        if (!index.Contains(name)) index.Set(name, row);
    }
}

}  // namespace

ImmortalIslandConfig::ImmortalIslandConfig(const ImmortalIslandConfigResponseDto& response) {
    // Inside this class the bare name means the member table, so the lambda names the row type
    // with Velkar:: in front.
    IndexRows(ImmortalIslandCellRewardConfig, response.ImmortalIslandCellRewardConfig,
              [](const Velkar::ImmortalIslandCellRewardConfig& row) { return row.index; });
    IndexRows(ImmortalIslandItemExchangeConfig, response.ImmortalIslandItemExchangeConfig,
              [](const Velkar::ImmortalIslandItemExchangeConfig& row) { return row.id; });
    IndexRows(ImmortalIslandNormalRewardSelectionConfig,
              response.ImmortalIslandNormalRewardSelectionConfig,
              [](const ImmortalIslandRewardSelectionConfig& row) { return row.id; });
    IndexRows(ImmortalIslandSpecialRewardSelectionConfig,
              response.ImmortalIslandSpecialRewardSelectionConfig,
              [](const ImmortalIslandRewardSelectionConfig& row) { return row.id; });
    // Only the first row that is not null is taken; without one the member keeps its initial
    // value.
    for (const auto& row : response.ImmortalIslandConstantConfig) {
        if (!row) continue;
        ImmortalIslandConstantConfig = row;
        break;
    }
}

ImmortalIslandData::ImmortalIslandData(const ImmortalIslandResponseDto& response)
    : level(response.level),
      endTime(response.endTime),
      started(response.started),
      endTimeDoQuest(response.endTimeDoQuest) {
    UpdateSlotData(response.rewardSelected);
    UpdateCellData(response.rewardReceived);
    UpdateExchangeData(response.itemsExchanged);
}

void ImmortalIslandData::UpdateSlotData(const IslandSlotList& list) {
    if (!list) return;
    std::vector<SlotData> fresh;
    fresh.reserve(list->size());
    for (const auto& entry : *list) {
        // A null entry still adds a default slot, so later entries keep their positions: in a,
        // null, b the last stays at index 2.
        SlotData slot;
        if (entry) {
            slot.selectionId = entry->selectionId;
            slot.received = entry->received;
        }
        fresh.push_back(std::move(slot));
    }
    slots = std::move(fresh);
}

void ImmortalIslandData::UpdateCellData(const IslandCellList& list) {
    if (!list) return;
    std::vector<CellData> fresh;
    fresh.reserve(list->size());
    for (const auto& entry : *list) {
        // As with the slots, a null entry becomes a default cell, because a cell is addressed by
        // its index.
        CellData cell;
        if (entry) {
            cell.isOpened = entry->opened;
            cell.reward = entry->reward;
            cell.isSpecial = entry->isSpecial;
        }
        fresh.push_back(std::move(cell));
    }
    cells = std::move(fresh);
}

// The map has no missing state, so an empty one clears the counts.
void ImmortalIslandData::UpdateExchangeData(const OrderedMap<std::string, int>& exchanged) {
    OrderedMap<std::string, ExchangeData> fresh;
    for (const auto& [id, times] : exchanged) fresh.Set(id, ExchangeData{id, times});
    exchangeData = std::move(fresh);
}

void ImmortalIslandData::UpdateAfterFinish(const FinishFloorImmortalIslandResponseDto& response) {
    UpdateSlotData(response.rewardSelected);
    UpdateCellData(response.rewardReceived);
    // The new floor waits for its own begin. The level is taken from the answer and not counted up
    // here, and the exchange counts and end times stay as they were.
    started = false;
    level = response.newLevel;
}

}  // namespace Velkar
