// Eager coroutine tasks with results, errors, cancellation and awaiting from plain code.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/object/object.h"
#include "engine/task/cancellation.h"
#include "engine/task/wait_state.h"

namespace Velkar::Engine {

template <class T = void>
class Task;

// Coroutine frames alive right now, for leak checks after a restart.
std::int64_t LiveTaskCount();

namespace Detail {

void AddLiveTask(int delta);
void LogUnobservedError(const std::exception_ptr& error);

// What a task's holders and its coroutine share: the outcome and who waits for it.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase() {
        if (error && !observed) LogUnobservedError(error);
    }

    bool done = false;
    bool observed = false;
    bool cancelRequested = false;
    std::exception_ptr error;
    std::weak_ptr<WaitState> currentWait;
    std::vector<std::function<void()>> continuations;

    // Runs `fn` when the task ends, or at once if it has ended.
    void AddContinuation(std::function<void()> fn) {
        if (done) {
            fn();
            return;
        }
        continuations.push_back(std::move(fn));
    }

    void Complete() noexcept;

    void RequestCancel() {
        if (done) return;
        cancelRequested = true;
        if (const auto wait = currentWait.lock()) wait->Cancel();
    }
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

// Links a wait to the coroutine that suspends on it: its owner object, its own cancellation and
// an explicit token. Returns false when the wait must not suspend because it is already cancelled.
template <class P>
bool BindWait(std::coroutine_handle<P> handle, const std::shared_ptr<WaitState>& wait,
              const CancellationToken& token) {
    wait->handle = handle;
    if (token.IsCanceled()) {
        wait->CancelNow();
        return false;
    }
    if constexpr (requires { handle.promise().IsTaskPromise(); }) {
        auto& promise = handle.promise();
        if (promise.state->cancelRequested) {
            wait->CancelNow();
            return false;
        }
        // A wait that starts after its owner was destroyed is not bound to it: the flow that
        // destroyed its own object goes on, unless the owner lets no flow wait past its end.
        if (promise.owner && promise.owner->IsDestroyed() && !promise.owner->WaitsOnceDestroyed()) {
            wait->CancelNow();
            return false;
        }
        promise.state->currentWait = wait;
        if (promise.owner && !promise.owner->IsDestroyed()) {
            std::weak_ptr<WaitState> weak = wait;
            wait->owner = promise.owner;
            wait->ownerHook = promise.owner->AddDestroyHook([weak] {
                if (const auto w = weak.lock()) w->Cancel();
            });
        }
    }
    if (token.CanBeCanceled()) {
        std::weak_ptr<WaitState> weak = wait;
        wait->tokenConnection = token.OnCanceled([weak] {
            if (const auto w = weak.lock()) w->Cancel();
        });
    }
    return true;
}

template <class T>
class PromiseBase {
public:
    PromiseBase() { AddLiveTask(1); }

    // A member coroutine of an Object keeps its object alive until the coroutine ends.
    template <class Self, class... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Object>
    explicit PromiseBase(Self& self, Args&...)
        : owner(std::const_pointer_cast<Object>(
              std::static_pointer_cast<const Object>(self.weak_from_this().lock()))) {
        AddLiveTask(1);
    }

    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    ~PromiseBase() {
        AddLiveTask(-1);
        if (state && !state->done) {
            state->error = std::make_exception_ptr(TaskCanceled("task abandoned"));
            state->Complete();
        }
    }

    void IsTaskPromise() const {}

    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> handle) noexcept {
            // Free the frame (and the owner it keeps alive) before waking whoever waits.
            auto finished = std::move(handle.promise().state);
            handle.destroy();
            finished->Complete();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() { state->error = std::current_exception(); }

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::shared_ptr<Object> owner;
};

template <class T>
class Promise : public PromiseBase<T> {
public:
    using PromiseBase<T>::PromiseBase;
    template <class V>
        requires std::convertible_to<V, T>
    void return_value(V&& value) {
        this->state->value.emplace(std::forward<V>(value));
    }
};

template <>
class Promise<void> : public PromiseBase<void> {
public:
    using PromiseBase<void>::PromiseBase;
    void return_void() {}
};

// Awaits a task's end; `move` hands the result over instead of copying it.
template <class T, bool move>
class TaskAwaiter {
public:
    TaskAwaiter(std::shared_ptr<TaskState<T>> state, CancellationToken token = {})
        : state(std::move(state)), token(std::move(token)) {}

    bool await_ready() {
        if (!state) return true;
        state->observed = true;
        return state->done && !token.IsCanceled();
    }

    template <class P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        wait = std::make_shared<WaitState>();
        if (!BindWait(handle, wait, token)) return false;
        if (state->done) {
            wait->fired = true;
            wait->Detach();
            return false;
        }
        state->AddContinuation([w = wait] { w->Resume(); });
        return true;
    }

    T await_resume() {
        if (wait && wait->canceled) throw TaskCanceled();
        if (!state) throw std::logic_error("awaiting an empty task");
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) {
            if constexpr (move) {
                return std::move(*state->value);
            } else {
                return *state->value;
            }
        }
    }

private:
    std::shared_ptr<TaskState<T>> state;
    CancellationToken token;
    std::shared_ptr<WaitState> wait;
};

}  // namespace Detail

// The result of an asynchronous flow. It starts at once and runs on when dropped; an error that
// nobody looks at is logged. Await it with co_await, or from plain code with Then() or
// IsDone()/Result(). Copies share one outcome.
template <class T>
class Task {
public:
    using promise_type = Detail::Promise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : state(std::move(state)) {}

