// The veteran claims the deep-bottom explorer's waiting chests by taps; the server keeps them.
// In French the explorer's shortcuts to more coins are still headed in readable type.
#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"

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

// The two ways to more explorer coins are headed at one size, the game's smallest text size or
// more, however long the French name of the first runs.
TEST_F(VeteranJourney, TheExplorersShortcutsAreHeadedAtOneReadableSizeInFrench) {
    constexpr float kSmallestText = 28;
    UseSave("veteran");
    Start();
    ReachHome();
    ChooseLanguageFromHome("language14");

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::DeepBottomExplorer);
    WaitShown("s_menuDeepBottomExplorer");
    RunFor(1000);
    TapShown("getMoreButton");
    WaitShown("s_popupDBENavigator");
    RunFor(500);
    Client().Ui().UpdateLayout();
    const Engine::Node& go = Driver().FindVisible("dailyQuestChestButton");
    const Engine::Node* window = WindowAround(go);
    ASSERT_NE(window, nullptr);
    const Engine::Label* chests = DrawnLabel(*window->Parent(), "Coffres des quêtes quotidiennes");
    const Engine::Label* deals = DrawnLabel(*window->Parent(), "Offres de l’explorateur");
    ASSERT_TRUE(chests && deals) << Tree();
    EXPECT_GE(chests->Layout().fontSize, kSmallestText);
    EXPECT_EQ(chests->Layout().fontSize, deals->Layout().fontSize);
    EXPECT_FALSE(chests->Overflows());
    EXPECT_FALSE(deals->Overflows());
}

}  // namespace
}  // namespace Velkar::Testing
