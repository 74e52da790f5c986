#include <gtest/gtest.h>

#include "app/screen_metrics.h"

namespace Velkar {
namespace {

// The layouts' three sizes fill the screen; past the tallest and widest, bars.
TEST(ScreenMetrics, ExtendsToTheDesignSizesAndLetterboxesBeyond) {
    const struct {
        glm::ivec2 pixels;
        glm::vec2 logical;
        Engine::Rect viewport;
    } cases[] = {
        {{1080, 1920}, {1080, 1920}, {0, 0, 1080, 1920}},
        {{540, 960}, {1080, 1920}, {0, 0, 540, 960}},
        {{1080, 2400}, {1080, 2400}, {0, 0, 1080, 2400}},
        {{1536, 2048}, {1440, 1920}, {0, 0, 1536, 2048}},
        // A phone taller than 9:20 keeps 1080 x 2400, with bars above and below.
        {{1080, 2600}, {1080, 2400}, {0, 100, 1080, 2400}},
        // A landscape desktop window keeps the tablet's 3:4, with bars at the sides.
        {{1600, 900}, {1440, 1920}, {462, 0, 675, 900}},
    };
    for (const auto& c : cases) {
        const ScreenMetrics metrics = ScreenMetrics::For(c.pixels);
        EXPECT_NEAR(metrics.logicalSize.x, c.logical.x, 0.5f) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_NEAR(metrics.logicalSize.y, c.logical.y, 0.5f) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_EQ(metrics.viewport.x, c.viewport.x) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_EQ(metrics.viewport.y, c.viewport.y) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_EQ(metrics.viewport.width, c.viewport.width) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_EQ(metrics.viewport.height, c.viewport.height) << c.pixels.x << "x" << c.pixels.y;
    }
}

TEST(ScreenMetrics, WindowPointsBecomeScreenPixelsFromTheLowerLeft) {
    // A high-density window: 540 x 960 points over 1080 x 2600 pixels, bars of 100 px.
    const ScreenMetrics metrics = ScreenMetrics::For({1080, 2600});
    const glm::vec2 points(540, 1300);
    const glm::vec2 topLeft = metrics.FromWindow({0, 50}, points);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 2400);
    const glm::vec2 centre = metrics.FromWindow({270, 650}, points);
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 1200);
    // On the lower bar: below the screen.
    EXPECT_LT(metrics.FromWindow({10, 1290}, points).y, 0);
}

}  // namespace
}  // namespace Velkar
