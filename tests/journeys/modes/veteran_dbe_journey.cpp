// The veteran claims the deep-bottom explorer's waiting chests by taps; the server keeps them.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheExplorersChestsAreKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::DeepBottomExplorer);
    WaitShown("s_menuDeepBottomExplorer");
    RunFor(2000);
    TapShown("collectAllButton");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("the explorer's chests");
}

}  // namespace
}  // namespace Velkar::Testing
