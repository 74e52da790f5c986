/*
 * Wraps a loop's Post in a callable that keeps only a reference.
 */
#include "platform/dispatcher.h"

#include "engine/task/loop.h"

namespace Velkar::Platform {

Dispatcher PostTo(Engine::Loop& loop) {
    return [&loop](std::function<void()> work) { loop.Post(std::move(work)); };
}

}  // namespace Velkar::Platform
