// The veteran buys a monthly card from the monthly ship's card tab through the store; the gems
// and gold it grants are in the save the server keeps.

#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AMonthlyCardBoughtInTheShopIsKept) {
    StartAtHome("veteran");

    TapShown("iapShopButton");
    WaitShown("s_iap");
    TapShown("shipMonthly/inactiveButton");
    TapShown("tabMonthlyCard/toggle");
    TapShown("btnPurchase[0]");
    WaitShown("s_popupMonthlyVip");
    TapShown("confirmButton");
    TapShown("btnBuy");
    WaitShown("s_popupReward");
    RunFor(500);
    BackHome();
    ExpectTheServerKeptIt("a monthly card bought in the shop");
}

}  // namespace
}  // namespace Velkar::Testing
