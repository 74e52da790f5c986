// The intro cinematic: a skip leaves it black and closes it; left alone it plays to its end.
#include <gtest/gtest.h>

#include "app/game.h"
#include "boot/intro/cinematic_intro.h"
#include "engine/scene/scene.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class IntroFlow : public FlowFixture {
protected:
    CinematicIntroScene* Intro() {
        return dynamic_cast<CinematicIntroScene*>(
            SceneManager::Instance().Find(std::string(CinematicIntroScene::kScene)));
    }
    bool OnTop() {
        auto* top = SceneManager::Instance().Top();
        return top && top->SceneName() == CinematicIntroScene::kScene;
    }
    void Open() {
        // A player past the intro tutorial, whose overlay would lie over the cinematic.
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
        auto opening = CinematicIntroScene::ShowCinematic();
        ASSERT_TRUE(RunUntil([this] { return OnTop() && Intro()->IsPlayingCinematic(); }));
    }
};

TEST_F(IntroFlow, ASkipEndsBlackAndClosesAFrameLater) {
    Open();
    Sleep(1500);
    EXPECT_LT(Intro()->BlackAlpha(), 1.0f) << "the first scene shows";
    Tap("skipButton");
    EXPECT_FLOAT_EQ(Intro()->BlackAlpha(), 1.0f);
    EXPECT_TRUE(Intro()->IsAsyncComplete) << "the loading scene's wait is released";
    ASSERT_TRUE(RunUntil([this] { return !OnTop(); }, 2000));
}

TEST_F(IntroFlow, LeftAloneItPlaysEveryScene) {
    Open();
    EXPECT_FALSE(Intro()->IsAsyncComplete);
    // Three scenes of 3.5 s, each followed by its 0.8 s fade to black: 12.9 s in all. The
    // caption's delay runs beside the scene's time, not before it.
    RunFor(12'700);
    EXPECT_TRUE(OnTop()) << "the last scene is still fading out";
    RunFor(400);
    EXPECT_FALSE(OnTop()) << "closed a frame after the last fade";
    EXPECT_FALSE(Intro()->IsPlayingCinematic());
    EXPECT_FLOAT_EQ(Intro()->BlackAlpha(), 1.0f);
}

}  // namespace
}  // namespace Velkar::Testing
