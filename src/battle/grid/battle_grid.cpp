/*
 * Divides the battlefield into cells around a base on the z axis, gives formations their places on
 * it and finds ways between cells. The layout is worked out again when the base or the mode
 * changes; that moves the cells but leaves their states and any position handed out earlier as
 * they were, so the base has to be set before characters are placed. GetCell turns a position back
 * into a cell with the same origin and sizes. Spawning marks such cells as in use, and FindPath
 * steers by those marks. The cell pointers it deals in point into the grid's own array and live as
 * long as the grid.
 */
#include "battle/grid/battle_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {
namespace {

struct Slot {
    int column;
    int row;
};
// Indexed by formation slot, as column and row. Slots 0 and 1 stand in row 2, nearer the enemy,
// and slots 2 to 4 behind them in row 1.
constexpr std::array<Slot, BattleGrid::FormationSlots> playerSlots{
    {{2, 2}, {4, 2}, {1, 1}, {3, 1}, {5, 1}}};
// The player's places turned half round: column 6 - c and row 7 - r, so slot 0 at {2, 2} faces {4,
// 5}. A change to one table needs the same change in the other to keep this.
constexpr std::array<Slot, BattleGrid::FormationSlots> enemySlots{
    {{4, 5}, {2, 5}, {5, 6}, {3, 6}, {1, 6}}};
constexpr float nearColumnFactor = 1.5F;

// Falls back to 1 without a configuration or for a size of zero or less, since GetCell divides by
// both sizes.
float ConfiguredSize(bool width) {
    const ConfigAll* config = BattleData::TryConfig();
    if (!config || !config->GameplayConfig) return 1;
    const float size =
        width ? config->GameplayConfig->cellWidth : config->GameplayConfig->cellHeight;
    return size > 0 ? size : 1;
}

}  // namespace

std::string BattleGrid::Cell::Key() const {
    return std::to_string(X) + "-" + std::to_string(Y);
}

BattleGrid::BattleGrid() : BattleGrid(ConfiguredSize(true), ConfiguredSize(false)) {}

BattleGrid::BattleGrid(float width, float height) : cellWidth(width), cellHeight(height) {
    for (int i = 0; i < Columns; ++i) {
        for (int j = 0; j < Rows; ++j) {
            cells[i][j].X = i;
            cells[i][j].Y = j;
        }
    }
    SetNewBasePosition(0);
}

float BattleGrid::ColumnWidth() const {
    return mode == ModeFormation::Near ? cellWidth * nearColumnFactor : cellWidth;
}

void BattleGrid::SetNewBasePosition(float newBasePosition) {
    basePosition = newBasePosition;
    Layout();
}

void BattleGrid::SetMode(ModeFormation newMode) {
    mode = newMode;
    Layout();
}

void BattleGrid::Layout() {
    const float w = ColumnWidth();
    const float h = cellHeight;
    // Puts the centre of column 3 at x 0 for any width: with w = 2 it is -7 + 6 + 1. In z the base
    // falls on the edge between rows 3 and 4, so rows 2 and 5 are centred 1.5 cells either side of
    // it.
    startX = -3.5F * w;
    startZ = basePosition - 4 * h;
    for (int i = 0; i < Columns; ++i) {
        for (int j = 0; j < Rows; ++j) {
            Cell& cell = cells[i][j];
            cell.Position = {startX + i * w, 0, startZ + j * h};
            cell.CenterPosition = {cell.Position.x + w / 2, 0, cell.Position.z + h / 2};
        }
    }
}

// In Near mode the enemy's rows 5 and 6 become 4 and 5, which brings the front rows from three
// rows apart to two.
int BattleGrid::FormationRow(IdTeam idTeam, int row) const {
    return idTeam == IdTeam::Enemy && mode == ModeFormation::Near ? row - 1 : row;
}

glm::vec3 BattleGrid::GetFormationPosition(IdTeam idTeam, int slotIndex) const {
    const Slot slot = (idTeam == IdTeam::Player ? playerSlots : enemySlots).at(slotIndex);
    return cells[slot.column][FormationRow(idTeam, slot.row)].CenterPosition;
}

std::vector<glm::vec3> BattleGrid::GetFormationPosition(IdTeam idTeam, bool isMelee,
                                                        int typeCount) const {
    if (typeCount <= 0) return {};
    // The column table ends at five. A larger count gets the origin for each character, so the
    // result still has typeCount entries for the caller to index.
    if (typeCount > 5) return std::vector<glm::vec3>(typeCount, glm::vec3(0));
    int row = idTeam == IdTeam::Player ? (isMelee ? 2 : 1) : (isMelee ? 5 : 6);
    row = FormationRow(idTeam, row);
    static const std::array<std::vector<int>, 6> columns{
        {{}, {3}, {1, 5}, {1, 3, 5}, {1, 2, 4, 5}, {1, 2, 3, 4, 5}}};
    std::vector<int> chosen = columns[typeCount];
    if (typeCount == 2 && !isMelee) chosen = {2, 4};
    std::vector<glm::vec3> positions;
    for (const int column : chosen) positions.push_back(cells[column][row].CenterPosition);
    return positions;
}

