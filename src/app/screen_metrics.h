// How the window's pixels map onto the game's logical portrait screen.
#pragma once

#include <glm/vec2.hpp>

#include "engine/render/rect.h"

namespace Velkar {

// The layouts are made for 1080 x 1920. A taller screen gets more height, up to 1080 x 2400; a
// wider one more width, up to the 3:4 of a tablet (1536 x 2048 shows 1440 x 1920 units). Beyond
// those the picture keeps the nearest of them and bars fill the rest.
struct ScreenMetrics {
    static constexpr glm::vec2 kReference{1080, 1920};
    static constexpr float kTallestAspect = 1080.0f / 2400.0f;
    static constexpr float kWidestAspect = 1536.0f / 2048.0f;

    glm::vec2 logicalSize = kReference;  // units the UI is laid out in
    // The pixels the game draws into, inside the window's drawable (y up). Input positions are
    // pixels of this rectangle, from its lower-left corner: the game's screen.
    Engine::Rect viewport;
    glm::ivec2 drawableSize{1080, 1920};
    float pixelsPerUnit = 1;

    static ScreenMetrics For(glm::ivec2 drawablePixels);

    glm::ivec2 ScreenPixels() const;
    // A window position (y down, in window points, as the mouse reports it) on the game's
    // screen; outside the screen on the bars.
    glm::vec2 FromWindow(glm::vec2 windowPoint, glm::vec2 windowPoints) const;
};

}  // namespace Velkar
