/*
 * Runs tweens and sequences: a runner per loop ticks its list in the Update phase, and each tween
 * moves forward along its own time line, writing values and firing listeners as it passes them.
 * MoveTo is the path that advances a tween, whether the runner, Goto, Complete or a parent
 * sequence calls it; Finish is the one that ends it. A sequence is a tween whose Render moves its
 * parts instead of writing a value. Parts leave the runner's list and from then on follow the time
 * of their sequence. The handle methods further down work on that shared state.
 */
#include "engine/animation/tween/tween.h"
#include "engine/animation/tween/tween_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/object/object.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar::Engine {
namespace Detail {

// One tween or sequence: its settings, where it stands, its listeners and what it is linked to.
class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    virtual ~TweenState() { Unlink(); }

    double duration = 0;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    float speed = 1;
    bool unscaled = false;
    bool paused = false;

    double position = 0;  // seconds since the start, delay included
    int loopsDone = 0;
    bool begun = false;    // start values read (once, also across loops)
    bool started = false;  // delay passed in this run
    bool ended = false;
    bool completed = false;
    bool inSequence = false;

    std::vector<std::function<void()>> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::vector<TaskSource<>> waiters;

    struct Link {
        std::weak_ptr<Object> object;
        // Compared by address only, never followed; access goes through the weak pointer.
        const Object* raw;
        Object::HookId hook;
    };
    std::vector<Link> links;

    std::function<void(float)> apply;
    std::function<void()> begin;

    double TotalSpan() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        // The delay counts once, not per round: delay 0.5, duration 2 and 3 loops give 6.5.
        return delay + duration * loops;
    }

    void AddLink(Object& object) {
        std::weak_ptr<Object> weak = object.weak_from_this();
        if (weak.expired()) {
            throw std::logic_error("a tween can only be linked to a shared-owned object");
        }
        // The hook holds the tween weakly, so a linked object does not keep a dropped tween alive.
        std::weak_ptr<TweenState> self = weak_from_this();
        const auto hook = object.AddDestroyHook([self] {
            if (const auto state = self.lock()) state->Finish(false);
        });
        links.push_back({std::move(weak), &object, hook});
    }

    // MoveTo asks this before each advance; one dead link is enough to end the tween, since its
    // write may reach that object.
    bool LinksAlive() const {
        for (const auto& link : links) {
            const auto object = link.object.lock();
            if (!object || object->IsDestroyed()) return false;
        }
        return true;
    }

    bool IsLinkedTo(const Object& object) const {
        return std::ranges::any_of(links, [&](const Link& l) { return l.raw == &object; });
    }

    void Unlink() {
        for (const auto& link : links) {
            if (const auto object = link.object.lock()) object->RemoveDestroyHook(link.hook);
        }
        links.clear();
    }

    // Advances to `target` seconds since the start, firing everything on the way, in order.
    void MoveTo(double target) {
        if (ended) return;
        if (!LinksAlive()) {
            Finish(false);
            return;
        }
        const auto keepAlive = shared_from_this();  // listeners may drop the last handle
        // Never goes back and never passes the end: a target behind the current position leaves it
        // where it is.
        position = std::max(position, std::min(target, TotalSpan()));
        if (position < delay) return;
        if (!started) {
            started = true;
            // Rewind clears started but not begun, so when a parent sequence repeats, onStart
            // fires again while the start values stay those of the first run.
            if (!begun) {
                begun = true;
                Begin();
            }
            Fire(onStart);
            if (ended) return;
        }
        // At the end of its span a finite tween has played all its rounds, also where delay and
        // length do not subtract back exactly in binary; else it would never end and would go on
        // writing its last value over whatever tween of the same value follows it.
        const double active = position >= TotalSpan() ? duration * loops : position - delay;
        // Each round passed is closed on its own, so a long frame skips no step. With duration 1,
        // 3 loops and active 2.5, rounds 0 and 1 render their end and fire onStepComplete, then
        // round 2 renders 0.5. On the way back of a yoyo the end is 0 and the local time is
        // mirrored.
        for (;;) {
            const bool backwards = IsBackwards(loopsDone);
            if (duration <= 0 || active >= (loopsDone + 1) * duration) {
                Render(backwards ? 0 : duration, !backwards);
                // Writing or firing runs outside code that may kill the tween, so ended is read
                // again after each such call.
                if (ended) return;
                ++loopsDone;
                Fire(onStepComplete);
                if (ended) return;
                // Zero-length rounds use up no time, so an endless tween of them would never leave
                // this loop; it ends after one round.
                if ((loops >= 0 && loopsDone >= loops) || (loops < 0 && duration <= 0)) {
                    Finish(true);
                    return;
                }
                StartRound(loopsDone);
                continue;
            }
            const double local = active - loopsDone * duration;
            Render(backwards ? duration - local : local, !backwards);
            break;
        }
        // The advance that completes the tween has returned above, so onUpdate does not fire for
        // the last write.
        if (!ended) Fire(onUpdate);
    }

    // Shows the state at `at` seconds since the start without firing anything (yoyo rounds of a
    // sequence going back).
    void Pose(double at) {
        // A part that completed is still posed on the way back; a killed one is left alone.
        if (ended && !completed) return;
        if (!begun) {
            begun = true;
            Begin();
        }
        const int rounds = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1);
        const double active = std::max(0.0, at - delay);
        // Clamped before the cast, as the quotient may exceed an int. Duration 2, 3 loops and
        // active 6 give round 3, which is past the last, so it becomes round 2 at local 2. A
        // zero-length tween likewise shows its end.
        int round =
            duration > 0 ? static_cast<int>(std::min<double>(active / duration, rounds)) : rounds;
        double local = active - round * duration;
        if (round >= rounds) {
            round = rounds - 1;
            local = duration;
        }
        const bool backwards = IsBackwards(round);
        Render(backwards ? duration - local : local, false);
    }

    // Ends the tween: completion listeners when it reached its end, kill listeners either way.
    void Finish(bool complete) {
        if (ended) return;
        // Listeners may release the last owner, and members are still used after they return.
        const auto keepAlive = weak_from_this().lock();
        // Set before any listener runs, so a listener that calls Kill or Complete returns at once
        // instead of ending the tween twice.
        ended = true;
        completed = complete;
        if (complete) Fire(onComplete);
        Fire(onKill);
        auto waiting = std::move(waiters);
        waiters.clear();
        for (auto& source : waiting) source.SetResult();
        Ended(complete);
        // A part keeps its links because its sequence may rewind it for another round; the
        // sequence unlinks it in Ended.
        if (!inSequence) Unlink();
    }

    // Back to the start of its first round, for the next round of the sequence it is part of.
    virtual void Rewind() {
        if (ended && !completed) return;  // killed parts stay out
        position = 0;
        loopsDone = 0;
        started = false;
        ended = false;
        completed = false;
        StartRound(0);
    }

