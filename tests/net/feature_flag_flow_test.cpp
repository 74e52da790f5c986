// The server's feature flags switch a feature off for the next log-in, as the player sees it.
#include <gtest/gtest.h>

#include <string>

#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class FeatureFlagFlow : public GameFixture {
protected:
    void ReachHome() {
        ASSERT_TRUE(RunUntil([] {
            auto* manager = SceneManager::TryInstance();
            return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
                   !manager->ActiveShield();
        }));
        Wait("s_idle_menu");
        RunFor(2000);
    }
    bool ShowsPiggyBank() { return Tree().find("btnPiggyBank") != std::string::npos; }
};

TEST_F(FeatureFlagFlow, APiggyBankSwitchedOffByTheServerLeavesHomeAtTheNextLogIn) {
    UseSave("veteran");
    Start();
    ReachHome();
    ASSERT_TRUE(ShowsPiggyBank()) << "every feature is on while the server names none";

    Answer("/api/v{version}/marketplace/game/feature-flag", 200,
           R"({"featureFlagsData":{"piggyBank":false,"guildDonate":true}})");
    Restart();
    ReachHome();
    EXPECT_FALSE(ShowsPiggyBank());
}

}  // namespace
}  // namespace Velkar::Testing
