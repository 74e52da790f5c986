/*
 * Patches the arcane maze run from server answers and battle results, and works out the board,
 * gate, hero and merchant rules from plain values. No state is kept here: changes go to the run,
 * slot and queue that the caller passes in. ApplyBattleEnd queues actions that refer to the fought
 * slot itself, so its status and the queue move on together.
 */
#include "services/maze/maze_rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/util/collections.h"
#include "records/battle/battle_end_records.h"
#include "services/maze/maze_runtime_data.h"

namespace Velkar::MazeUtil {

namespace {

constexpr float kWideAspect = 0.5f;
constexpr float kTallAspect = 0.45f;

constexpr float kMiddleSize = 4.7f;
constexpr float kTallSize = 4.8f;
constexpr int kSaleStep = 10;

}  // namespace

bool IsFinalSlot(const AcanmazeData& run, int, const MazeSlotData& slot) {
    if (run.stages.size() != static_cast<std::size_t>(kFloorCount)) return false;
    const StageAcanmaze* floor = run.stages.back().TryGet();
    if (!floor || floor->rows.empty()) return false;
    return slot.position.y == kBossRow;
}

void ApplyUseResponse(AcanmazeData& run, const ArcanmazeUseModelReponse& answer) {
    if (!answer.heroes.empty()) run.heroes = answer.heroes;
    if (answer.currentStage) run.currentStage = *answer.currentStage;
    if (!answer.moveHistory.empty()) run.moveHistory = answer.moveHistory;
    if (!answer.stages.empty()) run.stages = answer.stages;
}

// Unlike in ApplyUseResponse, the lists of the answer are taken even when empty. A null run still
// lets the slot advance, a null slot stops after the run is patched, and a null queue drops the
// actions. A lost fight updates the enemies but leaves the status alone, except for a mini boss.
void ApplyBattleEnd(AcanmazeData* run, const Engine::Ref<MazeSlotData>& slot,
                    const EndMazeBattleResponse& answer, ArcaneMazeRuntimeData* queue) {
    using Action = ArcaneMazeRuntimeData::ActionData;
    if (run) {
        run->heroes = answer.heroes;
        run->formation = answer.formation;
    }
    if (!slot) return;
    MazeSlotData& fought = *slot;
    fought.enemies = answer.enemies;
    auto add = [queue](Action action) {
        if (queue) queue->AddActionAtHome(std::move(action));
    };
    if (answer.isPlayerWin) {
        fought.status = SlotStatus::DefeatEnemy;
        // The relic pick is queued ahead of any move: a beaten mini boss with relics yields
        // PickRelic, then Move, and ends as Completed rather than DefeatEnemy.
        if (!fought.relics.empty()) add(Action::CreatePickRelicAction(slot));
        if (fought.mazeType == MazeType::Boss) {
            fought.status = SlotStatus::Completed;
            add(Action::CreateMoveAction(slot));
        } else if (fought.mazeType == MazeType::GuardianCampsite && fought.campSiteHeroes) {
            add(Action::CreateRewardAction(slot));
            add(Action::CreateMoveAction(slot));
        }
    }
    // A mini boss is passed whether it was beaten or not.
    if (fought.mazeType == MazeType::MiniBoss) {
        fought.status = SlotStatus::Completed;
        add(Action::CreateMoveAction(slot));
    }
}

void UpdateStatusGateAfterClaimFinalReward(AcanmazeData& run, const MazeSlotData& gate) {
    if (gate.mazeType != MazeType::NormalGate && gate.mazeType != MazeType::HardGate) return;
    const MazeType other =
        gate.mazeType == MazeType::NormalGate ? MazeType::HardGate : MazeType::NormalGate;
    for (const auto& floor : run.stages) {
        if (!floor || floor->rows.empty() || !floor->rows.back()) continue;
        const auto& slots = floor->rows.back()->slots;
        const auto own = std::find_if(slots.begin(), slots.end(), [&](const auto& slot) {
            return slot && slot->mazeType == gate.mazeType;
        });
        // Compared by address, because several floors can hold a gate of the same kind. The gate
        // must therefore be the slot object inside the run; a copy with equal fields matches no
        // floor and changes nothing.
        if (own == slots.end() || own->TryGet() != &gate) continue;
        const auto found = std::find_if(slots.begin(), slots.end(), [&](const auto& slot) {
            return slot && slot->mazeType == other;
        });
        if (found == slots.end()) continue;
        (*found)->status = SlotStatus::ClaimFinalReward;
        return;
    }
}

bool IsFightingKind(MazeType kind) {
    return kind == MazeType::Boss || kind == MazeType::EliteEnemy ||
           kind == MazeType::NormalEnemy || kind == MazeType::MiniBoss ||
           kind == MazeType::GuardianCampsite;
}

std::string CellText(const Vector3Int& cell) {
    return fmt::format("({}, {}, {})", cell.x, cell.y, cell.z);
}

Engine::Ref<MazeSlotData> SlotAt(const StageAcanmaze& floor, const Vector3Int& cell) {
    for (const auto& row : floor.rows) {
        if (!row) continue;
        for (const auto& slot : row->slots)
            if (slot && slot->position == cell) return slot;
    }
    return nullptr;
}

Engine::Ref<StageAcanmaze> CurrentFloor(const AcanmazeData& run) {
    return run.stages.empty() ? nullptr : run.stages.back();
}

bool HistoryContains(const AcanmazeData& run, const Vector3Int& cell) {
    return std::find(run.moveHistory.begin(), run.moveHistory.end(), cell) != run.moveHistory.end();
}

bool CheckClaimLastRow(const StageAcanmaze& floor) {
    if (floor.rows.size() <= static_cast<std::size_t>(kGateSlotRow) || !floor.rows[kGateSlotRow])
        return false;
    const auto& slots = floor.rows[kGateSlotRow]->slots;
    return std::any_of(slots.begin(), slots.end(), [](const auto& slot) {
        return slot && slot->status == SlotStatus::ClaimFinalReward;
    });
}

std::vector<Vector3Int> TopNeighbors(const Vector3Int& cell,
                                     const std::function<bool(const Vector3Int&)>& hasTile) {
    // A negative odd y gives -1 from % 2, so adding 2 and reducing again keeps this at 0 or 1. It
    // shifts the candidates by one column on odd rows: (1, 0) leads to (0, 1) and (1, 1), while
    // (1, 1) leads to (1, 2) and (2, 2).
    const int odd = ((cell.y % 2) + 2) % 2;
    std::vector<Vector3Int> neighbours;
    for (const Vector3Int candidate :
         {Vector3Int{cell.x + odd - 1, cell.y + 1, 0}, Vector3Int{cell.x + odd, cell.y + 1, 0}})
        if (!hasTile || hasTile(candidate)) neighbours.push_back(candidate);
    return neighbours;
}

Vector3Int LastFinishedPosition(const std::vector<Vector3Int>& history, bool lastStepFinished) {
    if (history.empty()) return kStartCell;
    // A lone entry is returned even when its step is unfinished, since no earlier cell exists. For
    // (1, 0), (1, 1), (1, 2) with the last step unfinished the result is (1, 1).
    if (history.size() == 1 || lastStepFinished) return history.back();
    return history[history.size() - 2];
}

// The order of the checks matters: a claimed reward on the last floor hides the gate for all three
// columns before any gate is chosen. Otherwise only the middle column opens, to the normal gate,
// until the hard gate is available and the reward claimed. With both true on floor index 1, column
// 0 opens the normal gate, column 2 the hard one and column 1 is refused.
GateTap GateColumn(int x, int floorIndex, bool finalRewardClaimed, bool hardGateUnlocked) {
    if (x < 0 || x > 2) return GateTap::Refused;
    if (finalRewardClaimed && floorIndex == kLastFloorIndex) return GateTap::HideGate;
    const bool hard = floorIndex >= 1 && hardGateUnlocked;
    if (!hard) return x == 1 ? GateTap::NormalGate : GateTap::Refused;
    if (!finalRewardClaimed) return x == 1 ? GateTap::NormalGate : GateTap::Refused;
    if (x == 0) return GateTap::NormalGate;
    if (x == 2) return GateTap::HardGate;
    return GateTap::Refused;
}

float CameraSize(float aspect) {
    // Both limits are exclusive: an aspect of 0.5625 gives 4.5, exactly 0.5 gives 4.7 and 0.44
    // gives 4.8.
    if (aspect > kWideAspect) return kWideCameraSize;
    if (aspect > kTallAspect) return kMiddleSize;
    return kTallSize;
}

// The comparison dereferences both entries, so null heroes must be left out first, as HeroRows
// does.
std::vector<Engine::Ref<MazeHero>> SortHeroes(std::vector<Engine::Ref<MazeHero>> heroes) {
    Utilities::StableSort(heroes,
                          [](const Engine::Ref<MazeHero>& a, const Engine::Ref<MazeHero>& b) {
                              if (a->star != b->star) return a->star > b->star;
                              return a->level > b->level;
                          });
    return heroes;
}

std::vector<std::vector<Engine::Ref<MazeHero>>> HeroRows(
    const std::vector<Engine::Ref<MazeHero>>& heroes) {
    std::vector<Engine::Ref<MazeHero>> present;
    for (const auto& hero : heroes)
        if (hero) present.push_back(hero);
    const auto sorted = SortHeroes(std::move(present));
    std::vector<std::vector<Engine::Ref<MazeHero>>> rows;
    // Ten heroes give rows of 4, 4 and 2, as the min stops the last row at the end of the list. An
    // empty list gives no rows.
    for (std::size_t i = 0; i < sorted.size(); i += kHeroesPerRow)
        rows.emplace_back(sorted.begin() + static_cast<std::ptrdiff_t>(i),
                          sorted.begin() + static_cast<std::ptrdiff_t>(
                                               std::min(sorted.size(), i + kHeroesPerRow)));
    return rows;
}

std::optional<std::string> SaleLabelIcon(float saleOff) {
    // NaN and infinity are refused before the cast, because converting them to int is undefined.
    // 30 leaves no remainder and gets a label; 25 leaves 5 and gets none.
    if (saleOff == 0 || !std::isfinite(saleOff)) return std::nullopt;
    const int whole = static_cast<int>(std::trunc(saleOff));
    if (whole % kSaleStep != 0) return std::nullopt;
    return fmt::format("label-off-{}", saleOff);
}

}  // namespace Velkar::MazeUtil