protected:
    bool IsBackwards(int round) const { return loopType == LoopType::Yoyo && round % 2 == 1; }

    void Fire(const std::vector<std::function<void()>>& listeners) {
        if (listeners.empty()) return;
        const auto copy = listeners;  // a listener may add listeners
        // A std::exception from one listener is logged and the rest still run.
        for (const auto& fn : copy) {
            try {
                fn();
            } catch (const std::exception& error) {
                LogError(LogChannel::Engine, "tween listener failed: {}", error.what());
            }
        }
    }

    virtual void Begin() {
        if (begin) begin();
    }
    // Writes the state at `roundTime` seconds into a round; `forward` when time runs forward
    // (not the way back of a yoyo round), so that callbacks on the way may fire.
    virtual void Render(double roundTime, bool /*forward*/) {
        if (!apply) return;
        // A zero-length round counts as finished, which writes the end value and avoids 0 / 0.
        const double t = duration > 0 ? roundTime / duration : 1.0;
        apply(Evaluate(ease, static_cast<float>(t)));
    }
    virtual void StartRound(int /*round*/) {}
    virtual void Ended(bool /*complete*/) {}
};

namespace {

// The parts of a sequence on its time line.
struct SequenceItem {
    double start = 0;
    std::shared_ptr<TweenState> tween;  // or a callback
    std::function<void()> callback;
};

// One thing that happens at a time of a sequence's round: a part begins or ends, or a callback.
struct SequenceEvent {
    double time;
    std::size_t item;
    bool isEnd;
    bool fired = false;
};

// Plays its parts through two events each, a start and an end. Forward rounds fire the events they
// pass and then move the parts under way; backward rounds only pose the parts, so callbacks do not
// fire there.
class SequenceState final : public TweenState {
public:
    std::vector<SequenceItem> items;
    std::vector<SequenceEvent> events;
    double lastStart = 0;

