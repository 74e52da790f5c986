// Tweens: a value moved over time by an easing curve, with delays, loops, callbacks and waits.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/tween/ease.h"
#include "engine/task/task.h"

namespace Velkar::Engine {

class Loop;
class Object;

// How a looping tween starts its next round: from the beginning, or back the way it came.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// Loops forever (until killed or completed).
inline constexpr int kInfiniteLoops = -1;

namespace Detail {
class TweenState;
}

// A handle to one running tween or sequence. Tweens start on their own at the next frame and are
// advanced by the loop once per frame in game time (or in real time when unscaled). Durations and
// delays are seconds. A tween made for a node or component stops, without writing again, when
// that object is destroyed. Handles are cheap to copy; an empty handle ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenState> state) : state(std::move(state)) {}

    bool IsValid() const { return static_cast<bool>(state); }
    // Not yet killed or completed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one round, of the whole tween (negative when it loops forever), and run so far
    // (including the delay).
    double Duration() const;
    double TotalDuration() const;
    double Elapsed() const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    // `count` rounds in all (1 = no loop; kInfiniteLoops = forever).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on real time, whatever the game's time scale (menus over a paused battle).
    Tween& SetUnscaled(bool unscaled = true);
    // Its own speed factor on top of the clock's.
    Tween& SetSpeed(float speed);
    // Kills the tween when `object` is destroyed. Tweens made for a node or component are
    // already linked to it.
    Tween& SetLink(Object& object);

    // Listeners; each call adds one, keeping those set before.
    Tween& OnStart(std::function<void()> fn);         // when the delay has passed
    Tween& OnUpdate(std::function<void()> fn);        // after each frame's write
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every round
    Tween& OnComplete(std::function<void()> fn);      // when it reached its end
    Tween& OnKill(std::function<void()> fn);          // whenever it ends, completed or killed

    void Pause();
    void Play();
    void TogglePause();
    // Ends it. With `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    // Jumps to the end and runs its completion; one that loops forever ends its current round.
    void Complete();
    // Moves it to `seconds` since its start (delay included) at once, firing what lies between;
    // only forwards.
    void Goto(double seconds);

    // Ends when the tween completes or is killed. Awaited from a flow: `co_await tween.Wait();`.
    Task<> Wait() const;

    const std::shared_ptr<Detail::TweenState>& State() const { return state; }

protected:
    std::shared_ptr<Detail::TweenState> state;
};

// Tweens arranged on one time line: appended one after another, joined to run together, inserted
// at a time, with callbacks and pauses between. It is itself a tween (ease aside): it loops,
// waits, is killed and completed as one. Its parts are driven by it and no longer run alone.
class Sequence : public Tween {
public:
    Sequence();

    // After everything so far.
    Sequence& Append(Tween tween);
    // At the start of the part appended or joined last.
    Sequence& Join(Tween tween);
    Sequence& Insert(double atSeconds, Tween tween);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(double atSeconds, std::function<void()> fn);
    Sequence& JoinCallback(std::function<void()> fn);
    Sequence& AppendInterval(double seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(double seconds);
};

// Every tween alive on this loop, for tests and leak checks.
std::size_t ActiveTweenCount();
// Kills every tween linked to `object` (with or without completing); the count it killed.
int KillTweensOf(const Object& object, bool complete = false);

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
}  // namespace Velkar

namespace Velkar::Engine {

// A tween of `seconds` per round that calls `apply` with the eased fraction (0 at the start, 1 at
// the end; back and elastic curves overshoot) every frame. `begin` runs once, when the delay has
// passed, to read start values. The building block of every typed tween.
Tween MakeTween(double seconds, std::function<void(float)> apply, std::function<void()> begin = {});

}  // namespace Velkar::Engine
