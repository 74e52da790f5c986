// The veteran buys the first shelf of the black market from the base tab; the diamonds paid, the
// scrolls bought and the shelf's stock are kept by the server.
#include "core/save/user_save_utilities.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AShelfOfTheBlackMarketIsBoughtAndKept) {
    StartAtHome("veteran");
    const auto diamonds = [] { return UserSaveUtilities::GetItemAmount(GameData::Save(), "CUR2"); };
    const float before = diamonds();

    TapShown("tabBase");
    TapShown("btnShop");
    WaitShown("s_store");
    TapShown("slotItem/cellButton[0]");
    TapShown("btnBuy");
    WaitShown("s_popupReward");
    EXPECT_FLOAT_EQ(diamonds(), before - 1080) << "five scrolls of 270 for 1,080, 20 % off";
    BackHome();
    ExpectTheServerKeptIt("a black-market shelf");
}

}  // namespace
}  // namespace Velkar::Testing
