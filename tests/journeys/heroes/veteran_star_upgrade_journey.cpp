// The veteran ascends every hero that has its materials at once, by taps from the base tab; the
// heroes spent and the stars gained are kept by the server.
#include "records/core/save_records.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AnAutoAscendIsKept) {
    StartAtHome("veteran");
    const size_t before = HeroesHeld();

    TapShown("tabBase");
    TapShown("btnStarUpgrade");
    WaitShown("s_starUpgrade");
    TapShown("autoButton");
    TapShown("okButton");
    // What the ascents gave back is shown before the hero list again.
    ASSERT_TRUE(RunUntil([this] { return Tree().find("Tap anywhere") != std::string::npos; }))
        << Where();
    EXPECT_LT(HeroesHeld(), before) << "the materials are spent";
    Back();
    WaitShown("s_starUpgrade");
    BackHome();
    ExpectTheServerKeptIt("an auto ascend");
}

}  // namespace
}  // namespace Velkar::Testing
