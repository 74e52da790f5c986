// Takes a screen's input away while one of its requests runs and gives it back on every way out
// of the request, an error or a cancellation included.
#pragma once

#include <memory>

namespace Velkar {

namespace Engine {
class Object;
}
class Controller;

// The screen is held weakly: when it has been destroyed by the time the guard ends (a request
// answered after the player left), nothing is touched. A null screen is no screen.
class CanvasEventsOff {
public:
    explicit CanvasEventsOff(Controller* screen);
    explicit CanvasEventsOff(Controller& screen) : CanvasEventsOff(&screen) {}
    ~CanvasEventsOff();
    CanvasEventsOff(const CanvasEventsOff&) = delete;
    CanvasEventsOff& operator=(const CanvasEventsOff&) = delete;

    // Gives input back now, for a flow that goes on with the screen open to taps (an answer
    // shown, a reward popup awaited); the end of the scope then touches the screen no more.
    void Release();

private:
    Controller* screen;
    std::weak_ptr<Engine::Object> alive;
};

}  // namespace Velkar
