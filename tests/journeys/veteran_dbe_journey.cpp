// The veteran claims the deep-bottom explorer's waiting chests by taps; the server keeps them.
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

TEST_F(VeteranJourney, TheExplorersChestsAreKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("eventsButton");
    WaitShown("s_Events");
    TapShown("tabAdventure");
    RunFor(300);
    // The wait ignores the bracketed index and ends once a control of that name shows; the index
    // matters only for the tap itself.
    TapShown(BannerOf(EventId::DeepBottomExplorer));
    WaitShown("s_menuDeepBottomExplorer");
    RunFor(2000);
    TapShown("collectAllButton");
    WaitShown("s_popupReward");
    BackHome();
    // Runs three more seconds so batched requests can leave, then compares the save across a
    // restart: a claim known only to the client would show as a difference.
    ExpectTheServerKeptIt("the explorer's chests");
}

}  // namespace
}  // namespace Velkar::Testing
