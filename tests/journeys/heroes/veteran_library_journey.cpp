// The veteran opens a hero of the library whose first meeting still has a reward, from the team
// tab; the reward and its claim are kept by the server.
#include <map>
#include <sstream>

#include "tests/journeys/veteran_fixture.h"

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
