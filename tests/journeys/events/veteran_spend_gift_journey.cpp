// The veteran claims the first milestone of the spend gift from the daily events; the claim is
// kept by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ASpendGiftMilestoneIsClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabDaily", EventsScene::kDaily, EventId::Consumption);
    WaitShown("s_consumption");
    TapShown("cardTemplate/btnClaim[0]");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_consumption");
    BackHome();
    ExpectTheServerKeptIt("the spend gift");
}

}  // namespace
}  // namespace Velkar::Testing
