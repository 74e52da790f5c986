// How the platform layer hands work back to the game's one thread.
#pragma once

#include <functional>

namespace Velkar::Platform {

// Queues a function to run on the main loop. Must be safe to call from any thread; the app binds
// it to the loop's Post. Sockets and stand-in services deliver every callback through it.
using Dispatcher = std::function<void(std::function<void()>)>;

}  // namespace Velkar::Platform
