// The veteran sends every friend a point and collects the points that wait, by taps from the
// home screen; the points and the coins they bring are kept by the server.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, FriendPointsAreSentAndCollectedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("friendButton");
    WaitShown("s_friends");
    TapShown("sendAndReceiveButton");
    RunFor(2000);
    ASSERT_NE(Tree().find("Points sent today: 4/30"), std::string::npos) << Tree();
    BackHome();
    ExpectTheServerKeptIt("the friend points");
}

}  // namespace
}  // namespace Velkar::Testing