    void Add(double start, std::shared_ptr<TweenState> tween, std::function<void()> callback) {
        // Refusing late parts also keeps items and events unchanged while a forward Render walks
        // them and runs listeners.
        if (started) {
            LogWarning(LogChannel::Engine, "a sequence that has started cannot take more parts");
            return;
        }
        const std::size_t index = items.size();
        double end = start;
        if (tween) {
            tween->inSequence = true;
            if (tween->loops < 0) tween->loops = 1;  // a part that never ends would stall the rest
            // The span is read here, with the part's delay and loops, so changing those later does
            // not move its end event. Speed, pause and unscaled are read by the runner alone and
            // do not alter the timing of a part.
            end = start + tween->TotalSpan();
            AddEvent({start, index, false});
        }
        AddEvent({end, index, true});
        items.push_back({start, std::move(tween), std::move(callback)});
        lastStart = start;
        duration = std::max(duration, end);
    }

    // Kept in time order; events of one time in the order they were added.
    void AddEvent(SequenceEvent event) {
        // Inserting after equal times lets one part finish before the next begins. A from 0 to 1
        // with B appended gives A start, A end, B start, B end, so B reads its start values after
        // A wrote its last.
        const auto at = std::ranges::upper_bound(events, event.time, {}, &SequenceEvent::time);
        events.insert(at, event);
    }

    void Shift(double seconds) {
        // All times move by the same amount, so events stay sorted. A shift of 0.5 turns a part
        // from 1 to 2 into one from 1.5 to 2.5.
        for (auto& item : items) item.start += seconds;
        for (auto& event : events) event.time += seconds;
        lastStart += seconds;
        duration += seconds;
    }

protected:
    void Render(double roundTime, bool forward) override {
        if (!forward) {
            // Before a part's start the time passed is negative; Pose clamps it, which shows the
            // part at its beginning.
            for (const auto& item : items) {
                if (item.tween) item.tween->Pose(roundTime - item.start);
            }
            return;
        }
        // Events go first and in time order, so a frame that jumps over several parts still begins
        // and ends each in turn. A start event moves the part to 0, where one without delay reads
        // its start values; an end event moves it over its whole span.
        for (std::size_t i = 0; i < events.size(); ++i) {
            auto& event = events[i];
            if (event.fired || event.time > roundTime) continue;
            event.fired = true;
            const auto& item = items[event.item];
            if (item.tween) {
                item.tween->MoveTo(event.isEnd ? item.tween->TotalSpan() : 0.0);
            } else if (item.callback) {
                Fire({item.callback});
            }
            if (ended) return;
        }
        // Parts still under way get the time since their own start: at 2.5, a part that starts at
        // 2 is moved to 0.5.
        for (const auto& item : items) {
            if (item.tween && item.start <= roundTime && !item.tween->ended) {
                item.tween->MoveTo(roundTime - item.start);
                if (ended) return;
            }
        }
    }

    void StartRound(int round) override {
        // A backward round needs no reset, as it fires no events; the next forward round resets
        // events and parts together.
        if (IsBackwards(round)) return;
        for (auto& event : events) event.fired = false;
        for (const auto& item : items) {
            if (item.tween) item.tween->Rewind();
        }
    }

    void Ended(bool /*complete*/) override {
        for (const auto& item : items) {
            if (!item.tween) continue;
            // Parts that completed ignore this call; those cut off by a kill end here and fire
            // onKill. Unlink is called separately because Finish leaves the links of a part in
            // place.
            item.tween->Finish(false);
            item.tween->Unlink();
        }
    }
};

// Advances the tweens of one loop every frame. It lives as long as the loop's hook that holds it.
class TweenRunner {
public:
    explicit TweenRunner(Loop& loop) : loop(&loop) {}
    ~TweenRunner() {
        std::erase_if(Registry(), [this](const auto& entry) { return entry.first == loop; });
    }

    static TweenRunner& For(Loop& loop) {
        for (const auto& [owner, runner] : Registry()) {
            if (owner == &loop) {
                if (const auto alive = runner.lock()) return *alive;
            }
        }
        auto runner = std::make_shared<TweenRunner>(loop);
        Registry().emplace_back(&loop, runner);
        loop.AddHook(LoopPhase::Update, [runner] { runner->Tick(); });
        return *runner;
    }
    // Unlike For, this creates nothing: null without a current loop or before the first tween on
    // it.
    static TweenRunner* Find() {
        Loop* const loop = Loop::TryCurrent();
        if (!loop) return nullptr;
        for (const auto& [owner, runner] : Registry()) {
            if (owner == loop) return runner.lock().get();
        }
        return nullptr;
    }

