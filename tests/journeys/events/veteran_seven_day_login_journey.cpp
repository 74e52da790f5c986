// The veteran claims the day's reward of the seven-day log-in from the events; the claim is kept
// by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheDaysSevenDayLogInIsClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabSevenDays", EventsScene::kSevenDays, EventId::SevenDays);
    WaitShown("s_sevenDaysLogin");
    TapShown("rowTemplate/btnClaim");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_sevenDaysLogin");
    BackHome();
    ExpectTheServerKeptIt("the seven-day log-in");
}

}  // namespace
}  // namespace Velkar::Testing
