// The veteran fights the first open challenge stage without stars, from the ladder's feature key
// (which a battle-pass quest's Go uses), and takes the star milestones its stars reached; the
// server keeps the stars, the team and the milestones the client shows.
#include "services/navigator/feature_navigator.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AChallengeStageIsFoughtAndItsMilestonesTaken) {
    UseSave("veteran");
    Start();
    ReachHome();

    FeatureNavigator::Instance().GoToFeature("challenge", {}, true);
    WaitShown("s_challenge");
    RunFor(1000);
    TapShown("item_5/btnFight");
    TapShown("btnStartBattle");
    WaitShown("s_lobbyBattle3D");
    RunFor(2500);  // the lobby's panel slides in with its heroes
    TapShown("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_challengeResult"; }, 240'000)) << Where();
    RunFor(1500);
    TapShown("btnContinue");
    WaitShown("s_challenge");
    RunFor(500);
    Back();  // the stage's detail
    RunFor(500);
    // The season's chest sits above the ladder.
    Client()
        .Scenes()
        .FindDeep("challengeList")
        ->Get<Engine::ScrollView>()
        ->SetVerticalNormalizedPosition(1);
    RunFor(300);
    TapShown("btnClaim");
    TapShown("btnClaimAll");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a challenge stage and its milestones");
}

}  // namespace
}  // namespace Velkar::Testing
