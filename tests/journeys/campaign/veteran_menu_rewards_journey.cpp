// The menu's left column opens the reward ladders from home: the VIP log-in points, whose
// next milestone the veteran has the points for and whose dot goes out once it is claimed, the
// thirty-day log-in, the spend gift and the free rewards.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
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

// The plate colour of every shown button of the open screens that reads `text`, however deep
// the label inside it.
std::vector<glm::vec4> PlatesReading(Game& client, std::string_view text) {
    std::vector<glm::vec4> plates;
    for (const auto& scene : client.Scenes().Scenes()) {
        if (!scene->Root()) continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            if (!label || !node.ActiveInHierarchy() || label->Text() != text) return true;
            for (const Engine::Node* up = node.Parent(); up; up = up->Parent()) {
                if (up->Get<Engine::Button>() && up->Get<Engine::Panel>()) {
                    plates.push_back(up->Get<Engine::Panel>()->style.top);
                    break;
                }
            }
            return true;
        });
    }
    return plates;
}

// A step still to reach reads "In progress" on one grey plate wherever it stands: the hero
// collection's milestones, the VIP points' rewards and the hero trial's quests; a reached VIP
// reward reads "Completed" on the same grey, never on a live blue button.
TEST_F(MenuRewardsJourney, StepsStillToReachLookAlikeOnEveryLadder) {
    UseSave("veteran");
    Start();
    ReachHome();
    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::CollectHeroes);
    WaitShown("s_collectHeroesMain");
    RunFor(500);
    const auto collect = PlatesReading(Client(), "In progress");
    ASSERT_FALSE(collect.empty()) << Tree();
    const glm::vec4 grey = collect.front();
    BackHome();

    TapLeftColumn("vipPointButton");
    WaitShown("s_VIP_point_reward");
    RunFor(500);
    const auto vip = PlatesReading(Client(), "In progress");
    ASSERT_FALSE(vip.empty()) << Tree();
    for (const glm::vec4& plate : vip) EXPECT_EQ(plate, grey) << "VIP points: In progress";
    for (const glm::vec4& plate : PlatesReading(Client(), "Completed"))
        EXPECT_EQ(plate, grey) << "VIP points: Completed";
    BackHome();

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::HeroTrial);
    TapShown("startButton");
    WaitShown("s_HeroTrialBountifulDetail");
    TapShown("btnQuest");
    WaitShown("s_HeroTrialQuest");
    RunFor(500);
    const auto trial = PlatesReading(Client(), "In progress");
    ASSERT_FALSE(trial.empty()) << Tree();
    for (const glm::vec4& plate : trial) EXPECT_EQ(plate, grey) << "hero trial: In progress";
}

}  // namespace
}  // namespace Velkar::Testing
