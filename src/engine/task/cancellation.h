// Explicit cancellation of waits: a source that cancels and the tokens that observe it.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/object/signal.h"

namespace Velkar::Engine {

// Thrown out of a wait whose reason is gone: its object was destroyed, its token or task was
// cancelled, or the loop shut down. Flows let it pass; nobody logs it as an error.
class TaskCanceled : public std::runtime_error {
public:
    TaskCanceled() : std::runtime_error("task canceled") {}
    explicit TaskCanceled(const std::string& why) : std::runtime_error(why) {}
};

namespace Detail {
struct CancelState {
    bool canceled = false;
    Signal<> onCancel;
};
}  // namespace Detail

// Observes a CancellationSource. A default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCanceled() const { return state && state->canceled; }
    bool CanBeCanceled() const { return static_cast<bool>(state); }
    void ThrowIfCanceled() const {
        if (IsCanceled()) throw TaskCanceled();
    }
    // Runs `fn` once on cancellation, or at once when already cancelled.
    [[nodiscard]] Connection OnCanceled(std::function<void()> fn) const {
        if (!state) return {};
        if (state->canceled) {
            fn();
            return {};
        }
        return state->onCancel.Connect(std::move(fn));
    }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancelState> state)
        : state(std::move(state)) {}
    std::shared_ptr<Detail::CancelState> state;
};

// Owns a cancellation. Cancel() is final; make a new source to start over.
class CancellationSource {
public:
    CancellationSource() : state(std::make_shared<Detail::CancelState>()) {}

    CancellationToken Token() const { return CancellationToken(state); }
    bool IsCanceled() const { return state->canceled; }
    void Cancel() {
        if (state->canceled) return;
        state->canceled = true;
        const auto keep = state;
        keep->onCancel.Emit();
        keep->onCancel.Clear();
    }

private:
    std::shared_ptr<Detail::CancelState> state;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::CancellationSource;
using Engine::CancellationToken;
using Engine::TaskCanceled;
}  // namespace Velkar
