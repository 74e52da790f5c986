// The veteran's hero cells, in the team tab and in the maze team, draw their row of stars whole:
// neither the level plate under it nor the maze's health and skill bars above it cover a star.
#include <string>
#include <vector>

#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

// The shown hero cells under `root`: the nodes whose row of stars is on.
std::vector<const Engine::Node*> StarredCells(const Engine::Node& root) {
    std::vector<const Engine::Node*> cells;
    root.Visit(false, [&](const Engine::Node& node) {
        if (node.Name() == "parrentStar" && node.ActiveInHierarchy() && node.Parent())
            cells.push_back(node.Parent());
        return true;
    });
    return cells;
}

// What covers a star of the cell, by name: the level plate and, where shown, the two bars.
std::vector<std::string> CoveringTheStars(const Engine::Node& cell) {
    std::vector<std::string> covering;
    const Engine::Rect stars = DrawnRect(*cell.Find("parrentStar"));
    for (const char* part : {"lvlObject", "hpObject", "cdObject"}) {
        const auto node = cell.Find(part);
        if (node && node->ActiveInHierarchy() && Overlap(DrawnRect(*node), stars))
            covering.push_back(part);
    }
    return covering;
}

void ExpectWholeStars(Game& client, std::string_view sceneName) {
    client.Ui().UpdateLayout();
    std::vector<const Engine::Node*> cells;
    for (const auto& scene : client.Scenes().Scenes()) {
        if (scene->Root() && scene->Name() == sceneName) cells = StarredCells(*scene->Root());
    }
    ASSERT_FALSE(cells.empty()) << sceneName << " shows no starred hero cell";
    for (const Engine::Node* cell : cells)
        EXPECT_EQ(CoveringTheStars(*cell), std::vector<std::string>{}) << cell->Name();
}

TEST_F(VeteranJourney, AHeroCellsStarsAreDrawnWhole) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("tabFormation");
    TapShown("tabHeroes");
    RunFor(1000);
    ExpectWholeStars(Client(), "s_formation");

    TapShown("tabHome");
    ReachHome();
    TapShown("tabMode");
    TapShown("btnArcaneMaze");
    WaitShown("s_Arcanemaze");
    TapShown("btnHeroes");
    RunFor(1000);
    ExpectWholeStars(Client(), "s_Arcanemaze");
}

}  // namespace
}  // namespace Velkar::Testing
