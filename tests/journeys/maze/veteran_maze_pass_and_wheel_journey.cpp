// A veteran claims what the maze pass owes, spins the fortune wheel once, claims a fortune
// quest and a fortune milestone, all by taps; after each the save the client holds is the one
// the server keeps.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheMazePassAndTheFortuneWheelKeepWhatTheyPaid) {
    UseSave("veteran");
    Start();
    ReachHome();
    // The shop's first visit of a week starts the server's weekly deals anew, which the client
    // learns only at its next sign-in; that first visit is made and left behind here.
    TapShown("iapShopButton");
    RunFor(1000);
    BackHome();
    Restart();
    ReachHome();

    // The maze pass tab of the shop's battle ship; a reached free reward claims all that is due.
    TapShown("iapShopButton");
    TapShown("shipBattle/inactiveButton");
    RunFor(500);
    if (Tree().find("btnGoToMaze") == std::string::npos) TapShown("tabMazeBattlePass/toggle");
    TapShown("freeContainer/itemTemplate/cellButton[3]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a maze pass claim");

    // One spin of the fortune wheel from the events hub, then a finished fortune quest.
    TapShown("eventsButton");
    WaitShown("s_Events");
    TapShown("tabSpecial");
    WaitShown("s_fortuneWheel");
    TapShown("spinButton");
    WaitShown("s_popupReward", 10'000);
    Back();
    RunFor(500);
    TapShown("eventQuestButton");
    WaitShown("s_fortuneWheelQuest");
    TapShown("btnClaim[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a fortune wheel spin and quest");

    // A reached fortune milestone, claimed from the wheel's milestone screen.
    TapShown("eventsButton");
    WaitShown("s_Events");
    TapShown("tabSpecial");
    WaitShown("s_fortuneWheel");
    TapShown("fortuneMilestoneButton");
    WaitShown("s_fortuneWheelMilestone");
    TapShown("freeItemContainer/itemPrefab/cellButton[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a fortune milestone");
}

}  // namespace
}  // namespace Velkar::Testing
