// A request that fails in a way the client cannot explain makes it fetch the player's record
// again. Home, left in front once the screens over it are closed, then draws what the fetched
// record holds, not what it drew before.
#include <string>

#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, HomeDrawsTheRefetchedRecordAfterItsOwnRequestFailed) {
    UseSave("veteran");
    Start();
    ReachHome();
    Expect("powerText", "334K");
    ASSERT_NE(Tree().find("btnGodSpeed/fastRewardRedDot"), std::string::npos);

    // The free fast reward is taken: its dot goes out.
    TapShown("btnGodSpeed");
    WaitShown("s_fastRewards");
    TapShown("btnUse");
    WaitShown("s_popupReward");
    BackHome();
    ASSERT_EQ(Tree().find("btnGodSpeed/fastRewardRedDot"), std::string::npos);

    // Back on home from the friends, home's own request fails, and the record fetched again
    // holds another power and a day that started anew: the free fast reward is there again.
    Answer("/api/v{version}/marketplace/custom/profile", 200,
           R"({"combatPower":4321000,"progress":{"currentFastReward":{"getRewardCount":0}}})");
    ASSERT_EQ(Control("fault /api/v{version}/marketplace/game/claim/check/online-reward 500"),
              "ok");
    TapShown("friendButton");
    WaitShown("s_friends");
    TapShown("Panel/backButton");
    for (int box = 0; box < 3 && RunUntil([this] { return BoxShown(); }, 5'000); ++box)
        Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return AtHomeTabRoot(); }, 20'000)) << "top " << Top();
    RunFor(2000);

    EXPECT_EQ(Tree().find("\"334K\""), std::string::npos) << "the power drawn before";
    EXPECT_NE(Tree().find("\"4M\""), std::string::npos) << "the fetched power";
    EXPECT_NE(Tree().find("btnGodSpeed/fastRewardRedDot"), std::string::npos);
}

}  // namespace
}  // namespace Velkar::Testing
