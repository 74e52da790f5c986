// The veteran opens the battle pass from the menu's left column and claims every reached level;
// the server keeps the claim.
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "events/battlepass/battle_pass_item.h"
#include "events/battlepass/battle_pass_scene.h"
#include "events/battlepass/panel_battle_pass.h"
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
    // A reached level's free row in view, beside its reward cell: the cell itself explains its
    // item, the row around it claims every reached level.
    auto* pass = dynamic_cast<BattlePassScene*>(Screens()->Find(BattlePassScene::kScene));
    ASSERT_NE(pass, nullptr);
    std::shared_ptr<Engine::RectTransform> row;
    for (const auto& level : pass->Panel().Levels()) {
        const auto node = level->GetNode()->FindDeep("btnClaimNormal");
        if (level->IsUnlockNomal() && node && Client().Ui().IsReachable(*node))
            row = node->Get<Engine::RectTransform>();
    }
    ASSERT_TRUE(row) << "no reached level in view";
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
