// The veteran claims a reward of each adventure event by taps; the server keeps every claim.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AdventureEventRewardsAreClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::CollectHeroes);
    WaitShown("s_collectHeroesMain");
    RunFor(500);
    TapShown("item/claimBtn[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a collect-heroes milestone");

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::ChallengeWisdom);
    WaitShown("s_godOfWisdom");
    RunFor(500);
    TapShown("questPrefab/claimButton[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a challenge-of-wisdom quest");

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::MysticalTreasure);
    WaitShown("s_MysticalTreasureEvent");
    RunFor(500);
    TapShown("shapeItemPrefab/btnFade[0]");
    WaitShown("s_popupProgressQuest");
    TapShown("btnClaim");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a mystical-treasure piece");
}

}  // namespace
}  // namespace Velkar::Testing
