// The board of every battle: 7 columns by 8 rows of cells on the ground plane (x across, z along
// the fight). It gives the formation slots of both sides, the cell under a point, which cells are
// held, and a walking path to a free cell next to a target.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "records/battle/battle_enums.h"

namespace Velkar {

class BattleGrid {
public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 8;
    // Formation slots of each side.
    static constexpr int FormationSlots = 5;

    enum class ModeFormation { Normal = 0, Near = 1 };
    enum class CellState { Free = 0, Target = 1, Using = 2, Test = 3 };

    struct Cell {
        glm::vec3 Position{0};        // lower-left corner, y 0
        glm::vec3 CenterPosition{0};  // centre, y 0
        CellState StateCell = CellState::Free;
        int X = 0;  // column
        int Y = 0;  // row
        // "column-row", for example "3-5".
        std::string Key() const;
    };

    // Cell size from the gameplay configuration.
    BattleGrid();
    BattleGrid(float cellWidth, float cellHeight);

    float CellWidth() const { return cellWidth; }
    float CellHeight() const { return cellHeight; }
    ModeFormation Mode() const { return mode; }
    float BasePosition() const { return basePosition; }

    // Moves the grid so that its middle lies at this z.
    void SetNewBasePosition(float newBasePosition);
    void SetMode(ModeFormation newMode);

    // The centre of a formation slot's cell (enemy rows one nearer in Near mode).
    glm::vec3 GetFormationPosition(IdTeam idTeam, int slotIndex) const;
    // One row of `typeCount` positions for a group of melee or ranged characters; none for 0,
    // that many origins above 5.
    std::vector<glm::vec3> GetFormationPosition(IdTeam idTeam, bool isMelee, int typeCount) const;

    // The cell under a point; a point off the grid answers the nearest edge cell.
    Cell* GetCell(float posX, float posZ);
    Cell& At(int column, int row) { return cells[column][row]; }
    const Cell& At(int column, int row) const { return cells[column][row]; }
    void SetCellState(Cell& cell, CellState state) { cell.StateCell = state; }
    void RemoveAllState();

    // Best-first search over the eight neighbours to the free cell around `cellEnd` nearest to
    // `cellBegin`; both ends included, empty when there is no goal or no way.
    std::vector<Cell*> FindPath(Cell* cellBegin, Cell* cellEnd);

private:
    float ColumnWidth() const;
    int FormationRow(IdTeam idTeam, int row) const;
    void Layout();

    float cellWidth = 1;
    float cellHeight = 1;
    ModeFormation mode = ModeFormation::Normal;
    float basePosition = 0;
    float startX = 0;
    float startZ = 0;
    std::array<std::array<Cell, Rows>, Columns> cells{};
};

}  // namespace Velkar