    void Add(std::shared_ptr<TweenState> state) { active.push_back(std::move(state)); }

    void Tick() {
        const auto& clock = loop->Time();
        const double scaled = clock.DeltaMs() / 1000.0;
        const double real = clock.RealDeltaMs() / 1000.0;
        // The copy also stays valid when a listener launches a tween and active grows.
        const auto running = active;  // tweens made during the frame start at the next one
        for (const auto& state : running) {
            if (state->ended || state->paused || state->inSequence) continue;
            const double step = (state->unscaled ? real : scaled) * state->speed;
            state->MoveTo(state->position + std::max(step, 0.0));
        }
        std::erase_if(active, [](const auto& s) { return s->ended || s->inSequence; });
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(std::ranges::count_if(
            active, [](const auto& s) { return !s->ended && !s->inSequence; }));
    }

    int KillOf(const Object& object, bool complete) {
        const auto running = active;
        int killed = 0;
        for (const auto& state : running) {
            // Parts are passed over, so a link on a part does not kill its sequence.
            if (state->ended || state->inSequence || !state->IsLinkedTo(object)) continue;
            if (complete) {
                // An endless tween gets a finite span first: with 3 rounds done it becomes 4
                // loops, so the current round is its last.
                if (state->loops < 0) state->loops = state->loopsDone + 1;
                state->MoveTo(state->TotalSpan());
            }
            state->Finish(complete);
            ++killed;
        }
        return killed;
    }

    bool MovesOf(const Object& object) const {
        for (const auto& state : active) {
            // Endless tweens do not count as moving; paused and delayed ones do.
            if (!state->ended && state->loops >= 0 && state->IsLinkedTo(object)) return true;
        }
        return false;
    }

private:
    static std::vector<std::pair<Loop*, std::weak_ptr<TweenRunner>>>& Registry() {
        thread_local std::vector<std::pair<Loop*, std::weak_ptr<TweenRunner>>> registry;
        return registry;
    }

    Loop* loop;
    std::vector<std::shared_ptr<TweenState>> active;
};

template <class State>
std::shared_ptr<State> Launch() {
    auto state = std::make_shared<State>();
    // The runner shares ownership from here, so the tween plays on even when the caller drops the
    // handle. Nothing runs before a later Tick, which leaves time to chain settings.
    TweenRunner::For(Loop::Current()).Add(state);
    return state;
}

}  // namespace
}  // namespace Detail

using Detail::TweenState;

