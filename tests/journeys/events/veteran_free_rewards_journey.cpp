// The veteran watches the video that fills a row of the free rewards in the daily events; the
// count and the reward it pays are kept by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AVideoForAFreeRewardIsCountedAndPaidAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabDaily", EventsScene::kDaily, EventId::FreeRewards);
    WaitShown("s_Free_Reward");
    // The first row is collected already: its "Collect" button no longer takes a tap. The second
    // wants three videos and has seen two.
    TapShown("rowTemplate/btnClaim[1]");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("\"3/3\"") != std::string::npos; }))
        << "the video counts\n"
        << Tree();
    // The third video fills the row, which pays at once.
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_Free_Reward");
    BackHome();
    ExpectTheServerKeptIt("the free rewards");
}

}  // namespace
}  // namespace Velkar::Testing
