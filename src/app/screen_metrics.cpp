/*
 * Fits the game's logical portrait screen into a window of any size and maps window positions back
 * onto it. For clamps the window's shape to the supported range, picks a logical size of that
 * shape and centres the matching pixel rectangle.
 */
#include "app/screen_metrics.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace Velkar {

// Example: 1920 x 1080 has aspect 1.78, clamped to 0.75, so the logical size is 1440 x 1920. The
// scale is min(1.333, 0.5625) = 0.5625, the picture 810 x 1080, and its left edge lies at 555.
ScreenMetrics ScreenMetrics::For(glm::ivec2 drawablePixels) {
    ScreenMetrics metrics;
    // At least one pixel each way, so that a minimised window causes no division by zero.
    metrics.drawableSize = glm::max(drawablePixels, glm::ivec2(1));
    const glm::vec2 pixels(metrics.drawableSize);
    const float aspect = std::clamp(pixels.x / pixels.y, kTallestAspect, kWidestAspect);
    const glm::vec2 reference = kReference;
    metrics.logicalSize = aspect < reference.x / reference.y
                              ? glm::vec2(reference.x, reference.x / aspect)
                              : glm::vec2(reference.y * aspect, reference.y);
    // The largest rectangle of that aspect inside the window, centred.
    metrics.pixelsPerUnit =
        std::min(pixels.x / metrics.logicalSize.x, pixels.y / metrics.logicalSize.y);
    // Whole pixels, so that the picture is not resampled.
    glm::vec2 used = glm::round(metrics.logicalSize * metrics.pixelsPerUnit);
    // A gap under two pixels counts as none, so rounding alone does not cause bars.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(used[axis] - pixels[axis]) < 2) used[axis] = pixels[axis];
    }
    metrics.viewport = {std::floor((pixels.x - used.x) / 2), std::floor((pixels.y - used.y) / 2),
                        used.x, used.y};
    return metrics;
}

glm::ivec2 ScreenMetrics::ScreenPixels() const {
    return {static_cast<int>(viewport.width), static_cast<int>(viewport.height)};
}

// Scales points to pixels, then flips y. With a 960 x 540 point window over the example in For,
// (480, 270) becomes pixel (960, 540) and then (405, 540), the picture's centre.
glm::vec2 ScreenMetrics::FromWindow(glm::vec2 windowPoint, glm::vec2 windowPoints) const {
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::max(windowPoints, glm::vec2(1));
    const glm::vec2 pixel = windowPoint * scale;
    return {pixel.x - viewport.x, static_cast<float>(drawableSize.y) - pixel.y - viewport.y};
}

}  // namespace Velkar
