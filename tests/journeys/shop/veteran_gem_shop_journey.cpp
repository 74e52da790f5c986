// The veteran opens the gem offers from the "+" beside the gems and buys the scroll bundle with
// gems; the price and the scrolls are kept by the server.
#include "core/save/user_save_utilities.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AGemBundleBoughtFromTheCurrencyBarIsKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    const auto gems = [] { return UserSaveUtilities::GetItemAmount(GameData::Save(), "HG"); };
    const float before = gems();

    TapShown("view_Curency_HG/plusBtn");
    WaitShown("s_popupShopDiamond");
    TapShown("btnBundle[0]");
    TapShown("btnPurchase");
    WaitShown("s_popupReward");
    EXPECT_FLOAT_EQ(gems(), before - 270);
    BackHome();
    ExpectTheServerKeptIt("a gem bundle");
}

}  // namespace
}  // namespace Velkar::Testing
