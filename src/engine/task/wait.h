// Waits on the main loop: a frame, a delay in game or real time, a condition.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/task/loop.h"
#include "engine/task/task.h"

namespace Velkar::Engine {

namespace Detail {
// One wait on the current loop; ends with TaskCanceled when its owner, token or task is cancelled.
class LoopAwaiter {
public:
    LoopAwaiter(Loop::WaitKind kind, double amount, std::function<bool()> until,
                CancellationToken token)
        : kind(kind), amount(amount), until(std::move(until)), token(std::move(token)) {}

    bool await_ready() {
        if (token.IsCanceled()) return false;
        return kind == Loop::WaitKind::Until && until();
    }

    template <class P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        auto& loop = Loop::Current();  // without a loop, fail before binding anything
        wait = std::make_shared<WaitState>();
        if (!BindWait(handle, wait, token)) return false;
        loop.AddWait(kind, amount, std::move(until), wait);
        return true;
    }

    void await_resume() {
        if (!wait) return;
        if (wait->canceled) throw TaskCanceled();
        if (wait->error) std::rethrow_exception(wait->error);
    }

private:
    Loop::WaitKind kind;
    double amount;
    std::function<bool()> until;
    CancellationToken token;
    std::shared_ptr<WaitState> wait;
};
}  // namespace Detail

// Resumes in the next frame's task phase.
inline Detail::LoopAwaiter NextFrame(CancellationToken token = {}) {
    return {Loop::WaitKind::NextFrame, 0, {}, std::move(token)};
}
// Resumes in the next task phase, which may be later in this frame.
inline Detail::LoopAwaiter Yield(CancellationToken token = {}) {
    return {Loop::WaitKind::Yield, 0, {}, std::move(token)};
}
// Waits `ms` of game time: scaled, and frozen at time scale 0.
inline Detail::LoopAwaiter Delay(double ms, CancellationToken token = {}) {
    return {Loop::WaitKind::GameDelay, ms, {}, std::move(token)};
}
// Waits `ms` of real time, whatever the time scale.
inline Detail::LoopAwaiter DelayRealtime(double ms, CancellationToken token = {}) {
    return {Loop::WaitKind::RealDelay, ms, {}, std::move(token)};
}
// Checks `condition` once per frame; does not suspend when it already holds.
inline Detail::LoopAwaiter WaitUntil(std::function<bool()> condition,
                                     CancellationToken token = {}) {
    return {Loop::WaitKind::Until, 0, std::move(condition), std::move(token)};
}

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Delay;
using Engine::DelayRealtime;
using Engine::NextFrame;
using Engine::WaitUntil;
}  // namespace Velkar
