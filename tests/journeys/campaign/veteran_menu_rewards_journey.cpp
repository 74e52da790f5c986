// The menu's left column opens the reward ladders from home: the VIP log-in points, whose
// next milestone the veteran has the points for and whose dot goes out once it is claimed, the
// thirty-day log-in, the spend gift and the free rewards.
#include <string>
#include <string_view>

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_system.h"
#include "services/reddot/reddot_manager.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/left_column.h"
#include "tools/drive/badge_check.h"

namespace Velkar::Testing {
namespace {

class MenuRewardsJourney : public VeteranJourney {
protected:
    // From home, the player scrolls the left column until `button` can be touched.
    void ScrollLeftColumnTo(std::string_view button) {
        Testing::ScrollLeftColumnTo(Driver(), Client(), button);
    }
    void TapLeftColumn(std::string_view button) {
        ScrollLeftColumnTo(button);
        Tap(button);
    }
    bool VipDotShown() {
        try {
            return Drive::BadgeShown(Driver().FindVisible("vipPointRedDot"));
        } catch (const Drive::DriveError&) {
            return false;  // hidden
        }
    }
};

TEST_F(MenuRewardsJourney, EachRewardLadderOpensFromTheLeftColumn) {
    UseSave("veteran");
    Start();
    ReachHome();
    for (const auto& [button, scene] : {std::pair{"thirtyDayButton", "s_Thirtyday_Login"},
                                        std::pair{"giftConsumptionButton", "s_GiftForConsumption"},
                                        std::pair{"freeRewardButton", "s_Free_Reward"},
                                        std::pair{"vipPointButton", "s_VIP_point_reward"}}) {
        TapLeftColumn(button);
        WaitShown(scene);
        BackHome();
    }
}

TEST_F(MenuRewardsJourney, TheVipPointDotGoesOutOnceTheMilestoneIsClaimed) {
    UseSave("veteran");
    Start();
    ReachHome();
    // Two milestones claimed; the third asks 7 points and the veteran has 9.
    ScrollLeftColumnTo("vipPointButton");
    EXPECT_TRUE(VipDotShown());
    Tap("vipPointButton");
    WaitShown("s_VIP_point_reward");
    TapShown("btnClaim");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_VIP_point_reward");
    BackHome();
    // The fourth asks 14.
    ScrollLeftColumnTo("vipPointButton");
    EXPECT_FALSE(VipDotShown());
    EXPECT_FALSE(ReddotManager::Instance().Evaluate(ReddotName::VipPoint));
    ExpectTheServerKeptIt("the VIP log-in points");
}

}  // namespace
}  // namespace Velkar::Testing
