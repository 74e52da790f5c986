// The veteran opens the shop from the home column and claims today's gift of the monthly card;
// the server keeps what the client shows.

#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheMonthlyCardGiftIsClaimedInTheShop) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("iapShopButton");
    WaitShown("s_iap");
    TapShown("shipMonthly/inactiveButton");
    TapShown("cardNormal/chestButton");
    WaitShown("s_popupReward");
    RunFor(500);
    BackHome();
    ExpectTheServerKeptIt("the monthly card's gift");
}

}  // namespace
}  // namespace Velkar::Testing
