// The veteran stays online until the first bubble of the online rewards opens and claims it by
// taps from home; the claim is kept by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AnOnlineRewardBubbleIsClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("btnOnlineReward");
    WaitShown("s_onlineReward");
    // The first bubble opens after a minute online.
    ASSERT_TRUE(RunUntil(
        [this] { return Tree().find("Nothing to claim yet") == std::string::npos; }, 120'000))
        << Tree();
    TapShown("claimAllBtn");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_onlineReward");
    EXPECT_NE(Tree().find("Nothing to claim yet"), std::string::npos) << "the bubble is spent";
    BackHome();
    ExpectTheServerKeptIt("an online reward");
}

}  // namespace
}  // namespace Velkar::Testing
