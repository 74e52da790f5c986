// The veteran claims a training-camp quest and the chest its points reach, by taps from the
// camp's banner among the events' adventures, and looks at a day that has not opened yet; the
// save the client holds is the one the server keeps.
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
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
    Back();
    WaitShown("s_TrainingCamp");
    // The second day opens tomorrow: its page shows the rewards to come on black.
    TapShown("togleDayPrefabs/button[1]");
    RunFor(300);
    Engine::Node& strip = Driver().FindVisible("lockPageReward");
    EXPECT_GT(strip.Get<Engine::RectTransform>()->Size().y, 0);
    EXPECT_EQ(Tree().find("itemPrefabsQuest"), std::string::npos) << "no quest of that day";
    const auto ground = Driver().FindVisible("img_bg_panel").Get<Engine::Graphic>();
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->colour, glm::vec4(0, 0, 0, 1));
    TapShown("togleDayPrefabs/button[0]");
    RunFor(300);
    EXPECT_EQ(ground->colour, glm::vec4(1, 1, 1, 1)) << "an open day's page is white again";
    BackHome();
    ExpectTheServerKeptIt("a training-camp quest and its first chest");
}

}  // namespace
}  // namespace Velkar::Testing
