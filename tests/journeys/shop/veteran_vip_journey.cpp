// The veteran claims the reward of the VIP level reached, on the merchant ship of the shop; the
// claim is kept by the server. A refused claim says so and leaves the reward to claim.
#include <string>

#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AVipLevelRewardIsClaimedAndKept) {
    StartAtHome("veteran");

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

// The server refuses the claim: a box says so in words, and once it is put away the player is
// still on the VIP tab, whose same Claim then takes the reward the server keeps.
TEST_F(VeteranJourney, ARefusedVipLevelRewardIsToldAndLeftToClaim) {
    StartAtHome("veteran");
    OpenShop();
    // As the server refuses a level it has not recorded.
    Answer("/api/v{version}/marketplace/game/quest/claim-vip-quest", 400,
           R"({"errorMessage":"STRING_REACH_THE_VIP_LEVEL","errorCode":4123,"httpCode":400})");
    TapShown("vipQuestView/Box/shopButton/mainButton[0]");
    ASSERT_TRUE(RunUntil([this] {
        return Tree().find("Your VIP level has not reached this reward yet.") != std::string::npos;
    })) << "no word of the refusal; "
        << Where();
    TapShown("confirmButton");
    RunFor(1500);
    EXPECT_EQ(Top(), "s_iap") << Where();
    TapShown("vipQuestView/Box/shopButton/mainButton[0]");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_iap");
    BackHome();
    ExpectTheServerKeptIt("a VIP level reward claimed after a refusal");
}

}  // namespace
}  // namespace Velkar::Testing
