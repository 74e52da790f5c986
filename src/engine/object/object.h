// Base of every shared-owned engine and game object: nodes, components, managers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Velkar::Engine {

// Shared-owned and created with Make<T>. Destroy() makes the object inert: it runs the
// registered cancellation hooks (tweens, routines and waits bound to it stop), lets the subclass
// detach itself and drop its callbacks, and leaves an object that is still valid for whoever
// holds it, only IsDestroyed().
class Object : public std::enable_shared_from_this<Object> {
public:
    using HookId = std::uint64_t;

    virtual ~Object();
    Object& operator=(const Object&) = delete;

    void Destroy();
    bool IsDestroyed() const { return destroyed; }
    // Whether a member coroutine may still begin waits once this object was destroyed. A plain
    // object's flow that destroyed its own object goes on; a component's node is gone by then,
    // so its flows end with TaskCanceled at the next wait instead of touching what is left.
    virtual bool WaitsOnceDestroyed() const { return true; }

    // Runs once when the object is destroyed (or freed without Destroy). Cancels whatever would
    // otherwise outlive the object.
    HookId AddDestroyHook(std::function<void()> hook);
    void RemoveDestroyHook(HookId id);

    // Objects currently alive, for leak checks after a restart.
    static std::int64_t LiveCount();

    template <class T = Object>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    // A callback that calls `method` on this object while it lives and is not destroyed, and does
    // nothing afterwards. Holds the object weakly. A returned task runs on by itself.
    template <class T, class R, class... Args>
    std::function<void(Args...)> Call(R (T::*method)(Args...)) {
        std::weak_ptr<Object> weak = weak_from_this();
        return [weak, method](Args... args) {
            const auto self = weak.lock();
            if (!self || self->IsDestroyed()) return;
            (void)(static_cast<T*>(self.get())->*method)(std::move(args)...);
        };
    }

protected:
    Object();
    // A copy is a fresh object: no hooks, not destroyed. Lets components clone by copying.
    Object(const Object&) : Object() {}

    // Called once by Destroy() after the hooks ran: detach, destroy owned parts, drop callbacks.
    virtual void OnObjectDestroyed() {}

private:
    void RunDestroyHooks();

    std::vector<std::pair<HookId, std::function<void()>>> destroyHooks;
    HookId nextHookId = 1;
    bool destroyed = false;
};

template <class T, class... Args>
    requires std::is_base_of_v<Object, T>
std::shared_ptr<T> Make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Make;
using Engine::Object;
}  // namespace Velkar
