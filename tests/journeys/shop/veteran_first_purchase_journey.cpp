// The veteran, who has bought before, claims the first-purchase gift by taps from home; the
// gift and its claim are kept by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheFirstPurchaseGiftIsClaimedAndKept) {
    StartAtHome("veteran");

    TapShown("firstPurchaseButton");
    WaitShown("s_firstPurchaseGift");
    TapShown("okButton");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("the first-purchase gift");
}

}  // namespace
}  // namespace Velkar::Testing
