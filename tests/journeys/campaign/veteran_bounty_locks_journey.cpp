// The bounty board's claim-all under its padlock still answers a press: with nothing finished it
// says there is nothing to claim.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ThePadlockedClaimAllSaysThereIsNothingToClaim) {
    StartAtHome("veteran");
    TapShown("tabMode");
    TapShown("btnBounty");
    WaitShown("s_bounty");
    // The one finished bounty claimed, the padlock covers claim-all.
    TapShown("btnAction[0]");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_bounty");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("lockClaimAll") != std::string::npos; }))
        << Tree();
    Tap("btnClaimAll");
    EXPECT_TRUE(RunUntil([this] {
        return Tree().find("\"Nothing to claim yet\"") != std::string::npos;
    })) << Tree();
}

}  // namespace
}  // namespace Velkar::Testing
