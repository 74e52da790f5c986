// The restart's battle step stops the battle core and, through it, the battle's view; its
// screen step forgets who waits for the next navigation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "boot/startup/restart_binding.h"
#include "engine/task/loop.h"
#include "services/navigator/feature_navigator.h"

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

// A screen left before the restart waits for the next navigation to pick its music; after the
// restart nothing of it may answer, while a listener of the next session does.
TEST(RestartBinding, TheScreenStepForgetsTheListenersOfTheNavigation) {
    Engine::Loop loop;
    BootRestartTeardown teardown;
    auto& navigated = FeatureNavigator::Instance().onGotoFeature;
    int before = 0;
    auto left = navigated.Connect([&](const std::string&) { ++before; });
    auto closing = teardown.CloseScreens();
    ASSERT_TRUE(closing.IsDone());
    std::vector<std::string> after;
    auto next = navigated.Connect([&](const std::string& key) { after.push_back(key); });
    navigated.Emit("s_base_menu");
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, std::vector<std::string>{"s_base_menu"});
    next.Disconnect();
    EXPECT_EQ(navigated.Size(), 0u);
}

}  // namespace
}  // namespace Velkar
