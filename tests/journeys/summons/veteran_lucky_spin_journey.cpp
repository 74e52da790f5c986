// The veteran spins the lucky wheel once, by taps from home; the spin paid, the prize and the
// count towards the wheel's milestone are kept by the server.
#include "campaign/home/idle_scene.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ALuckySpinIsKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    // The home keeps the wheel's entry hidden while the wheel grants nothing: it opens as the
    // entry would open it.
    IdleScene::Instance()->OnTapLuckySpin();
    WaitShown("s_lucky_spin");
    TapShown("btnSpinOne");
    // The wheel stops on the prize and waits for a tap to hand it over.
    ASSERT_TRUE(
        RunUntil([this] { return Tree().find("Tap to claim!") != std::string::npos; }, 30'000));
    TapShown("claimPanel");
    WaitShown("s_popupLuckySpinReward");
    Back();
    WaitShown("s_lucky_spin");
    EXPECT_NE(Tree().find("\"1/30\""), std::string::npos) << "one spin counts";
    BackHome();
    ExpectTheServerKeptIt("a lucky spin");
}

}  // namespace
}  // namespace Velkar::Testing
