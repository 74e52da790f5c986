// The veteran claims the day's reward of the monthly log-in from the events; the claim is kept
// by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheDaysMonthlyLogInIsClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabDaily", EventsScene::kDaily, EventId::MonthLy);
    WaitShown("s_Thirtyday_Login");
    // Thirteen days are claimed; the fourteenth is today's.
    TapShown("dayTemplate/Box/itemCell/cellButton[13]");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_Thirtyday_Login");
    BackHome();
    ExpectTheServerKeptIt("the monthly log-in");
}

}  // namespace
}  // namespace Velkar::Testing
