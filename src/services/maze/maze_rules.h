// The rules of the arcane maze that need no screen: patching the run copy from answers, what a
// maze battle does to its slot, the geometry of the hexagonal board, the gate columns, the hero
// rows and the merchant's labels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "records/maze/maze_wire.h"

namespace Velkar {

struct EndMazeBattleResponse;
class ArcaneMazeRuntimeData;

namespace MazeUtil {

inline constexpr int kFloorCount = 3;
inline constexpr int kLastFloorIndex = kFloorCount - 1;
inline constexpr int kBossRow = 10;
// The floor's row index that holds the two gate slots, and the board row whose taps reach them.
inline constexpr int kGateSlotRow = 11;
inline constexpr int kGateBoardRow = 12;
inline constexpr int kColumns = 3;
inline constexpr Vector3Int kStartCell{1, 0, 0};
inline constexpr Vector3Int kBossCell{1, kBossRow, 0};
inline constexpr Vector3Int kGateCell{1, kGateBoardRow, 0};

// True when the run has its three floors and the slot is the last floor's boss row.
bool IsFinalSlot(const AcanmazeData& run, int stage, const MazeSlotData& slot);

// Applies an action's answer: non-empty heroes, move history and floors replace the run's, a
// present current floor replaces it; anything empty or absent leaves the run as it was.
void ApplyUseResponse(AcanmazeData& run, const ArcanmazeUseModelReponse& answer);

// The end of a maze battle on `slot`: takes the heroes, formation and enemies of the answer,
// moves the slot's status on and queues the actions the maze screen plays later.
void ApplyBattleEnd(AcanmazeData* run, const Engine::Ref<MazeSlotData>& slot,
                    const EndMazeBattleResponse& answer, ArcaneMazeRuntimeData* queue);

// Marks the other gate of the floor whose gate `gate` is as claimed too (the final reward of a
// floor is taken once, through either gate).
void UpdateStatusGateAfterClaimFinalReward(AcanmazeData& run, const MazeSlotData& gate);

// Kinds whose slot is fought.
bool IsFightingKind(MazeType kind);
// "(1, 2, 0)".
std::string CellText(const Vector3Int& cell);
// The slot of a floor standing on `cell`, or null.
Engine::Ref<MazeSlotData> SlotAt(const StageAcanmaze& floor, const Vector3Int& cell);
// The floor being played (the last), or null for a run without floors.
Engine::Ref<StageAcanmaze> CurrentFloor(const AcanmazeData& run);
bool HistoryContains(const AcanmazeData& run, const Vector3Int& cell);
// Some gate slot of the floor's gate row is claimed; the floor must hold the gate row.
bool CheckClaimLastRow(const StageAcanmaze& floor);

// ---- The board ----------------------------------------------------------------------------

// The two touching cells of the next row that have a tile.
std::vector<Vector3Int> TopNeighbors(const Vector3Int& cell,
                                     const std::function<bool(const Vector3Int&)>& hasTile);
// Where the token stands: the last cell when the last step is finished, else the one before.
Vector3Int LastFinishedPosition(const std::vector<Vector3Int>& history, bool lastStepFinished);

// What a tap on column x of the gate row opens.
enum class GateTap { Refused, HideGate, NormalGate, HardGate };
GateTap GateColumn(int x, int floorIndex, bool finalRewardClaimed, bool hardGateUnlocked);

// The board camera's orthographic size for a screen aspect (width / height); the widest screens
// take the smallest, kWideCameraSize.
inline constexpr float kWideCameraSize = 4.5f;
float CameraSize(float aspect);

// ---- Heroes and merchant ------------------------------------------------------------------

inline constexpr std::size_t kHeroesPerRow = 4;
// By star, then level, both highest first; ties keep their order.
std::vector<Engine::Ref<MazeHero>> SortHeroes(std::vector<Engine::Ref<MazeHero>> heroes);
// The sorted heroes cut into rows of four.
std::vector<std::vector<Engine::Ref<MazeHero>>> HeroRows(
    const std::vector<Engine::Ref<MazeHero>>& heroes);

// The sale label's icon ("label-off-30"), only for whole tens of percent.
std::optional<std::string> SaleLabelIcon(float saleOff);

}  // namespace MazeUtil

}  // namespace Velkar
