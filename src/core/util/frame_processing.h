// Work over a long list spread across frames: each frame processes elements until a time budget
// is spent, so a big job never stalls the screen.
#pragma once

#include <chrono>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "engine/task/wait.h"

namespace Velkar::FrameProgressingUtilitites {

// Milliseconds on a steady clock: what one element really took, whatever the game clock says.
inline double SteadyNowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Calls `processElementFunc(i, element)` for every element in order. The real time the elements
// take is summed; once the sum reaches the budget, the sum restarts and the next element waits
// for the next frame. A budget of 0 or less means the loop's fixed time step. The element
// function may be plain or return a Task, which is awaited before the next element. The first
// error ends the run and reaches whoever awaits it.
template <class T, class F>
Engine::Task<> RunProcessingAsync(std::vector<T> totalElements, F processElementFunc,
                                  double maxProcessingTimePerFrameMs = 0,
                                  std::function<double()> nowMs = SteadyNowMs) {
    const double budgetMs = maxProcessingTimePerFrameMs > 0 ? maxProcessingTimePerFrameMs
                                                            : Engine::Loop::Current().FixedStepMs();
    double spentMs = 0;
    for (size_t i = 0; i < totalElements.size(); ++i) {
        const double startMs = nowMs();
        using Result = std::invoke_result_t<F&, int, const T&>;
        if constexpr (std::is_void_v<Result>) {
            processElementFunc(static_cast<int>(i), totalElements[i]);
        } else {
            co_await processElementFunc(static_cast<int>(i), totalElements[i]);
        }
        spentMs += nowMs() - startMs;
        if (spentMs >= budgetMs && i + 1 < totalElements.size()) {
            spentMs = 0;
            co_await Engine::NextFrame();
        }
    }
}

}  // namespace Velkar::FrameProgressingUtilitites
