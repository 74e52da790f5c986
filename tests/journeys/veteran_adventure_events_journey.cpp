// The veteran claims a reward of each adventure event by taps; the server keeps every claim.
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_system.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AdventureEventRewardsAreClaimedAndKept) {
    // The adventure list is longer than the screen: the player scrolls to a banner first.
    const auto tapBanner = [this](EventId id) {
        // The index is the event's place in the adventure list, so the third event listed gives
        // itemTemplate/btnClick[2]; an event that is not listed gives "no banner".
        const std::string banner = BannerOf(id);
        TapShown("tabAdventure");
        RunFor(300);
        Engine::Node& cell = Driver().FindVisible(banner);
        auto scroll = Client().Scenes().FindDeep("rootGridItems")->Get<Engine::ScrollView>();
        // Tries scroll positions from 1 down to 0 in steps of 0.05, about 21 in all, and stops at
        // the first where the banner can be touched. The bound of -0.01 keeps rounding in the
        // repeated subtraction from dropping the last position. Each move gets 50 ms of running
        // before reachability is asked again.
        for (float y = 1; y >= -0.01F && !Client().Ui().IsReachable(cell); y -= 0.05F) {
            scroll->SetVerticalNormalizedPosition(y);
            RunFor(50);
        }
        Tap(banner);
    };
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("eventsButton");
    WaitShown("s_Events");
    tapBanner(EventId::CollectHeroes);
    WaitShown("s_collectHeroesMain");
    RunFor(500);
    TapShown("item/claimBtn[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a collect-heroes milestone");

    // The check above restarted the game and ended at home, so the events screen has to be opened
    // anew.
    TapShown("eventsButton");
    WaitShown("s_Events");
    tapBanner(EventId::ChallengeWisdom);
    WaitShown("s_godOfWisdom");
    RunFor(500);
    TapShown("questPrefab/claimButton[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a challenge-of-wisdom quest");

    TapShown("eventsButton");
    WaitShown("s_Events");
    tapBanner(EventId::MysticalTreasure);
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
