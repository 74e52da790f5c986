// The veteran opens a hero of the library whose first meeting still has a reward, from the team
// tab; the reward and its claim are kept by the server.
#include <map>
#include <sstream>

#include "engine/ui/controls/slider.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

// The card button under the first unclaimed-reward mark of the library, as "card1/button[4]":
// each card lists its mark just before its button.
std::string MarkedCard(const std::string& tree) {
    std::istringstream lines(tree);
    std::map<std::string, int> buttonsSeen;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("libraryScroll/") == std::string::npos) continue;
        const size_t card = line.rfind("/card");
        if (card == std::string::npos) continue;
        const size_t end = line.find('/', card + 1);
        const std::string name = line.substr(card + 1, end - card - 1);
        const std::string rest = line.substr(end + 1, line.find(' ', end) - end - 1);
        if (rest == "notifyIcon")
            return name + "/button[" + std::to_string(buttonsSeen[name]) + "]";
        if (rest == "button") ++buttonsSeen[name];
    }
    return {};
}

class LibraryJourney : public VeteranJourney {
protected:
    // From home to the library, the first card whose reward waits tapped and its reward put
    // away. The list glides to the first unclaimed reward; its rows are built as they come in
    // sight, so the marked card is looked for once the list has stopped.
    void ClaimTheFirstLibraryReward() {
        UseSave("veteran");
        Start();
        ReachHome();
        TapShown("tabFormation");
        TapShown("tabLibrary");
        RunFor(1500);
        std::string card;
        ASSERT_TRUE(RunUntil([&] { return !(card = MarkedCard(Tree())).empty(); })) << Tree();
        Tap(card);
        ASSERT_TRUE(RunUntil([this] {
            return Tree().find("Tap anywhere to continue") != std::string::npos;
        })) << Where();
        Back();
    }
};

// Heroes met in a summon wait in the library's upper rows; the list glides to the first of them
// and stops with its row where the list's first row rests, so the dot on a card's corner, which
// stands a little above the card, is drawn whole on every card the list shows whole.
TEST_F(LibraryJourney, TheDotsTheGlideStopsAtAreDrawnWhole) {
    StartAtHome("veteran");
    TapShown("tabBase");
    TapShown("btnGacha");
    WaitShown("s_gacha");
    TapShown("btnSummon10");
    // The cards turned all at once, then each new hero's greeting turned by the back key.
    for (int page = 0; page < 12; ++page) {
        RunFor(3000);
        const std::string tree = Tree();
        if (tree.find("btnConfirm") != std::string::npos) break;
        if (tree.find("Tap a card to turn it.") != std::string::npos) {
            Tap("btnOpenAll");
        } else {
            Back();
        }
    }
    TapShown("btnConfirm");
    WaitShown("s_gacha");
    BackHome();
    TapShown("tabFormation");
    TapShown("tabLibrary");
    RunFor(3000);
    Client().Ui().UpdateLayout();
    const auto list = Client().Scenes().FindDeep("libraryScroll");
    ASSERT_TRUE(list);
    const Engine::Rect view = DrawnRect(*list);
    int dots = 0;
    list->Visit(false, [&](const Engine::Node& node) {
        const auto badge = node.Get<Engine::Badge>();
        if (node.Name() != "notifyIcon" || !badge || !badge->IsVisible()) return true;
        // Only a card the list shows whole: a row the list's edge cuts is cut with its dots.
        if (!Inside(view, DrawnRect(*node.Parent()))) return true;
        const Engine::Rect dot = DrawnRect(node);
        ++dots;
        EXPECT_TRUE(Inside(view, dot)) << node.Path() << " is cut by the list's edge: dot top "
                                       << dot.Top() << ", list top " << view.Top();
        return true;
    });
    EXPECT_GE(dots, 1) << Tree();
}

TEST_F(LibraryJourney, ALibraryRewardIsClaimedAndKept) {
    ClaimTheFirstLibraryReward();
    if (HasFatalFailure()) return;
    RunFor(1000);
    BackHome();
    ExpectTheServerKeptIt("a library reward");
}

// A hero opened from the library shows its story without the page tabs, and no bare strip is
// left where they stood under the stats.
TEST_F(LibraryJourney, ALibraryHeroLeavesNoBareStripUnderItsStats) {
    ClaimTheFirstLibraryReward();
    if (HasFatalFailure()) return;
    WaitShown("s_levelup2");
    RunFor(1000);
    const auto tabs = Client().Scenes().FindDeep("viewTabs");
    const auto strip = Client().Scenes().FindDeep("bottomBG");
    ASSERT_TRUE(tabs && strip);
    EXPECT_FALSE(tabs->ActiveInHierarchy()) << "the library's hero shows page tabs";
    EXPECT_FALSE(strip->ActiveInHierarchy()) << "the tabs' strip stands bare";
}

}  // namespace
}  // namespace Velkar::Testing
