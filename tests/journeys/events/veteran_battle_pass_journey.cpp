// The veteran opens the battle pass from the menu's left column and claims every reached level;
// the server keeps the claim.
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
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
    // The first level's free row, beside its reward cell: the cell itself explains its item,
    // the row around it claims every reached level.
    const auto row = Driver().FindVisible("btnClaimNormal[0]").Get<Engine::RectTransform>();
    const glm::vec2 point = Client().Ui().ScreenPointOf(*row, {0.03f, 0.5f});
    Client().PointerDown(point);
    RunFor(50);
    Client().PointerUp(point);
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("the battle pass levels");
}

}  // namespace
}  // namespace Velkar::Testing
