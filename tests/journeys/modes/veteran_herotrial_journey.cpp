// The veteran wins the hero trial's first stage with the heroes it lends, by taps from the trial's
// banner among the events' adventures, and takes the stage's chest; the save the client holds is
// the one the server keeps.
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AHeroTrialStageIsWonAndItsChestTaken) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::HeroTrial);
    TapShown("startButton");
    WaitShown("s_HeroTrialBountifulDetail");
    TapShown("challengeButton[0]");
    WaitShown("s_popupHeroTrialStageEnemies");
    {
        // The way into the battle stands inside the stage's window, clear of its rim.
        constexpr float kClearOfRim = 24;
        RunFor(500);
        const Engine::Node& begin = Driver().FindVisible("btnBegin");
        const Engine::Node* window = WindowAround(begin);
        ASSERT_NE(window, nullptr);
        const Engine::Rect drawn = DrawnRect(begin);
        const Engine::Rect frame = DrawnRect(*window);
        EXPECT_TRUE(Inside(Inset(frame, kClearOfRim), drawn))
            << "the button spans " << drawn.y << ".." << drawn.Top() << ", the window " << frame.y
            << ".." << frame.Top();
    }
    TapShown("btnBegin");
    WaitShown("s_lobbyBattle3D");
    RunFor(2500);  // the lobby's panel slides in with its heroes
    TapShown("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << Where();
    RunFor(2000);
    TapShown("btnClose");
    WaitShown("s_HeroTrialBountifulDetail");
    TapShown("claimButton[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a hero trial stage and its chest");
}

}  // namespace
}  // namespace Velkar::Testing
