/*
 * Blocks a screen's raycasts on construction and unblocks them once, at the first Release or at
 * destruction, if the screen still exists undestroyed by then.
 */
#include "screens/manager/canvas_events_off.h"

#include "screens/manager/controller.h"

namespace Velkar {

CanvasEventsOff::CanvasEventsOff(Controller* owner) : screen(owner) {
    if (!screen) return;
    alive = screen->weak_from_this();
    screen->ActiveCanvasEvent(false);
}

CanvasEventsOff::~CanvasEventsOff() {
    Release();
}

void CanvasEventsOff::Release() {
    const auto held = alive.lock();
    alive.reset();
    if (held && !held->IsDestroyed()) screen->ActiveCanvasEvent(true);
}

}  // namespace Velkar
