// The camera rig's settings, easing, drag and entrances; the scenery's pieces, picks and tints.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render3d/scene/camera3d.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace Velkar::Testing {
namespace {

using CameraTest = BattleViewTest;
using SceneryTest = BattleViewTest;

TEST_F(CameraTest, SettingsEaseAtTheirRatesAndTheDragStopsAtItsLimits) {
    MainCamera::CameraConfig defaults;
    // The offset is worked out from the other settings, so it has to be calculated before it is
    // read.
    defaults.CalculateTargetDelta();
    EXPECT_NEAR(defaults.TargetDelta.y, 3.8457f, 1e-3);

    MainCamera& camera = Camera();
    // The goal lies 20 degrees from the present value, so reaching it in one frame cannot be
    // mistaken for a camera that was already there.
    camera.lobbyConfig.FieldOfView = camera.DefaultCamera().fieldOfView + 20;
    camera.ChangeState(MainCamera::CameraState::Lobby);
    camera.ChangeCameraSetting(MainCamera::CameraSetting::Lobby);
    Frame();
    EXPECT_FLOAT_EQ(camera.DefaultCamera().fieldOfView, camera.lobbyConfig.FieldOfView)
        << "the lobby reaches its setting within a frame";

    camera.ChangeState(MainCamera::CameraState::Normal);
    camera.ChangeCameraSetting(MainCamera::CameraSetting::NormalCombat);
    // The camera now stands at the lobby's angle, which puts the new goal exactly 20 degrees below
    // it.
    camera.normalCombatConfig.FieldOfView = camera.lobbyConfig.FieldOfView - 20;
    int frames = 0;
    // Ease is called directly, so the loop's clock stands still and a call is one step of 0.2
    // degrees. The cap of 500 ends the loop if the goal is never reached.
    while (camera.DefaultCamera().fieldOfView > camera.normalCombatConfig.FieldOfView &&
           frames < 500) {
        camera.Ease();
        ++frames;
    }
    EXPECT_EQ(frames, 100) << "20 degrees at 10 a second in steps of 0.02 s";

    // Another 200 steps, 4 seconds of easing, let the remaining settings settle before the drag
    // begins.
    for (int i = 0; i < 200; ++i) camera.Ease();
    camera.UpdateTouchBegin(3);
    camera.UpdateTouchBegin(4);  // a second finger is ignored
    // The fingers pull along different axes: finger 3 only up and down, finger 4 only sideways.
    // Any sideways angle afterwards would have to come from finger 4. Thirty pulls of 5000 are
    // meant to go far past the vertical limit, so the camera rests on it.
    for (int i = 0; i < 30; ++i) {
        camera.UpdateTouchMove(4, {500, 0});
        camera.UpdateTouchMove(3, {0, 5000});
        Frame();
    }
    const glm::vec3 look = camera.CameraTarget->WorldPosition() + camera.TargetDeltaNow();
    // The unit vector from the look point to the camera has the cosine of its angle from straight
    // up as its y. A y of 1 is directly overhead, 0.5 is 60 degrees and 0 is level with the look
    // point, so acos gives the angle that MaxAngleY limits.
    const glm::vec3 offset = glm::normalize(camera.CameraNode().WorldPosition() - look);
    EXPECT_NEAR(glm::degrees(std::acos(offset.y)), camera.CurrentConfig().MaxAngleY, 0.5f);
    EXPECT_FLOAT_EQ(camera.AngleX(), 0) << "the ignored finger turned nothing";
    camera.UpdateTouchEnd(3);
    // Six seconds of easing after the finger lifts. The rest position has no sideways part: the
    // camera's height above its parent and its distance behind it along negative z.
    for (int i = 0; i < 300; ++i) camera.Ease();
    EXPECT_NEAR(glm::length(camera.CameraNode().LocalPosition() -
                            glm::vec3(0, camera.CurrentConfig().CameraHeight,
                                      -camera.CurrentConfig().CameraDistance)),
                0, 1e-3)
        << "released, the camera eases back";
}

TEST_F(CameraTest, EntrancesSetTheirStatesAndHandBackTheCamera) {
    MainCamera& camera = Camera();
    camera.ChangeState(MainCamera::CameraState::Lobby);
    // A count of two lights the meteors at index 0 and 1 and leaves index 2 dark, which the checks
    // below take one by one.
    auto meteors = camera.StartCinematicMetor(2, {0, 0, 5});
    Frame(2);
    EXPECT_TRUE(meteors.IsDone()) << "done as soon as the meteors show";
    EXPECT_EQ(camera.CurrentState(), MainCamera::CameraState::Lobby);
    EXPECT_TRUE(camera.BossSet().FlyingMeteors[1]->ActiveSelf());
    EXPECT_FALSE(camera.BossSet().FlyingMeteors[2]->ActiveSelf());
    // The task ended when the meteors appeared, so hiding them is work that goes on after it; 100
    // ms of slack cover the frames around the two seconds.
    loop.RunFor(2100);
    EXPECT_FALSE(camera.BossSet().FlyingMeteors[0]->ActiveSelf()) << "gone two seconds later";

    camera.ChangeState(MainCamera::CameraState::Normal);
    // The task ends within two frames, yet the state stays CinematicBoss. Code that needs the
    // camera back has to look at the state, not at the task.
    auto plain = camera.StartCinematicBossAsync({{0, 2, 0}}, 2, {}, 0);
    Frame(2);
    EXPECT_TRUE(plain.IsDone());
    EXPECT_FALSE(camera.BossSet().NoticeMark[0]->ActiveSelf()) << "type 0: no marks";
    EXPECT_TRUE(camera.BossSet().LightEffects[1]->Child(0)->ActiveSelf());
    EXPECT_EQ(camera.CurrentState(), MainCamera::CameraState::CinematicBoss);
    // 0.3 s, then one second while the shake runs beside it: the player may pause 1.3 s on.
    loop.RunFor(1200);
    EXPECT_EQ(camera.CurrentState(), MainCamera::CameraState::CinematicBoss);
    // Two frames and 1200 ms came to a little over 1.2 s, just short of the hand-back; these 200
    // ms carry the clock past 1.3 s.
    loop.RunFor(200);
    EXPECT_EQ(camera.CurrentState(), MainCamera::CameraState::Normal);

    // Two bosses and type 1: here the marks do show, the second boss's included. Unlike the plain
    // entrance, this task is still running while the effect has the screen.
    auto grand = camera.StartCinematicBossAsync({{0, 2, 0}, {1, 2, 0}}, 2, {}, 1);
    Frame(2);
    EXPECT_TRUE(camera.BossSet().NoticeMark[1]->ActiveSelf());
    loop.RunFor(1100);
    EXPECT_FALSE(camera.DefaultCamera().IsEnabled()) << "the world camera is off for the effect";
    Finish(grand);
    EXPECT_TRUE(camera.DefaultCamera().IsEnabled());
    // A meteor fall inside an entrance gives its state back.
    auto inner = camera.StartCinematicMetor(1, {});
    Finish(inner);
    // The grand entrance has finished its task but still holds the state, so the meteors must give
    // back what they found and not simply set Normal.
    EXPECT_EQ(camera.CurrentState(), MainCamera::CameraState::CinematicBoss);
    Finish(camera.StartCinematicTowerAsync({}));
    // The tower entrance began in CinematicBoss as well, but once its task is done the state is
    // Normal.
    EXPECT_EQ(camera.CurrentState(), MainCamera::CameraState::Normal);
}

TEST_F(SceneryTest, PicksNeverRepeatTheLastTwo) {
    // Three names are the smallest list that can keep the rule: with the last two barred, one
    // choice is left and the picks go round in a fixed circle. Four names leave a real choice.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"A", "B", "C", "D"}, std::vector<std::string>{"A", "B", "C"}}) {
        auto node = std::make_shared<Engine::Node>("base");
        auto config = node->Add<Scenery::EnvironmentConfig>();
        config->RandomGroupName = names;
        int draw = 0;
        // A fixed sequence takes the place of chance, so a failure repeats exactly. The result
        // stays between 0 and count - 1; for a count of 2 it runs 0, 1, 0, 1.
        config->random = [&draw](int count) { return (draw++ * 7) % count; };
        std::vector<std::string> picks;
        for (int i = 0; i < 12; ++i) picks.push_back(config->GetRandomSceneName());
        // Index 2 is the first pick with two others before it.
        for (std::size_t i = 2; i < picks.size(); ++i) {
            EXPECT_NE(picks[i], picks[i - 1]);
            EXPECT_NE(picks[i], picks[i - 2]);
        }
        // An index past the end falls back to the first name and does not wrap: with four names,
        // 99 % 4 would be 3 and give "D".
        EXPECT_EQ(config->GetSceneNameByIndex(99), "A");
    }
}

