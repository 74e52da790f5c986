// The battle grid: cell layout, slots and the path search.
#include <gtest/gtest.h>

#include "battle/grid/battle_grid.h"

namespace Velkar {
namespace {

using Cell = BattleGrid::Cell;
using State = BattleGrid::CellState;

// Positions come from float arithmetic, so they are compared within a small tolerance, and axis by
// axis so that a failure names the axis.
void ExpectNear(const glm::vec3& actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(BattleGrid, LaysCellsAroundTheBaseAndWidensColumnsNearby) {
    BattleGrid grid(1.6F, 2.2F);
    // Position is the cell's low corner and CenterPosition lies half a cell further. Seven columns
    // of 1.6 start at -3.5 * 1.6 = -5.6, and eight rows of 2.2 at -4 * 2.2 = -8.8; adding 0.8 and
    // 1.1 gives the centre.
    ExpectNear(grid.At(0, 0).Position, {-5.6F, 0, -8.8F});
    ExpectNear(grid.At(0, 0).CenterPosition, {-4.8F, 0, -7.7F});
    ExpectNear(grid.At(6, 7).CenterPosition, {4.8F, 0, 7.7F});
    EXPECT_EQ(grid.At(3, 5).Key(), "3-5");
    EXPECT_EQ(grid.GetCell(-4.8F, -7.7F), &grid.At(0, 0));
    EXPECT_EQ(grid.GetCell(100, 100), &grid.At(6, 7)) << "off the grid: the nearest edge cell";

    grid.SetNewBasePosition(60);
    ExpectNear(grid.At(0, 0).CenterPosition, {-4.8F, 0, 52.3F});
    // Both slots are read before the mode changes, as the reference for Near: the enemy then
    // stands one row of 2.2 closer while the player's row stays.
    const glm::vec3 playerSlot = grid.GetFormationPosition(IdTeam::Player, 0);
    const glm::vec3 enemySlot = grid.GetFormationPosition(IdTeam::Enemy, 0);
    grid.SetMode(BattleGrid::ModeFormation::Near);
    EXPECT_NEAR(grid.GetFormationPosition(IdTeam::Player, 0).z, playerSlot.z, 1e-4);
    EXPECT_NEAR(grid.GetFormationPosition(IdTeam::Enemy, 0).z, enemySlot.z - 2.2F, 1e-4);
    // Slot 0 is in column 2 and column 3 is the middle, so x is one column left of 0. Near widens
    // a column from 1.6 to 2.4.
    EXPECT_NEAR(grid.GetFormationPosition(IdTeam::Player, 0).x, (2 - 3) * 2.4F, 1e-4);
}

TEST(BattleGrid, GroupRowsByCount) {
    BattleGrid grid(1, 1);
    const auto columns = [&](IdTeam team, bool melee, int count) {
        std::vector<int> result;
        for (const glm::vec3& p : grid.GetFormationPosition(team, melee, count)) {
            // Packs a cell into one number, column times ten plus row, so 12 is column 1, row 2.
            // Rows stay below 8, so the digits cannot mix.
            result.push_back(grid.GetCell(p.x, p.z)->X * 10 + grid.GetCell(p.x, p.z)->Y);
        }
        return result;
    };
    EXPECT_EQ(columns(IdTeam::Player, true, 2), (std::vector<int>{12, 52}));
    EXPECT_EQ(columns(IdTeam::Player, false, 2), (std::vector<int>{21, 41}));
    EXPECT_EQ(columns(IdTeam::Enemy, true, 3), (std::vector<int>{15, 35, 55}));
    EXPECT_EQ(columns(IdTeam::Enemy, false, 4), (std::vector<int>{16, 26, 46, 56}));
    EXPECT_TRUE(grid.GetFormationPosition(IdTeam::Player, true, 0).empty());
    EXPECT_EQ(grid.GetFormationPosition(IdTeam::Player, true, 6), std::vector<glm::vec3>(6));
}

TEST(BattleGrid, PathSearchWalksToTheNearestFreeNeighbour) {
    BattleGrid grid(1, 1);
    Cell& start = grid.At(3, 1);
    Cell& target = grid.At(3, 6);
    start.StateCell = State::Using;
    target.StateCell = State::Using;
    const auto path = grid.FindPath(&start, &target);
    // Rows 1 to 5 make five cells: the path includes the start but ends beside the target, which
    // is held.
    ASSERT_EQ(path.size(), 5U);
    EXPECT_EQ(path.front(), &start);
    EXPECT_EQ(path.back(), &grid.At(3, 5));
    for (size_t i = 1; i < path.size(); ++i) {
        EXPECT_LE(std::abs(path[i]->X - path[i - 1]->X), 1);
        EXPECT_EQ(path[i]->Y, path[i - 1]->Y + 1);
    }

    // Next to the target already: the start itself is the nearest candidate.
    Cell& beside = grid.At(4, 5);
    beside.StateCell = State::Using;
    EXPECT_EQ(grid.FindPath(&beside, &target), std::vector<Cell*>{&beside});

    // A corner target whose three neighbours are all held has no goal.
    Cell& corner = grid.At(0, 7);
    for (Cell* c : {&corner, &grid.At(1, 7), &grid.At(0, 6), &grid.At(1, 6)})
        c->StateCell = State::Using;
    EXPECT_TRUE(grid.FindPath(&start, &corner).empty());

    // A goal walled off by held cells gives an empty path.
    grid.RemoveAllState();
    // The wall fills row 3 in each column. Steps move one row at a time, even diagonally, so
    // nothing can pass from row 1 to row 6.
    for (int i = 0; i < BattleGrid::Columns; ++i) grid.At(i, 3).StateCell = State::Using;
    EXPECT_TRUE(grid.FindPath(&start, &target).empty());
}

}  // namespace
}  // namespace Velkar
