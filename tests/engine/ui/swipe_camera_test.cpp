// The developer's one-finger pan.
#include "engine/ui/input/swipe_camera_controller.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Velkar::Engine {
namespace {

using SwipeCameraTest = Testing::UiTest;

// Each frame the finger moves, the object moves along y by -(y - start y) x speed x the frame's
// seconds; a frame the finger holds still moves nothing, and a new press starts from its own
// point.
TEST_F(SwipeCameraTest, OneFingerPansAlongYByItsDistanceFromWhereItWentDown) {
    auto camera = scene->Root()->CreateChild("camera");
    camera->Add<SwipeCameraController>();
    // The finger presses on the screen's interface, as every touch of the game does.
    AddBox(AddCanvas(), "screen", {0, 0}, {1080, 1920});
    const float frame = static_cast<float>(Loop::kFrameMs / 1000.0);
    const LogLevel level = GetLogLevel();
    SetLogLevel(LogLevel::Debug);
    const CaptureLog log;
    ui.PointerDown({500, 500});
    Frame();
    EXPECT_TRUE(log.Contains("get button down"));
    EXPECT_FLOAT_EQ(camera->LocalPosition().y, 0);
    ui.PointerMove({500, 600});
    Frame();
    EXPECT_TRUE(log.Contains("move move move"));
    EXPECT_NEAR(camera->LocalPosition().y, -100 * 0.5f * frame, 1e-4f);
    Frame();
    EXPECT_NEAR(camera->LocalPosition().y, -100 * 0.5f * frame, 1e-4f) << "held still";
    ui.PointerMove({500, 300});
    Frame();
    EXPECT_NEAR(camera->LocalPosition().y, (-100 + 200) * 0.5f * frame, 1e-4f);
    ui.PointerUp({500, 300});
    Frame();
    ui.PointerDown({0, 300});
    Frame();
    ui.PointerMove({0, 310});
    Frame();
    EXPECT_NEAR(camera->LocalPosition().y, (100 - 10) * 0.5f * frame, 1e-4f) << "from 300 again";
    SetLogLevel(level);
}

}  // namespace
}  // namespace Velkar::Engine