    bool IsValid() const { return static_cast<bool>(state); }
    bool IsDone() const { return state && state->done; }
    bool Failed() const {
        if (!IsDone() || !state->error) return false;
        state->observed = true;
        return true;
    }
    bool IsCanceled() const {
        if (!Failed()) return false;
        try {
            std::rethrow_exception(state->error);
        } catch (const TaskCanceled&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    std::exception_ptr Error() const {
        if (!state) return {};
        state->observed = true;
        return state->error;
    }

    // The result of a finished task; rethrows its error. Calling it early is a programming fault.
    decltype(auto) Result() const {
        if (!IsDone()) throw std::logic_error("task result read before the task ended");
        state->observed = true;
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state->value);
    }

    // Calls `fn` with this task when it ends (at once when it has).
    const Task& Then(std::function<void(const Task&)> fn) const {
        if (!state) throw std::logic_error("Then on an empty task");
        state->observed = true;
        auto shared = state;
        state->AddContinuation([shared, fn = std::move(fn)] { fn(Task(shared)); });
        return *this;
    }

    // Ends the wait the task is in (and any later one) with TaskCanceled. What it waited on runs
    // on.
    void Cancel() const {
        if (state) state->RequestCancel();
    }

    auto operator co_await() const& { return Detail::TaskAwaiter<T, false>(state); }
    auto operator co_await() && { return Detail::TaskAwaiter<T, true>(std::move(state)); }

    const std::shared_ptr<Detail::TaskState<T>>& SharedState() const { return state; }

private:
    std::shared_ptr<Detail::TaskState<T>> state;
};

template <class T>
Task<T> Detail::PromiseBase<T>::get_return_object() {
    return Task<T>(state);
}

// Awaits `task` but gives up with TaskCanceled when `token` is cancelled first.
template <class T>
auto WithCancellation(const Task<T>& task, CancellationToken token) {
    return Detail::TaskAwaiter<T, false>(task.SharedState(), std::move(token));
}

// A task finished by plain code: bridges callbacks (transfers, dialogs) into awaitable flows.
// Dropping an unfinished source cancels its task, so nobody waits forever.
template <class T = void>
class TaskSource {
public:
    TaskSource() = default;
    TaskSource(TaskSource&&) noexcept = default;
    TaskSource& operator=(TaskSource&& other) noexcept {
        if (this != &other) {
            Abandon();
            state = std::move(other.state);
        }
        return *this;
    }
    TaskSource(const TaskSource&) = delete;
    TaskSource& operator=(const TaskSource&) = delete;
    ~TaskSource() { Abandon(); }

    Task<T> GetTask() const { return Task<T>(state); }
    bool IsDone() const { return !state || state->done; }

    template <class V = T>
        requires(!std::is_void_v<V>)
    bool SetResult(V value) {
        if (IsDone()) return false;
        state->value.emplace(std::move(value));
        Finish();
        return true;
    }
    bool SetResult()
        requires std::is_void_v<T>
    {
        if (IsDone()) return false;
        Finish();
        return true;
    }
    bool SetError(std::exception_ptr error) {
        if (IsDone()) return false;
        state->error = std::move(error);
        Finish();
        return true;
    }
    bool SetCanceled() { return SetError(std::make_exception_ptr(TaskCanceled())); }

private:
    void Finish() {
        const auto keep = state;
        keep->Complete();
    }
    void Abandon() {
        if (state && !state->done)
            SetError(std::make_exception_ptr(TaskCanceled("task abandoned")));
    }

    std::shared_ptr<Detail::TaskState<T>> state = std::make_shared<Detail::TaskState<T>>();
};

// A finished task, for APIs that answer at once.
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    TaskSource<std::decay_t<T>> source;
    source.SetResult(std::forward<T>(value));
    return source.GetTask();
}
Task<> CompletedTask();
template <class T = void>
Task<T> FromError(std::exception_ptr error) {
    TaskSource<T> source;
    source.SetError(std::move(error));
    return source.GetTask();
}

namespace Detail {
template <class T>
Task<> Settle(Task<T> task) {
    try {
        co_await task;
    } catch (...) {
        // The caller reads the outcome from the task itself.
    }
}

template <class T>
using Slot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
Slot<T> ValueOf(const Task<T>& task) {
    if constexpr (std::is_void_v<T>) {
        task.Result();
        return {};
    } else {
        return task.Result();
    }
}

template <class T>
void RethrowFirst(const Task<T>& task, std::exception_ptr& first) {
    if (!first) first = task.Error();
}
}  // namespace Detail

// Ends when every task has ended. Rethrows the first failure in argument order, after all ended.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    for (std::size_t i = 0; i < tasks.size(); ++i) co_await Detail::Settle(tasks[i]);
    std::vector<T> results;
    results.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) results.push_back(tasks[i].Result());
    co_return results;
}

Task<> WhenAll(std::vector<Task<>> tasks);

template <class... T>
    requires(sizeof...(T) > 0)
auto WhenAll(Task<T>... tasks) -> std::conditional_t<(std::is_void_v<T> && ...), Task<>,
                                                     Task<std::tuple<Detail::Slot<T>...>>> {
    std::vector<Task<>> settled{Detail::Settle(tasks)...};
    for (std::size_t i = 0; i < settled.size(); ++i) co_await settled[i];
    std::exception_ptr first;
    (Detail::RethrowFirst(tasks, first), ...);
    if (first) std::rethrow_exception(first);
    if constexpr ((std::is_void_v<T> && ...)) {
        co_return;
    } else {
        co_return std::tuple<Detail::Slot<T>...>{Detail::ValueOf(tasks)...};
    }
}

// Lets `task` run on by itself, nobody awaiting it; a failure other than a cancellation is
// logged as "`what` failed: ...".
void RunDetached(Task<> task, std::string_view what);

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Task;
using Engine::TaskSource;
using Engine::WhenAll;
}  // namespace Velkar
