// The veteran opens the gem offers from the "+" beside the gems and buys the smallest gem pack
// through the store's sheet; the gems, doubled by the first purchase, are kept by the server.
#include "core/save/user_save_utilities.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AGemBundleBoughtFromTheCurrencyBarIsKept) {
    StartAtHome("veteran");
    const auto gems = [] { return UserSaveUtilities::GetItemAmount(GameData::Save(), "HG"); };
    const float before = gems();

    TapShown("view_Curency_HG/plusBtn");
    WaitShown("s_popupShopDiamond");
    TapShown("btnBundle[0]");  // sixty gems for $0.99, as many again the first time
    TapShown("btnPurchase");
    WaitShown("s_popupTestPurchase");
    TapShown("btnBuy");
    WaitShown("s_popupReward");
    EXPECT_FLOAT_EQ(gems(), before + 120);
    BackHome();
    ExpectTheServerKeptIt("a gem bundle");
}

}  // namespace
}  // namespace Velkar::Testing
