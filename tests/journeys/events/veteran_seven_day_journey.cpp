// The veteran claims the day's reward of the seven-day event by taps from home; the claim is
// kept by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ASevenDayEventRewardIsClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("sevendayEventButton");
    WaitShown("s_SevendayEvent");
    TapShown("dayTemplate/Box/itemCell/cellButton[0]");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_SevendayEvent");
    BackHome();
    ExpectTheServerKeptIt("a seven-day event reward");
}

}  // namespace
}  // namespace Velkar::Testing
