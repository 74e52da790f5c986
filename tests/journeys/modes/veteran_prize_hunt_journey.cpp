// The veteran opens the prize hunt from the arena and takes the chest that the day's wins in
// a room opened; the save the client holds is the one the server keeps.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, APrizeHuntRoomsDailyChest) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenArena();
    TapShown("btnPrizeHunt");
    WaitShown("s_PrizeHunt_Lobby");
    RunFor(1500);
    TapShown("btnChest[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a prize-hunt room's daily chest");
}

}  // namespace
}  // namespace Velkar::Testing
