// One suspended wait of a coroutine: what resumes it, and what cancels it.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>

#include "engine/object/object.h"
#include "engine/object/signal.h"

namespace Velkar::Engine::Detail {

// Fires exactly once: either Resume (the awaited thing happened) or Cancel (its reason is gone).
// A cancellation resumes on the loop's next task phase, never inside the Destroy() that caused it.
class WaitState : public std::enable_shared_from_this<WaitState> {
public:
    std::coroutine_handle<> handle;
    bool fired = false;
    bool canceled = false;
    std::exception_ptr error;  // thrown out of the wait, e.g. by a failing predicate

    std::weak_ptr<Object> owner;
    Object::HookId ownerHook = 0;
    Connection tokenConnection;

    void Resume() {
        if (fired) return;
        fired = true;
        Detach();
        handle.resume();
    }
    void Cancel();

    // Marks a wait that never suspended as cancelled.
    void CancelNow() {
        fired = true;
        canceled = true;
        Detach();
    }

    void Detach() {
        if (ownerHook != 0) {
            if (const auto o = owner.lock()) o->RemoveDestroyHook(ownerHook);
            ownerHook = 0;
        }
        tokenConnection.Disconnect();
    }
};

// Resumes a cancelled wait on the current loop, or at once when there is none.
void ScheduleResume(std::shared_ptr<WaitState> wait);

inline void WaitState::Cancel() {
    if (fired) return;
    fired = true;
    canceled = true;
    Detach();
    ScheduleResume(shared_from_this());
}

}  // namespace Velkar::Engine::Detail
