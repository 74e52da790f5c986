// The veteran sends every friend a point and collects the points that wait, by taps from the
// home screen; the points and the coins they bring are kept by the server.
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "screens/manager/controller.h"
#include "social/friends/friend_screens.h"
#include "tests/journeys/veteran_fixture.h"
#include "widgets/avatar/avatar_ui.h"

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

// On a tall phone the friends' rows share the room under the list. Sending one friend a point
// draws the rows again: they keep the height they had rather than shrinking to the template's.
TEST_F(VeteranJourney, FriendRowsKeepTheirHeightWhenAPointIsSentOnATallScreen) {
    UseSave("veteran");
    UseScreen({1080, 2400});
    Start();
    ReachHome();
    TapShown("friendButton");
    WaitShown("s_friends");
    RunFor(500);
    const auto heights = [] {
        std::vector<float> out;
        for (const auto& row :
             Screens()->Find("s_friends")->GetNode()->GetAllInChildren<FriendItemView>())
            out.push_back(row->GetNode()->Get<Engine::RectTransform>()->Size().y);
        return out;
    };
    const std::vector<float> before = heights();
    ASSERT_EQ(before.size(), 4u);
    TapShown("sendButton[0]");
    RunFor(1500);
    EXPECT_EQ(heights(), before);
}

// A player's picture on a row is part of the row: a finger on it opens their profile, as a finger
// on their name does, on the friend list and on the list of requests.
TEST_F(VeteranJourney, AFingerOnAPlayersPictureOpensTheirProfile) {
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("friendButton");
    WaitShown("s_friends");
    const auto fingerOn = [this](std::string_view picture) {
        Engine::Node& avatar = Driver().FindVisible(picture);
        const glm::vec2 point = Client().Ui().ScreenPointOf(*avatar.Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
    };
    fingerOn("avatarUI[0]");
    WaitShown("s_profile");
    Back();
    WaitShown("s_friends");
    TapShown("friendSettingButton");
    WaitShown("s_popupFriendSettings");
    fingerOn("avatarUi[0]");
    WaitShown("s_profile");
}

}  // namespace
}  // namespace Velkar::Testing
