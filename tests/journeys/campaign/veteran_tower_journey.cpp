// The veteran climbs one floor of the tower, by taps from the mode tab; the floor reached and
// its reward are kept by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ATowerFloorIsClimbedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("tabMode");
    TapShown("btnTower");
    TapShown("towerAll/btnTower");
    WaitShown("s_floor");
    TapShown("btnChallenge");
    FightToTheResult();
    TapShown("btnClose");
    RunFor(1500);
    BackHome();
    ExpectTheServerKeptIt("a tower floor");
}

}  // namespace
}  // namespace Velkar::Testing
