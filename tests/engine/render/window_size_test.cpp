#include <gtest/gtest.h>

#include "engine/render/gl/window.h"

namespace Velkar::Engine {
namespace {

TEST(WindowSize, ShrinksInItsOwnShapeOnlyWhereTheDesktopIsTooSmall) {
    struct Case {
        glm::ivec2 usable;
        glm::ivec2 expected;
    };
    for (const Case& c : {
             Case{{1080, 1920}, {540, 960}},  // room to spare
             Case{{1920, 1080}, {540, 960}},  // 0.92 of 1080 is still taller than 960
             Case{{1366, 740}, {383, 681}},   // a laptop: 681 = 0.92 x 740, width 9:16 of it
             Case{{400, 2000}, {368, 654}},   // a narrow desktop limits the width
             Case{{0, 0}, {540, 960}},        // the desktop's size is not known
         }) {
        EXPECT_EQ(FitWindowSize({540, 960}, c.usable), c.expected)
            << c.usable.x << "x" << c.usable.y;
    }
}

}  // namespace
}  // namespace Velkar::Engine
