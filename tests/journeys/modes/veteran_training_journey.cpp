// The veteran claims a training-camp quest and the chest its points reach, by taps from the
// camp's banner among the events' adventures; the save the client holds is the one the server
// keeps.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ATrainingCampQuestAndItsFirstChest) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::TrainingCamp);
    WaitShown("s_TrainingCamp");
    TapShown("btnClaim[0]");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_TrainingCamp");
    TapShown("rewardchestItemsPrefabs/chestButton[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a training-camp quest and its first chest");
}

}  // namespace
}  // namespace Velkar::Testing
