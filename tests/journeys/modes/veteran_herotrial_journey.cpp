// The veteran wins the hero trial's first stage with the heroes it lends, by taps from the trial's
// banner among the events' adventures, and takes the stage's chest; the save the client holds is
// the one the server keeps.
#include "tests/journeys/veteran_fixture.h"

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
