#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace Velkar::Sandbox {

/// The sandbox's sense of time: the wall clock it reports to clients and the timers it runs.
/// The real front-end drives it from asio timers; tests and tools drive a ManualClock.
class Clock {
public:
    using TimerId = std::uint64_t;

    virtual ~Clock() = default;
    /// Unix time in milliseconds (UTC).
    virtual std::int64_t Now() const = 0;
    /// Runs `action` once, `delayMs` from now, on the thread that runs the server.
    virtual TimerId After(std::int64_t delayMs, std::function<void()> action) = 0;
    virtual void Cancel(TimerId id) = 0;
};

/// A clock that only moves when told to; due timers run inside Advance, in time order.
class ManualClock final : public Clock {
public:
    /// 2026-12-01 09:00:00 UTC: a fixed moment, so that figures in tests do not drift.
    static constexpr std::int64_t DefaultStart = 1796115600000;

    explicit ManualClock(std::int64_t start = DefaultStart) : now(start) {}

    std::int64_t Now() const override { return now; }
    TimerId After(std::int64_t delayMs, std::function<void()> action) override;
    void Cancel(TimerId id) override;

    void Advance(std::int64_t ms);
    std::size_t PendingTimers() const { return timers.size(); }

private:
    std::int64_t now;
    TimerId nextId = 1;
    // Keyed by (due time, id) so that timers due at the same moment run in the order they were set.
    std::map<std::pair<std::int64_t, TimerId>, std::function<void()>> timers;
};

}  // namespace Velkar::Sandbox
