// Behind the home screen the idle battle plays: the player's heroes and the stage's enemies
// stand on the area's scenery, walk in, fight wave after wave, and the camera follows.
#include <gtest/gtest.h>

#include "battle/core/core_manager.h"
#include "battle_view/camera/main_camera.h"
#include "battle_view/scenery/environment_manager.h"
#include "battle_view/view/battle_world.h"
#include "battle_view/view/character_view.h"
#include "battle_view/view/view_manager.h"
#include "engine/scene/node.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

// The test loads a stored save, lets the game reach home, then reads the live battle: first who
// stands in it and on what scenery, then how far the camera target has moved once waves have been
// played. The view and core references are taken only after the wait succeeds, because until then
// the battle world or its core may be null.
class IdleBattleJourney : public GameFixture {
protected:
    // Polled from the moment the game starts, so each pointer is tested before it is used and a
    // missing one just means "not yet".
    bool HomeBattleRunning() {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_overlay_menu") && !manager->ActiveShield() &&
               BattleWorld::TryInstance() && BattleWorld::TryInstance()->Core();
    }
};

TEST_F(IdleBattleJourney, WavesPlayBehindTheHomeAndTheCameraFollows) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return HomeBattleRunning(); }));
    ViewManager& view = BattleWorld::TryInstance()->View();
    CoreManager& core = *BattleWorld::TryInstance()->Core();
    RunFor(3000);
    ASSERT_GE(view.GetAllCharacterViews().Size(), 2U)
        << "formation " << core.CurrentPlayerFormation().size() << " init " << core.InitComplete()
        << " pieces " << EnvironmentManager::Instance->StandingPieces().size() << " characters "
        << core.GetCurrentCharacters().Size();
    // Two views could both be heroes, so the sides are counted apart; whoever is not on the
    // player's team counts as an enemy.
    int heroes = 0, enemies = 0;
    for (const auto& entry : view.GetAllCharacterViews()) {
        const CharacterView& character = *entry.second;
        ASSERT_TRUE(character.CurrentCharacter3DModel()) << entry.first;
        (character.Model().TeamId == IdTeam::Player ? heroes : enemies) += 1;
    }
    EXPECT_GE(heroes, 1);
    EXPECT_GE(enemies, 1);
    ASSERT_TRUE(EnvironmentManager::Instance);
    EXPECT_GE(EnvironmentManager::Instance->StandingPieces().size(), 1U) << "the area's scenery";

    // Copied before the waves are waited for, as the strict comparison below fails if the target
    // ends where it began.
    const float startZ = MainCamera::Instane->CameraTarget->WorldPosition().z;
    ASSERT_TRUE(RunUntil([&] { return core.WavesPlayed() >= 2; }, 120000)) << "waves end";
    EXPECT_GT(MainCamera::Instane->CameraTarget->WorldPosition().z, startZ)
        << "the camera walks on with the battle";
    Shot("build/check/pictures/idle_battle.png");
}

}  // namespace
}  // namespace Velkar::Testing
