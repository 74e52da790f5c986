// Twenty restarts and twenty trips to the world map leave no object and no task behind: each
// round ends at the same moment of the home screen, where the counts must be those of the first.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "battle_view/view/battle_world.h"
#include "campaign/worldmap/world_map_scene.h"
#include "engine/object/object.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "net/request/server_manager.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

struct Counts {
    std::int64_t objects = 0;
    std::int64_t tasks = 0;
};

class EnduranceJourney : public GameFixture {
protected:
    bool HomeBattleSettled() {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_overlay_menu") && manager->Find("s_idle_menu") &&
               !manager->ActiveShield() && !Client().Scenes().IsLoaded("s_loading") &&
               BattleWorld::TryInstance() && BattleWorld::TryInstance()->Core();
    }
    // The home once its loading has settled: the same moment of every round.
    Counts SettleAtHome() {
        EXPECT_TRUE(RunUntil([this] { return HomeBattleSettled(); }, 120'000));
        RunFor(2000);
        return {Engine::Object::LiveCount(), Engine::LiveTaskCount()};
    }
    // The round counts only if the home really went down and the world map really closed: a
    // restart or a back tap that did nothing would leave the counts equal without proving a thing.
    void RestartOnce() {
        auto restart = ServerManager::Instance().RestartGame();
        (void)restart;
        ASSERT_TRUE(RunUntil([this] { return !HomeBattleSettled(); }, 10'000))
            << "the restart left home up";
    }
    void TripToTheWorldMap() {
        auto trip = WorldMap3dScene::GoToWorldMap();
        (void)trip;
        ASSERT_TRUE(RunUntil([] { return WorldMap3dScene::Instance() != nullptr; }, 60'000));
        RunFor(1500);
        Tap("backButton");
        ASSERT_TRUE(RunUntil([] { return WorldMap3dScene::Instance() == nullptr; }, 10'000))
            << "the world map stayed open";
    }
};

TEST_F(EnduranceJourney, RestartsAndWorldMapTripsLeaveNothingBehind) {
    UseSave("veteran");
    Start();
    // One round of each first: caches, pools and text pages that stay for the run fill here.
    SettleAtHome();
    RestartOnce();
    SettleAtHome();
    TripToTheWorldMap();
    const Counts start = SettleAtHome();
    if (HasFailure()) return;

    Counts end;
    for (int round = 0; round < 20; ++round) {
        RestartOnce();
        SettleAtHome();
        TripToTheWorldMap();
        end = SettleAtHome();
        if (HasFailure()) return;
    }
    // The figures, for a run read by hand.
    std::printf(
        "live objects %lld after the first rounds, %lld after twenty more; tasks %lld, %lld\n",
        static_cast<long long>(start.objects), static_cast<long long>(end.objects),
        static_cast<long long>(start.tasks), static_cast<long long>(end.tasks));
    EXPECT_EQ(end.objects, start.objects);
    EXPECT_EQ(end.tasks, start.tasks);
}

}  // namespace
}  // namespace Velkar::Testing
