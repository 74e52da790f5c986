// The loading scene against the sandbox: a failed step shows a short text with the continue
// button, and the retry does again only what did not get done; the way to the world map too.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/game.h"
#include "campaign/worldmap/world_map_nodes.h"
#include "campaign/worldmap/world_map_scene.h"
#include "core/local/local_save_support.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/canvas.h"
#include "screens/manager/scene_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class LoadingFlow : public FlowFixture {
protected:
    int MainGameScenes() {
        return static_cast<int>(
            std::ranges::count_if(Client().Scenes().Scenes(),
                                  [](const auto& scene) { return scene->Name() == "s_mainGame"; }));
    }
    int mainGameBuilds = 0;
    int failuresLeft = 1;
};

TEST_F(LoadingFlow, AFailureLateInTheLoadShowsItsTextAndTheRetryDoesTheRestOnce) {
    // The main game scene cannot be built the first time: the load fails after the triggers,
    // the tutorial and the menu are done.
    RegisterExtra([this](Game& game) {
        game.Scenes().Register("s_mainGame", [this, layouts = &game.Layouts()] {
            ++mainGameBuilds;
            if (failuresLeft-- > 0) throw std::runtime_error("The battle could not be set up.");
            return layouts->Load("boot/s_mainGame");
        });
    });
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return Tree().find("continueButton") != std::string::npos; }));
    // The player reads the short start-up failure text; the cause goes to the developer log.
    Expect("errorMsgText",
           "The game could not finish loading. Check your connection and try again.");
    EXPECT_EQ(Tree().find("loadingCircle"), std::string::npos) << "no spinner while it waits";
    const TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::Login), 1);

    // The loads still on their way hold the touch blocker a moment longer.
    RunFor(3000);
    Tap("continueButton");
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::Login), 1) << "one log-in, counted once";
    EXPECT_EQ(TutorialManager::Instance(), tutorial) << "the tutorial was not started again";
    EXPECT_EQ(mainGameBuilds, 2);
    EXPECT_EQ(MainGameScenes(), 1);
    TakeErrors();
}

TEST_F(LoadingFlow, TheLoadingScreenFadesOutOverItsLastThreeTenthsOfASecondAndGoesWithThem) {
    // From the frame the fade starts, a sixtieth a frame: each frame shows the in-out quadratic
    // point its time has reached, and the screen goes when the 300 ms are over, in the 18th.
    constexpr int kFadeFrames = 18;
    std::vector<float> expected;
    for (int frame = 1; frame < kFadeFrames; ++frame) {
        const float t = static_cast<float>(frame) / kFadeFrames;
        expected.push_back(1 - (t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t)));
    }
    UseSave("veteran");
    Start();
    const auto alpha = [this] {
        const auto loading = Client().Scenes().Find("s_loading");
        const auto cover = loading ? loading->Root()->FindDeep("mainCanvasGroup") : nullptr;
        const auto group = cover ? cover->Get<Engine::CanvasGroup>() : nullptr;
        return group ? group->alpha : -1.0f;
    };
    ASSERT_TRUE(RunUntil([&] { return alpha() >= 0 && alpha() < 1; }));
    std::vector<float> shown;
    while (alpha() >= 0 && shown.size() < 60) {
        shown.push_back(alpha());
        Driver().Frame();
    }
    ASSERT_EQ(shown.size(), expected.size()) << "frames the fading screen stood";
    for (std::size_t frame = 0; frame < shown.size(); ++frame)
        EXPECT_NEAR(shown[frame], expected[frame], 0.01f) << "frame " << frame + 1;
    EXPECT_FALSE(Client().Scenes().IsLoaded("s_loading"));
}

TEST_F(LoadingFlow, AWorldMapThatFailsToLoadShowsTheTextAndContinueTriesAgain) {
    RegisterExtra([this](Game& game) {
        game.Scenes().Register("s_worldMap", [this, layouts = &game.Layouts()] {
            if (failuresLeft-- > 0) throw std::runtime_error("The map could not be set up.");
            return layouts->Load("campaign/s_worldMap");
        });
    });
    ReachHome();
    Tap("btnWorldMap");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("continueButton") != std::string::npos; }));
    Expect("errorMsgText",
           "The game could not finish loading. Check your connection and try again.");
    TakeErrors();
    Tap("continueButton");
    ASSERT_TRUE(RunUntil([] {
        const auto* map = WorldMap3dScene::Instance();
        return map && !map->ListNodeConfigs().empty();
    }));
    ASSERT_TRUE(RunUntil([this] { return !Client().Scenes().IsLoaded("s_loading"); }));
    EXPECT_EQ(failuresLeft, -1) << "loaded once more after the tap";
}

TEST_F(LoadingFlow, TheContinueButtonTakesTheTapUnderATutorialStepLeftFromTheScreenBefore) {
    // A new player goes to the world map and back while the intro's step still covers the screen
    // with its dark overlay, and the load back home fails.
    RegisterExtra([this](Game& game) {
        game.Scenes().Register("s_mainGame", [this, layouts = &game.Layouts()] {
            if (failuresLeft-- > 0) throw std::runtime_error("The battle could not be set up.");
            return layouts->Load("boot/s_mainGame");
        });
    });
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return Tree().find("continueButton") != std::string::npos; }));
    TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    tutorial->ShowHandPointNotTurnOff(nullptr, TutorialManager::Position_Left,
                                      std::string(TutorialManager::Avatar_Girl),
                                      "NEW_TUTORIAL_6001", 0.6f, false);
    RunFor(3000);
    ASSERT_TRUE(tutorial->IsActive() && tutorial->InputCatcherOn());

    Tap("continueButton");
    EXPECT_TRUE(RunUntil([this] { return PastStart(); })) << "the load did not go on";
    TakeErrors();
}

}  // namespace
}  // namespace Velkar::Testing
