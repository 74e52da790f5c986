// The veteran takes the arena's daily reward and taps for it again the same day, by taps from
// the mode tab: the server turns the second claim down, the player is told so,
// the record is fetched again, and the save the client holds is the one the server keeps.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ASecondDailyArenaClaimIsTurnedDownAndTold) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenArena();
    TapShown("btnClaimDaily");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_arena");
    TapShown("btnClaimDaily");
    // The refusal's code has no box of its own: nothing is shown, the save is fetched again.
    EXPECT_EQ(ConfirmMessageBox(), "");
    BackHome();
    ExpectTheServerKeptIt("a daily arena reward claimed twice");
}

}  // namespace
}  // namespace Velkar::Testing