TEST_F(SceneryTest, TheChainGrowsWithTheCameraAndAFixedSceneryStands) {
    EnvironmentManager& scenery = *EnvironmentManager::Instance;
    auto change = scenery.ChangeEnvironment(1);
    EXPECT_FALSE(scenery.CheckSpawnNewObject(100)) << "nothing is laid while a change runs";
    Finish(change);
    // Six pieces of length 20 stand at -40, -20, 0, 20, 40 and 60. The next one belongs at 80,
    // which is the spawn marker, and it is laid once the camera reaches the check marker at 20.
    ASSERT_EQ(scenery.StandingPieces().size(), 6U);
    const float length = 20;
    EXPECT_FLOAT_EQ(scenery.StandingPieces().front()->node->WorldPosition().z, -2 * length);
    EXPECT_FLOAT_EQ(scenery.CheckMarker(), length);
    EXPECT_FLOAT_EQ(scenery.SpawnMarker(), 4 * length);
    // Area 1 has the id "meadow-1-0", and this 1 agrees with its middle part.
    EXPECT_EQ(scenery.ColorGroupIndex(), 1);
    ASSERT_TRUE(scenery.CurrentConfig()->ApronObject);
    EXPECT_FALSE(scenery.CurrentConfig()->ApronObject->ActiveSelf()) << "the chain is the ground";
    // The check marker itself counts as reached: 19 lays nothing, 20 lays the next piece.
    EXPECT_FALSE(scenery.CheckSpawnNewObject(length - 1));
    // The copy keeps hold of the piece, so it can still be examined after the list has dropped it.
    const auto oldest = scenery.StandingPieces().front();
    EXPECT_TRUE(scenery.CheckSpawnNewObject(length));
    Frame(2);
    EXPECT_EQ(scenery.StandingPieces().size(), 6U) << "the seventh hides the oldest";
    EXPECT_FALSE(oldest->node->ActiveSelf());
    EXPECT_FLOAT_EQ(scenery.CheckMarker(), 2 * length);

    // The same scenery again lays nothing.
    const auto first = scenery.StandingPieces().front();
    // The front piece has moved up to -20 and still lies behind the start, so the chain is kept.
    Finish(scenery.ChangeEnvironment(1));
    EXPECT_EQ(scenery.StandingPieces().front(), first);

    Finish(scenery.ChangeEnvironment(2));
    ASSERT_EQ(scenery.StandingPieces().size(), 1U);
    EXPECT_FLOAT_EQ(scenery.StandingPieces().front()->node->WorldPosition().z, 0);
    EXPECT_FALSE(scenery.CheckSpawnNewObject(500)) << "a fixed scenery never grows";
    // Its one piece does not end the battlefield in view: plain ground runs on either side.
    ASSERT_TRUE(scenery.CurrentConfig()->ApronObject);
    EXPECT_TRUE(scenery.CurrentConfig()->ApronObject->ActiveSelf());

    EXPECT_TRUE(View().ChangeEnvironment(3).Failed()) << "an id without three parts fails";
    EXPECT_TRUE(View().ChangeEnvironment(99).Failed()) << "an area without a row fails";
    // Both calls failed without a frame being run, and the state is still Normal, so a refused
    // change does not block the next one.
    EXPECT_EQ(scenery.CurrentState(), EnvironmentManager::State::Normal);
}