// A position off the grid gives the nearest edge cell, so the result is not null. With cells 1
// wide, x 0 gives floor(3.5), column 3.
BattleGrid::Cell* BattleGrid::GetCell(float posX, float posZ) {
    const int column = static_cast<int>(std::floor((posX - startX) / ColumnWidth()));
    const int row = static_cast<int>(std::floor((posZ - startZ) / cellHeight));
    return &cells[std::clamp(column, 0, Columns - 1)][std::clamp(row, 0, Rows - 1)];
}

void BattleGrid::RemoveAllState() {
    for (auto& column : cells) {
        for (Cell& cell : column) cell.StateCell = CellState::Free;
    }
}

namespace {

// The parent is an index and not a pointer because the pool may reallocate as it grows.
struct Tile {
    int cost = 0;
    int distance = 0;
    BattleGrid::Cell* cell = nullptr;
    int parent = -1;  // index into the tile pool
    int Total() const { return cost + distance; }
};

int CellIndex(const BattleGrid::Cell& cell) {
    return cell.X * BattleGrid::Rows + cell.Y;
}

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// The path runs from cellBegin to the goal, both included. It is empty when a cell is null, when
// nothing around the target is free or when no way leads there.
std::vector<BattleGrid::Cell*> BattleGrid::FindPath(Cell* cellBegin, Cell* cellEnd) {
    if (!cellBegin || !cellEnd) return {};
    // The goal: the free cell around the target nearest to the start.
    Cell* goal = nullptr;
    float best = 0;
    for (int i = cellEnd->X - 1; i <= cellEnd->X + 1; ++i) {
        for (int j = cellEnd->Y - 1; j <= cellEnd->Y + 1; ++j) {
            if (i < 0 || j < 0 || i >= Columns || j >= Rows) continue;
            Cell* candidate = &cells[i][j];
            // The walker's own cell is in use but still counts. If it already touches the target,
            // its distance of 0 wins and the path is that one cell.
            if (candidate->StateCell != CellState::Free && candidate != cellBegin) continue;
            const float d = SquaredDistance(candidate->CenterPosition, cellBegin->CenterPosition);
            if (!goal || d < best) {
                goal = candidate;
                best = d;
            }
        }
    }
    if (!goal) return {};
    if (goal == cellBegin) return {cellBegin};

    std::vector<Tile> pool;
    pool.reserve(64);
    // The open set keeps the order of a table whose freed places are reused, latest first.
    std::vector<int> openSlots;  // tile index per place, -1 for a free place
    std::vector<int> freePlaces;
    std::array<int, Columns * Rows> openPlaceOf{};
    openPlaceOf.fill(-1);
    std::array<bool, Columns * Rows> closed{};

    const auto addOpen = [&](int tileIndex) {
        int place;
        if (!freePlaces.empty()) {
            place = freePlaces.back();
            freePlaces.pop_back();
            openSlots[place] = tileIndex;
        } else {
            place = static_cast<int>(openSlots.size());
            openSlots.push_back(tileIndex);
        }
        openPlaceOf[CellIndex(*pool[tileIndex].cell)] = place;
    };

    pool.push_back({0, 0, cellBegin, -1});
    addOpen(0);
    size_t openCount = 1;
    while (openCount > 0) {
        int currentPlace = -1;
        for (size_t place = 0; place < openSlots.size(); ++place) {
            const int t = openSlots[place];
            if (t < 0) continue;
            // The strict comparison keeps the earliest place among equal totals, so the way places
            // are reused decides which of several equal tiles is taken first.
            if (currentPlace < 0 || pool[t].Total() < pool[openSlots[currentPlace]].Total()) {
                currentPlace = static_cast<int>(place);
            }
        }
        const int current = openSlots[currentPlace];
        if (pool[current].cell == goal) {
            std::vector<Cell*> path;
            for (int t = current; t >= 0; t = pool[t].parent) path.push_back(pool[t].cell);
            std::reverse(path.begin(), path.end());
            return path;
        }
        Cell* here = pool[current].cell;
        openSlots[currentPlace] = -1;
        freePlaces.push_back(currentPlace);
        openPlaceOf[CellIndex(*here)] = -1;
        --openCount;
        closed[CellIndex(*here)] = true;
        const int currentTotal = pool[current].Total();
        for (int i = here->X - 1; i <= here->X + 1; ++i) {
            for (int j = here->Y - 1; j <= here->Y + 1; ++j) {
                if (i < 0 || j < 0 || i >= Columns || j >= Rows) continue;
                Cell* next = &cells[i][j];
                if (next->StateCell != CellState::Free) continue;
                const int index = CellIndex(*next);
                if (closed[index]) continue;
                // A diagonal step costs 1 like a straight one, while the estimate adds columns and
                // rows: a goal 2 columns and 1 row away counts as 3.
                Tile tile{pool[current].cost + 1,
                          std::abs(next->X - goal->X) + std::abs(next->Y - goal->Y), next, current};
                const int place = openPlaceOf[index];
                if (place >= 0) {
                    Tile& open = pool[openSlots[place]];
                    if (open.Total() > currentTotal) open = tile;
                    continue;
                }
                pool.push_back(tile);
                addOpen(static_cast<int>(pool.size()) - 1);
                ++openCount;
            }
        }
    }
    Engine::LogDebug(Engine::LogChannel::Battle, "no path found");
    return {};
}

}  // namespace Velkar
