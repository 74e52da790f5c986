// The veteran claims the reward of the VIP level reached, on the merchant ship of the shop; the
// claim is kept by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AVipLevelRewardIsClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("iapShopButton");
    WaitShown("s_iap");
    // The first VIP quest shown is the level the veteran has reached.
    TapShown("vipQuestView/Box/shopButton/mainButton[0]");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_iap");
    BackHome();
    ExpectTheServerKeptIt("a VIP level reward");
}

}  // namespace
}  // namespace Velkar::Testing
