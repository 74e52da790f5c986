// The veteran opens the battle pass from the menu's left column and claims every reached level;
// the server keeps the claim.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheBattlePassLevelsAreClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("battlePass");
    WaitShown("s_BattlePass");
    RunFor(500);
    TapShown("btnClaimAll");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("the battle pass levels");
}

}  // namespace
}  // namespace Velkar::Testing
