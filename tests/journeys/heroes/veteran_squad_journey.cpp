// The veteran takes a hero out of the main squad on the team tab and goes home, which sends the
// formation; the squad the client shows is the one the server keeps.
#include "records/heroes/hero_save.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ASquadChangeIsKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    const auto placed = [] {
        int heroes = 0;
        for (const std::string& genId : GameData::Save().formationHeroes->mainFormation)
            heroes += genId.empty() ? 0 : 1;
        return heroes;
    };
    const int before = placed();

    TapShown("tabFormation");
    TapShown("tabSquad");
    // A tap on a placed hero takes it out of the squad.
    TapShown(FirstUnder("rectDraggableZone/places/Column/slot") + "/button");
    RunFor(1000);
    TapShown("tabHome");
    ReachHome();
    EXPECT_EQ(placed(), before - 1);
    ExpectTheServerKeptIt("a squad change");
}

}  // namespace
}  // namespace Velkar::Testing
