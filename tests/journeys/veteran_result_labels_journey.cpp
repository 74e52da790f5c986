// The battle result popup is kept between battles. After a campaign stage, whose result offers
// the next stage, an arena fight's result offers the next opponent, and the server keeps both
// fights.
#include "tests/journeys/veteran_fixture.h"

#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar::Testing {
namespace {

std::string NextLabel() {
    const Controller* result = SceneManager::Instance().Find("s_resultBattleBoss");
    const auto next = result ? result->GetNode()->FindDeep("btnNextStage") : nullptr;
    const auto label = next ? next->GetInChildren<Engine::Label>() : nullptr;
    return label ? label->Text() : std::string("(none)");
}

TEST_F(VeteranJourney, AnArenaResultAfterAStageOffersTheNextOpponent) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("battleButton");
    FightToTheResult();
    EXPECT_EQ(NextLabel(), "Next stage");
    // The piggy bank that the stage filled stands over the result first.
    for (int i = 0; i < 10 && Top() != "s_resultBattleBoss"; ++i) {
        Back();
        RunFor(1000);
    }
    ASSERT_EQ(Top(), "s_resultBattleBoss");
    TapShown("btnClose");
    ASSERT_TRUE(RunUntil([this] { return AtHomeTabRoot(); })) << Where();
    RunFor(1000);

    OpenArena();
    TapShown("btnFight");
    TapShown("btnChallenge[0]");
    FightToTheResult();
    // The arena's next leads to its next opponents, whatever the stage's result had said.
    EXPECT_EQ(NextLabel(), "Next opponent");
    TapShown("btnClose");
    WaitShown("s_arena");
    BackHome();
    ExpectTheServerKeptIt("a stage and an arena fight");
}

}  // namespace
}  // namespace Velkar::Testing