bool Tween::IsActive() const {
    return state && !state->ended;
}
bool Tween::IsPlaying() const {
    return IsActive() && !state->paused;
}
bool Tween::IsComplete() const {
    return state && state->completed;
}
double Tween::Duration() const {
    return state ? state->duration : 0;
}
double Tween::TotalDuration() const {
    if (!state) return 0;
    return state->loops < 0 ? -1 : state->TotalSpan();
}
double Tween::Elapsed() const {
    return state ? state->position : 0;
}
int Tween::CompletedLoops() const {
    return state ? state->loopsDone : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (state) state->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(double seconds) {
    // Fixed once the delay has passed, since position includes it and a new value would shift the
    // rounds already played.
    if (state && !state->started) state->delay = std::max(0.0, seconds);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (state && !state->ended) {
        state->loops = count < 0 ? kInfiniteLoops : std::max(count, 1);
        state->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (state) state->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetSpeed(float speed) {
    // Infinite, NaN and negative speeds become 0, which holds the tween still.
    if (state) state->speed = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
    return *this;
}
Tween& Tween::SetLink(Object& object) {
    if (state && !state->ended) state->AddLink(object);
    return *this;
}

namespace {
Tween& AddListener(Tween& tween, std::vector<std::function<void()>> TweenState::* list,
                   std::function<void()> fn) {
    if (tween.State() && fn) (tween.State().get()->*list).push_back(std::move(fn));
    return tween;
}
}  // namespace

Tween& Tween::OnStart(std::function<void()> fn) {
    return AddListener(*this, &TweenState::onStart, std::move(fn));
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    return AddListener(*this, &TweenState::onUpdate, std::move(fn));
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    return AddListener(*this, &TweenState::onStepComplete, std::move(fn));
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    return AddListener(*this, &TweenState::onComplete, std::move(fn));
}
Tween& Tween::OnKill(std::function<void()> fn) {
    return AddListener(*this, &TweenState::onKill, std::move(fn));
}

void Tween::Pause() {
    if (state) state->paused = true;
}
void Tween::Play() {
    if (state) state->paused = false;
}
void Tween::TogglePause() {
    if (state) state->paused = !state->paused;
}

void Tween::Kill(bool complete) {
    if (!state || state->ended) return;
    if (complete) {
        Complete();
        return;
    }
    state->Finish(false);
}

void Tween::Complete() {
    if (!state || state->ended) return;
    // A listener may destroy this very handle, so the work goes through a local copy.
    const auto keep = state;
    if (keep->loops < 0) keep->loops = keep->loopsDone + 1;
    keep->MoveTo(keep->TotalSpan());
    keep->Finish(true);  // when a link died on the way, it has ended already
}

void Tween::Goto(double seconds) {
    if (state) state->MoveTo(seconds);
}

Task<> Tween::Wait() const {
    if (!state || state->ended) return CompletedTask();
    // Each wait gets its own source; Finish sets them all, completed or killed.
    state->waiters.emplace_back();
    return state->waiters.back().GetTask();
}

Tween MakeTween(double seconds, std::function<void(float)> apply, std::function<void()> begin) {
    auto state = Detail::Launch<TweenState>();
    // Infinite, NaN and negative lengths become 0; such a tween writes fraction 1 and completes as
    // soon as its delay has passed.
    state->duration = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    state->apply = std::move(apply);
    state->begin = std::move(begin);
    return Tween(std::move(state));
}

namespace {
Detail::SequenceState& AsSequence(const std::shared_ptr<TweenState>& state) {
    // The cast checks nothing and relies on the Sequence constructor, which stores a
    // SequenceState.
    return static_cast<Detail::SequenceState&>(*state);
}
}  // namespace

Sequence::Sequence() : Tween(Detail::Launch<Detail::SequenceState>()) {}

Sequence& Sequence::Append(Tween tween) {
    auto& seq = AsSequence(state);
    if (tween.State()) seq.Add(seq.duration, tween.State(), {});
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    auto& seq = AsSequence(state);
    // Each accepted Add sets lastStart, callbacks and inserts included, so Join lines up with
    // whichever came last. After appending A of 1 s and joining B of 2 s, both start at 0 and the
    // next Append starts at 2.
    if (tween.State()) seq.Add(seq.lastStart, tween.State(), {});
    return *this;
}
Sequence& Sequence::Insert(double atSeconds, Tween tween) {
    if (tween.State()) AsSequence(state).Add(std::max(0.0, atSeconds), tween.State(), {});
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto& seq = AsSequence(state);
    seq.Add(seq.duration, nullptr, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(double atSeconds, std::function<void()> fn) {
    AsSequence(state).Add(std::max(0.0, atSeconds), nullptr, std::move(fn));
    return *this;
}
Sequence& Sequence::JoinCallback(std::function<void()> fn) {
    auto& seq = AsSequence(state);
    seq.Add(seq.lastStart, nullptr, std::move(fn));
    return *this;
}
Sequence& Sequence::AppendInterval(double seconds) {
    auto& seq = AsSequence(state);
    // Only the length grows: a following Append starts later, but Join still uses the old
    // lastStart. With nothing after it, the interval is a pause before the next round or
    // completion.
    if (!seq.started) seq.duration += std::max(0.0, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(double seconds) {
    auto& seq = AsSequence(state);
    if (!seq.started) seq.Shift(std::max(0.0, seconds));
    return *this;
}

std::size_t ActiveTweenCount() {
    const auto* runner = Detail::TweenRunner::Find();
    return runner ? runner->Count() : 0;
}

int KillTweensOf(const Object& object, bool complete) {
    // Reaches only tweens on the current loop; without a runner there is nothing to kill and the
    // count is 0.
    auto* runner = Detail::TweenRunner::Find();
    return runner ? runner->KillOf(object, complete) : 0;
}

bool IsMovingByTween(const Object& object) {
    auto* runner = Detail::TweenRunner::Find();
    return runner && runner->MovesOf(object);
}

}  // namespace Velkar::Engine
