// How the platform layer hands work back to the game's one thread.
#pragma once

#include <functional>

namespace Velkar::Engine {
class Loop;
}

namespace Velkar::Platform {

// Queues a function to run on the main loop. Must be safe to call from any thread; sockets and
// the stand-in services deliver every callback through it.
using Dispatcher = std::function<void(std::function<void()>)>;

// Posts to `loop`, which must outlive everything that holds the dispatcher.
Dispatcher PostTo(Engine::Loop& loop);

}  // namespace Velkar::Platform
