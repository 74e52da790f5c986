// The veteran fights the next campaign stage from the home's battle button; the stage reached
// and what the fight paid are kept by the server.
#include "records/campaign/campaign_save.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ACampaignStageIsFoughtAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    const auto stage = [] { return GameData::Save().lb->currentAreaStage; };
    const int before = stage();

    TapShown("battleButton");
    FightToTheResult();
    EXPECT_GT(stage(), before) << "the veteran, far ahead in power, wins the stage";
    // A won fight fills the piggy bank, which shows itself over the result.
    if (RunUntil([this] { return Tree().find("piggyBankNomal") != std::string::npos; }, 3000)) {
        TapShown("buttonConfirm");
        RunFor(1000);
    }
    TapShown("btnClose");
    RunFor(1500);
    BackHome();
    ExpectTheServerKeptIt("a campaign stage");
}

}  // namespace
}  // namespace Velkar::Testing
