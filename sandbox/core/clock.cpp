#include "sandbox/core/clock.h"

namespace Velkar::Sandbox {

Clock::TimerId ManualClock::After(std::int64_t delayMs, std::function<void()> action) {
    const TimerId id = nextId++;
    timers.emplace(std::pair{now + std::max<std::int64_t>(delayMs, 0), id}, std::move(action));
    return id;
}

void ManualClock::Cancel(TimerId id) {
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->first.second == id) {
            timers.erase(it);
            return;
        }
    }
}

void ManualClock::Advance(std::int64_t ms) {
    const std::int64_t target = now + ms;
    // A timer may set further timers; those that fall due before the target run in this call too.
    while (!timers.empty() && timers.begin()->first.first <= target) {
        auto node = timers.extract(timers.begin());
        now = node.key().first;
        node.mapped()();
    }
    now = target;
}

}  // namespace Velkar::Sandbox
