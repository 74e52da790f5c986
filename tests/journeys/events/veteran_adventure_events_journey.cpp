// The veteran claims a reward of each adventure event by taps; the server keeps every claim.
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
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

// A claimed piece of the mystical treasure leaves its part of the picture bare: its number goes
// with its cover, while the pieces still to win keep theirs.
TEST_F(VeteranJourney, AClaimedTreasurePieceLeavesThePictureBare) {
    UseSave("veteran");
    Start();
    ReachHome();
    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::MysticalTreasure);
    WaitShown("s_MysticalTreasureEvent");
    RunFor(500);
    const Engine::Node* piece = Driver().FindVisible("shapeItemPrefab/btnFade[0]").Parent();
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(piece->Find("txtNumber")->ActiveInHierarchy()) << "a piece to win shows its number";
    TapShown("shapeItemPrefab/btnFade[0]");
    WaitShown("s_popupProgressQuest");
    TapShown("btnClaim");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_MysticalTreasureEvent");
    RunFor(3000);  // the cover fades away
    EXPECT_FALSE(piece->Find("btnFade")->ActiveInHierarchy());
    EXPECT_FALSE(piece->Find("txtNumber")->ActiveInHierarchy())
        << "the bare picture keeps a number";
    bool stillToWin = false;
    piece->Parent()->Visit(false, [&](const Engine::Node& node) {
        if (node.Name() == "btnShape" && node.ActiveInHierarchy() && node.Parent())
            stillToWin = stillToWin || node.Parent()->Find("txtNumber")->ActiveInHierarchy();
        return true;
    });
    EXPECT_TRUE(stillToWin) << "the pieces still to win lost their numbers";
}

// The daily events are scrolled to their end; the adventure tab, tapped next, shows its own list
// from its top, its first banner whole inside the list.
TEST_F(VeteranJourney, AnotherEventTabShowsItsListFromTheTop) {
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("eventsButton");
    WaitShown("s_Events");
    TapShown("tabDaily");
    RunFor(300);
    auto list = Client().Scenes().FindDeep("rootGridItems");
    ASSERT_TRUE(list);
    list->Get<Engine::ScrollView>()->SetVerticalNormalizedPosition(0);
    RunFor(500);
    TapShown("tabAdventure");
    RunFor(500);
    Client().Ui().UpdateLayout();
    const Engine::Rect sight = list->Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect first = Driver()
                                   .FindVisible("itemBigTemplate/btnClick[0]")
                                   .Get<Engine::RectTransform>()
                                   ->WorldRect();
    EXPECT_NEAR(sight.Intersect(first).height, first.height, 0.5)
        << "the first adventure banner is cut at the list's edge";
}

}  // namespace
}  // namespace Velkar::Testing
