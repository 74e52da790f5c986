// Drag-to-rotate speeds, clamping and the spin after release.
#include <gtest/gtest.h>

#include <memory>

#include "widgets/controls/drag_accelerator.h"

namespace Velkar {
namespace {

// Drives one DragAccelerator by hand through a begin, several moves, a release and two spin steps.
// Each expectation builds on the speed and angle the step before left behind, so the order
// matters.
TEST(DragAcceleratorTest, SpeedFollowsTheDragAndSpinsDown) {
    auto owner = std::make_shared<DragAccelerator>();
    DragAccelerator& drag = *owner;
    drag.SetScreenWidth(1200);
    float reported = 0;
    drag.onDragValue = [&](float angle) { reported = angle; };
    drag.OnBeginDrag3DView({0, 0});
    drag.OnDrag3DView({100, 0});
    EXPECT_FLOAT_EQ(drag.CurrentSpeed(), 20);
    EXPECT_FLOAT_EQ(drag.CurrentAngle(), -20);
    EXPECT_FLOAT_EQ(reported, -20);
    // 300 pixels more would give 60 at the rate above (100 pixels gave 20), so the limit of 30
    // applies.
    drag.OnDrag3DView({400, 0});
    EXPECT_FLOAT_EQ(drag.CurrentSpeed(), 30);  // clamped
    drag.flip = -1;
    drag.OnDrag3DView({500, 0});
    EXPECT_FLOAT_EQ(drag.CurrentSpeed(), -20);

    drag.OnEndDrag3DView();
    EXPECT_TRUE(drag.IsFreeRotating());
    const float before = drag.CurrentAngle();
    drag.Spin(0.5f);  // one frame at the speed, then 15 degrees per frame less
    EXPECT_FLOAT_EQ(drag.CurrentAngle(), before + 20);
    EXPECT_FLOAT_EQ(drag.CurrentSpeed(), -5);
    // Another 15 would carry -5 past zero, so the speed stops at 0 and the free rotation ends.
    drag.Spin(0.5f);
    EXPECT_FALSE(drag.IsFreeRotating());
    EXPECT_FLOAT_EQ(drag.CurrentSpeed(), 0);

    drag.ForceAngle(90);
    EXPECT_FLOAT_EQ(drag.CurrentAngle(), 90);
}

}  // namespace
}  // namespace Velkar
