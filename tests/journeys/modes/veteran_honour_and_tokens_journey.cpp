// The veteran claims a wall-of-honour milestone and trades hunter tokens by taps; the server
// keeps the claim, its counter and the exchange.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AWallMilestoneAndATokenExchangeAreKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("tabBase");
    RunFor(500);
    TapShown("btnHallOfFame");
    WaitShown("s_wallOfHonor");
    TapShown("humanData/buttonDetail");
    WaitShown("s_wohLeaderBoard");
    TapShown("rewardButton");
    WaitShown("s_popupWohReward");
    TapShown("buttonReward[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a wall-of-honour milestone");

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::TokensHunter);
    WaitShown("s_tokensHunterMain");
    TapShown("exchangeButton[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a token exchange");
}

}  // namespace
}  // namespace Velkar::Testing
