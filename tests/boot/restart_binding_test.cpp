// The restart's battle step stops the battle core and, through it, the battle's view.
#include <gtest/gtest.h>

#include <memory>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "boot/startup/restart_binding.h"
#include "engine/task/loop.h"

namespace Velkar {
namespace {

// A view that counts its forced stops.
struct StoppedView final : NullViewManager {
    Engine::Task<> ForceStopGame() override {
        ++stops;
        co_return;
    }
    int stops = 0;
};

TEST(RestartBinding, TheBattleStepStopsTheCoreAndItsView) {
    Engine::Loop loop;
    BootRestartTeardown teardown;
    auto nothing = teardown.StopBattle();
    EXPECT_TRUE(nothing.IsDone()) << "no battle core: nothing to stop";

    auto view = std::make_shared<StoppedView>();
    auto core = Engine::Make<CoreManager>(view);
    auto stopping = teardown.StopBattle();
    loop.RunUntil([&] { return stopping.IsDone(); }, 1000);
    ASSERT_TRUE(stopping.IsDone());
    EXPECT_EQ(view->stops, 1) << "skills, routines, music, effects and pools stop with the battle";
    core->Destroy();
}

}  // namespace
}  // namespace Velkar