TEST_F(SceneryTest, ACameraOnTheChainsFirstPieceGetsGroundBehindIt) {
    EnvironmentManager& scenery = *EnvironmentManager::Instance;
    ASSERT_TRUE(Camera().CameraTarget);
    const float length = 20;
    Finish(scenery.ChangeEnvironment(1));
    // The idle battle walks on: two pieces laid ahead, the first two behind hidden.
    for (const float at : {length, 2 * length}) {
        // The two stops meet the check marker exactly, at 20 and then at 40. Each lays a piece in
        // front and hides one behind, which moves the front of the chain from -40 to -20 and then
        // to 0.
        Camera().CameraTarget->SetWorldPosition({0, 0, at});
        ASSERT_TRUE(scenery.CheckSpawnNewObject(at));
        Frame(2);
    }
    ASSERT_FLOAT_EQ(scenery.StandingPieces().front()->node->WorldPosition().z, 0);
    // A fight that starts back at 0 would stand where the ground begins: it is laid again, two
    // pieces behind the camera as at every start.
    Camera().CameraTarget->SetWorldPosition({0, 0, 0});
    // The area is the same as before, yet the chain is not kept this time: its front is at 0,
    // directly under the camera, with nothing behind.
    Finish(scenery.ChangeEnvironment(1));
    EXPECT_FLOAT_EQ(scenery.StandingPieces().front()->node->WorldPosition().z, -2 * length);
}

}  // namespace
}  // namespace Velkar::Testing
