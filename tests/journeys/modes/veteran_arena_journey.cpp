// The veteran fights the first opponent the arena offers, by taps from the mode tab; the
// ticket spent, the record and the points are kept by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AnArenaFightIsFoughtAndItsRecordKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenArena();
    TapShown("btnFight");
    TapShown("btnChallenge[0]");
    FightToTheResult();
    TapShown("btnClose");
    WaitShown("s_arena");
    BackHome();
    ExpectTheServerKeptIt("an arena fight");
}

}  // namespace
}  // namespace Velkar::Testing
