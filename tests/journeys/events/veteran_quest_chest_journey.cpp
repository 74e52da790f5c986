// The veteran opens a day's points chest by taps from home and taps it again: the tooltip of a
// chest already opened shows its rewards as taken, never as out of reach.
#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AnOpenedQuestChestsTooltipSaysItWasClaimed) {
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("questButton");
    WaitShown("s_quest");
    RunFor(1500);
    TapShown("rewardButtonPrefab[0]");  // the day's chest of 20 stars, 30 held
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_quest");
    RunFor(500);
    TapShown("rewardButtonPrefab[0]");  // the same chest, now open
    RunFor(500);
    const auto mark = Client().Scenes().FindDeep("unavailablePanel");
    ASSERT_TRUE(mark && mark->ActiveInHierarchy()) << Tree();
    const auto label = mark->GetInChildren<Engine::Label>(true);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), "Claimed");
}

}  // namespace
}  // namespace Velkar::Testing
