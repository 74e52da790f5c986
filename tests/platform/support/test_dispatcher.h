// A main-loop stand-in for transport tests: a queue filled from any thread, drained by the test.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/dispatcher.h"

namespace Velkar::Platform::Testing {

class TestDispatcher {
public:
    Dispatcher Bind() {
        return [this](std::function<void()> work) {
            const std::lock_guard lock(mutex);
            queue.push_back(std::move(work));
            ready.notify_one();
        };
    }

    // Runs queued work until `done` holds or the real-time limit passes.
    template <typename Predicate>
    bool RunUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex);
                if (!ready.wait_until(lock, deadline, [this] { return !queue.empty(); })) {
                    return done();
                }
                work = std::move(queue.front());
                queue.pop_front();
            }
            work();
        }
        return true;
    }

    // Runs whatever arrives within `span`.
    void RunFor(std::chrono::milliseconds span) {
        RunUntil([] { return false; }, span);
    }

private:
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> queue;
};

}  // namespace Velkar::Platform::Testing
