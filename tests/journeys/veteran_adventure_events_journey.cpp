// The veteran claims a reward of each adventure event by taps; the server keeps every claim.
#include "events/hub/events_scene.h"
#include "records/events/event_save.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

std::string BannerOf(EventId id) {
    const auto listed = EventsScene::Listed(EventsScene::kAdventure);
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i]->eventId == id) return "btnClick[" + std::to_string(i) + "]";
    return "no banner";
}

TEST_F(VeteranJourney, AdventureEventRewardsAreClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("eventsButton");
    WaitShown("s_Events");
    TapShown("tabAdventure");
    RunFor(300);
    TapShown(BannerOf(EventId::CollectHeroes));
    WaitShown("s_collectHeroesMain");
    RunFor(500);
    TapShown("item/claimBtn[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a collect-heroes milestone");

    TapShown("eventsButton");
    WaitShown("s_Events");
    TapShown("tabAdventure");
    RunFor(300);
    TapShown(BannerOf(EventId::ChallengeWisdom));
    WaitShown("s_godOfWisdom");
    RunFor(500);
    TapShown("questPrefab/claimButton[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a challenge-of-wisdom quest");

    TapShown("eventsButton");
    WaitShown("s_Events");
    TapShown("tabAdventure");
    RunFor(300);
    TapShown(BannerOf(EventId::MysticalTreasure));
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
