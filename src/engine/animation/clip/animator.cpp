/*
 * Plays the clips of a controller's states and writes the sampled pose onto this node and those
 * below it. An advance tests transitions, steps the current playback and, during a fade, the next
 * one, firing events and pass ends, then samples, blends and writes. States are entered through
 * Begin, whether by Play, CrossFade or a transition. Handlers and behaviours may call back into
 * the animator midway, so Begin, Stop and SetController raise a generation counter, which the
 * running code compares to notice that its playback was replaced.
 */
#include "engine/animation/clip/animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/log/log.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar::Engine {
namespace {

// What one curve of one node holds at a moment, for blending two states.
struct Sampled {
    // Borrowed from the clip, which must outlive the sample.
    const ClipCurve* curve;
    glm::vec4 value;
};

// Curves store x, y, z, w while the glm constructor takes w first. Normalising is needed because
// sampled values need not have unit length.
glm::quat AsQuat(glm::vec4 v) {
    return glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
}

bool SameTarget(const ClipCurve& a, const ClipCurve& b) {
    return a.property == b.property && a.path == b.path && a.name == b.name;
}

glm::vec4 Blend(ClipProperty property, glm::vec4 from, glm::vec4 to, float weight) {
    switch (property) {
        case ClipProperty::Active:
            // A flag cannot be mixed, so it switches over at half the fade.
            return weight >= 0.5f ? to : from;
        case ClipProperty::Rotation: {
            const glm::quat q = glm::slerp(AsQuat(from), AsQuat(to), weight);
            return {q.x, q.y, q.z, q.w};
        }
        default:
            return from + (to - from) * weight;
    }
}

void SampleClip(const Clip& clip, float time, std::vector<Sampled>& out) {
    for (const auto& curve : clip.curves) out.push_back({&curve, curve.Sample(time)});
}

}  // namespace

// Copies the setup but not the playback, event handlers, float setters or cached nodes. The copy
// stands at the first state without going through Begin, so no enter behaviour runs for it here.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      unscaledTime(other.unscaledTime),
      controller(other.controller),
      overrides(other.overrides),
      values(other.values) {
    if (controller && !controller->states.empty()) current.state = 0;
}

void Animator::SetController(AnimatorControllerPtr value) {
    controller = std::move(value);
    ++generation;
    values.clear();
    targets.clear();
    current = {};
    next = {};
    if (!controller) return;
    // Defaults go in before the first state begins, since its enter behaviours may already read or
    // set parameters.
    for (const auto& p : controller->parameters) values[p.name] = p.defaultValue;
    if (!controller->states.empty()) Begin(0, 0, 0);
}

void Animator::SetOverrides(ClipOverridesPtr value) {
    overrides = std::move(value);
    targets.clear();
    // The playback time is kept in seconds, not rescaled to the length of the replacement clip.
    if (current.state >= 0) Sample();
}

void Animator::Warn(const std::string& what) const {
    // Each text is logged once per animator; a missing node would otherwise be reported on each
    // frame that writes the pose.
    if (std::ranges::find(warned, what) != warned.end()) return;
    warned.push_back(what);
    LogWarning(LogChannel::Engine, "animator on {}: {}", GetNode() ? GetNode()->Name() : "?", what);
}

void Animator::SetBool(const std::string& name, bool value) {
    // Bools, integers and triggers share one float table, with 1 and 0 for set and unset.
    SetFloat(name, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(const std::string& name) const {
    return ParameterValue(name) != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    const auto found = values.find(name);
    // Only parameters known to the table can be set; reading an unknown one quietly gives 0.
    if (found == values.end()) {
        Warn("no parameter " + name);
        return;
    }
    found->second = value;
}
float Animator::GetFloat(const std::string& name) const {
    return ParameterValue(name);
}
void Animator::SetInteger(const std::string& name, int value) {
    SetFloat(name, static_cast<float>(value));
}
int Animator::GetInteger(const std::string& name) const {
    return static_cast<int>(ParameterValue(name));
}
void Animator::SetTrigger(const std::string& name) {
    SetFloat(name, 1);
}
void Animator::ResetTrigger(const std::string& name) {
    SetFloat(name, 0);
}
void Animator::ResetAllTriggers() {
    if (!controller) return;
    for (const auto& p : controller->parameters) {
        if (p.type == AnimatorParameterType::Trigger) values[p.name] = 0;
    }
}

float Animator::ParameterValue(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? 0.0f : found->second;
}

const AnimatorState* Animator::StateAt(int index) const {
    // The index check lets callers pass the -1 of an idle playback or a failed lookup straight in.
    if (!controller || index < 0 || index >= static_cast<int>(controller->states.size())) {
        return nullptr;
    }
    return &controller->states[static_cast<std::size_t>(index)];
}

ClipPtr Animator::ClipOf(int index) const {
    const AnimatorState* state = StateAt(index);
    if (!state || !state->clip) return nullptr;
    if (overrides) {
        // Overrides are keyed by the name of the original clip, not of the state; a clip without a
        // replacement plays as it is.
        if (auto replaced = overrides->Find(state->clip->name)) return replaced;
    }
    return state->clip;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    const int index = controller ? controller->FindState(state) : -1;
    if (index < 0) {
        Warn("no state " + state);
        return false;
    }
    // A fade of 0 replaces the current state at once and also drops a fade in progress.
    Begin(index, normalizedTime, 0);
    return true;
}

bool Animator::CrossFade(const std::string& state, float seconds) {
    const int index = controller ? controller->FindState(state) : -1;
    if (index < 0) {
        Warn("no state " + state);
        return false;
    }
    Begin(index, 0, seconds);
    return true;
}

void Animator::Stop() {
    // Raising the generation ends a step that is running when a handler calls this. The nodes keep
    // the pose last written.
    ++generation;
    current = {};
    next = {};
}

void Animator::SetStateSpeed(const std::string& state, float value) {
    if (!controller) return;
    const int index = controller->FindState(state);
    if (index < 0) {
        Warn("no state " + state);
        return;
    }
    // Controllers are shared: a speed of this animator's own goes into a private copy.
    auto own = std::make_shared<AnimatorController>(*controller);
    own->states[static_cast<std::size_t>(index)].speed = value;
    // The copy keeps the order of the states, so the indices held by current and next remain valid
    // and playback goes on undisturbed.
    controller = std::move(own);
}

bool Animator::HasState(const std::string& state) const {
    return controller && controller->FindState(state) >= 0;
}

const std::string& Animator::CurrentState() const {
    static const std::string kNone;
    const AnimatorState* state = StateAt(current.state);
    return state ? state->name : kNone;
}

float Animator::CurrentNormalizedTime() const {
    const ClipPtr clip = ClipOf(current.state);
    const float length = clip ? clip->Length() : 0;
    if (length <= 0) return static_cast<float>(current.passes);
    // Whole passes plus the fraction of this one: 1 s into the third pass of a 2 s clip gives 2.5.
    // A clip without length counts passes alone.
    return static_cast<float>(current.passes) + current.time / length;
}

float Animator::GetCurrentStateLength() const {
    const AnimatorState* state = StateAt(current.state);
    const ClipPtr clip = ClipOf(current.state);
    if (!state || !clip) return 0;
    const float rate = std::abs(state->speed);
    // A 3 s clip at state speed 1.5 lasts 2 s. The animator's own speed is not included, and a
    // state speed of 0 gives 0.
    return rate > 0 ? clip->Length() / rate : 0;
}

float Animator::GetClipLength(const std::string& clipOrState) const {
    if (!controller) return 0;
    if (overrides) {
        // A replaced clip is found first by its original name; otherwise a state matches by clip
        // name or state name, and its length still respects overrides.
        if (const auto replaced = overrides->Find(clipOrState)) return replaced->Length();
    }
    for (std::size_t i = 0; i < controller->states.size(); ++i) {
        const auto& state = controller->states[i];
        if (state.clip && (state.clip->name == clipOrState || state.name == clipOrState)) {
            return ClipOf(static_cast<int>(i))->Length();
        }
    }
    return 0;
}

ClipPtr Animator::StateClip(const std::string& state) const {
    return controller ? ClipOf(controller->FindState(state)) : nullptr;
}

void Animator::BindFloat(const std::string& name, std::function<void(float)> setter) {
    // A bound setter takes precedence over the built-in alpha and fill handling when the pose is
    // written.
    floatSetters[name] = std::move(setter);
}

// Enters a state, cutting to it or, when something already plays and the fade is above 0, fading
// to it. Enter behaviours run after the playback is in place, so they may themselves play another
// state.
void Animator::Begin(int state, float normalizedTime, float fade) {
    ++generation;
    Playback playback;
    playback.state = state;
    const ClipPtr clip = ClipOf(state);
    const float length = clip ? clip->Length() : 0;
    playback.time = std::clamp(normalizedTime, 0.0f, 1.0f) * length;
    // Marks that events at time 0 are still due; a start further into the clip skips them.
    playback.fresh = playback.time <= 0;
    if (fade > 0 && current.state >= 0) {
        if (next.state >= 0) current = next;  // a fade cut short goes on from where it got to
        next = playback;
        fadeElapsed = 0;
        fadeSeconds = fade;
    } else {
        current = playback;
        next = {};
    }
    const std::uint64_t begun = generation;
    if (const AnimatorState* entered = StateAt(state)) {
        // A copy: a behaviour may change the plan's parameters and so the next state.
        const auto behaviours = entered->behaviours;
        for (const auto& behaviour : behaviours) {
            if (behaviour) behaviour->OnStateEnter(*this);
            // The behaviour has begun something else or stopped, so the remaining behaviours and
            // the pose of this state no longer apply.
            if (generation != begun) return;
        }
    }
    // Shows the new pose at once instead of leaving the old one until the next update.
    Sample();
}

void Animator::Update() {
    const Loop* loop = Loop::TryCurrent();
    if (!loop) return;
    const double ms = unscaledTime ? loop->Time().RealDeltaMs() : loop->Time().DeltaMs();
    Advance(static_cast<float>(ms / 1000.0));
}

void Animator::Advance(float seconds) {
    if (current.state < 0 || !controller) return;
    // A negative product becomes 0, so playback does not run backwards.
    const float step = std::max(0.0f, seconds * speed);
    CheckTransitions();
    // Taken after the transitions, because one that fires raises the generation itself; its new
    // state is still stepped in this same advance.
    const std::uint64_t before = generation;
    Step(current, step);
    if (generation != before) return;  // a handler moved on; its Play showed the pose
    if (next.state >= 0) {
        Step(next, step);
        if (generation != before) return;
        // Fades run on scaled time too: a 0.5 s fade at speed 2 is over in 0.25 s.
        fadeElapsed += step;
        if (fadeElapsed >= fadeSeconds) {
            // Promoted before the write, so the last frame of the fade already shows the new state
            // alone.
            current = next;
            next = {};
        }
    }
    if (current.state >= 0) Write();
}

void Animator::Sample() {
    if (current.state >= 0) Write();
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const float value = ParameterValue(condition.parameter);
    switch (condition.mode) {
        case ConditionMode::If:
            return value != 0;
        case ConditionMode::IfNot:
            return value == 0;
        case ConditionMode::Greater:
            return value > condition.threshold;
        case ConditionMode::Less:
            return value < condition.threshold;
        case ConditionMode::Equals:
            return value == condition.threshold;
        case ConditionMode::NotEqual:
            return value != condition.threshold;
    }
    return false;
}

bool Animator::CheckTransitions() {
    // During a fade the state being entered is the one that moves on.
    const Playback& from = next.state >= 0 ? next : current;
    const AnimatorState* state = StateAt(from.state);
    if (!state) return false;
    const ClipPtr clip = ClipOf(from.state);
    const float length = clip ? clip->Length() : 0;
    // Exit times compare with passes played, not just the place within the pass: 1.5 s into the
    // first pass of a 2 s clip is 0.75. A state without length counts as one pass played, so an
    // exit time of 1 is met immediately.
    const float passes = static_cast<float>(from.passes) + (length > 0 ? from.time / length : 1.0f);
    // Transitions from any state come first: a death cuts through whatever plays.
    for (const bool any : {true, false}) {
        for (const auto& transition : controller->transitions) {
            if (transition.from.empty() != any) continue;
            if (!any && transition.from != state->name) continue;
            // Without this, a condition that stays true would restart the target state on each
            // check.
            if (any && !transition.toSelf && transition.to == state->name) continue;
            // A transition with neither conditions nor an exit time waits for the end of the first
            // pass. With conditions, a negative exit time means no waiting.
            const float exit = transition.conditions.empty() && transition.exitTime < 0
                                   ? 1.0f
                                   : transition.exitTime;
            // A finished state's time stands still, so an exit time of 1 or more counts as
            // reached; one of 3 would otherwise never come.
            if (exit >= 0 && passes < exit && !(from.finished && exit >= 1)) continue;
            if (!std::ranges::all_of(transition.conditions,
                                     [this](const auto& c) { return Holds(c); })) {
                continue;
            }
            const int target = controller->FindState(transition.to);
            if (target < 0) {
                Warn("no state " + transition.to);
                continue;
            }
            // Only triggers named by the transition taken are used up; others stay set. They are
            // cleared before the state begins, so a trigger set by an enter behaviour survives.
            for (const auto& c : transition.conditions) {
                const auto* p = controller->FindParameter(c.parameter);
                if (p && p->type == AnimatorParameterType::Trigger) values[c.parameter] = 0;
            }
            if (next.state >= 0) {
                current = next;
                next = {};
            }
            Begin(target, 0, transition.fadeSeconds);
            return true;
        }
    }
    return false;
}

// Moves one playback forward and fires what it passes. The playback is a reference to current or
// next, which a handler can replace, so after each callback the generation is checked before
// anything more is written to it.
void Animator::Step(Playback& playback, float seconds) {
    const AnimatorState* state = StateAt(playback.state);
    const ClipPtr clip = ClipOf(playback.state);
    if (!state || !clip || playback.finished) return;
    const float length = clip->Length();
    const bool loops = state->Loops();
    // A copy, because a handler may swap the controller that owns the state while the name is in
    // use.
    const std::string stateName = state->name;
    const std::uint64_t started = generation;
    // Handlers may play another state or stop: then this step is over.
    const auto changed = [&] { return generation != started; };
    // Events in (after, upTo], or [after, upTo] at the start of a pass.
    const auto fire = [&](float after, float upTo, bool fromStart) {
        if (!onEvent) return;
        for (const auto& event : clip->events) {
            // The start is excluded in mid-pass since the previous step already fired an event at
            // exactly that time; at the start of a pass nothing has, so it is included.
            const bool reached = fromStart ? event.time >= after : event.time > after;
            if (!reached || event.time > upTo) continue;
            onEvent(event);
            if (changed()) return;
        }
    };
    const auto passDone = [&] {
        ++playback.passes;
        if (onPassComplete) onPassComplete(stateName);
    };
    float from = playback.time;
    // A negative state speed holds the clip still.
    float to = from + seconds * std::max(state->speed, 0.0f);
    bool fromStart = playback.fresh;
    playback.fresh = false;
    // A clip without length fires its events at time 0 and completes a pass on each step; a state
    // that does not loop then finishes.
    if (length <= 0) {
        fire(0, 0, true);
        if (changed()) return;
        playback.finished = !loops;
        passDone();
        return;
    }
    // A long frame can cross several passes; each fires its events and its end in order.
    for (int guard = 0; to >= length && guard < 1000; ++guard) {
        fire(from, length, fromStart);
        if (changed()) return;
        if (!loops) {
            // Resting at the end keeps the last pose in later writes. Time and flag are set before
            // the handler runs, so that a state it plays is not overwritten.
            playback.time = length;
            playback.finished = true;
            passDone();
            return;
        }
        passDone();
        if (changed()) return;
        to -= length;
        from = 0;
        fromStart = true;
    }
    fire(from, to, fromStart);
    if (changed()) return;
    // Matters when the guard stopped the loop with time left over.
    playback.time = std::min(to, length);
}

Node* Animator::Resolve(const std::string& path) {
    Node* const self = GetNode();
    if (!self) return nullptr;
    if (path.empty()) return self;
    const auto cached = targets.find(path);
    if (cached != targets.end()) {
        // The cache holds weak references, so a node that is gone or destroyed is looked up again.
        if (const auto node = cached->second.lock(); node && !node->IsDestroyed()) {
            return node.get();
        }
    }
    std::shared_ptr<Node> node = self->Find(path);
    // A bare name may match at any depth below; a path with a slash must match as written.
    if (!node && path.find('/') == std::string::npos) node = self->FindDeep(path);
    if (!node) {
        Warn("no node " + path);
        // The empty entry does not block later lookups: the next write searches again, so a node
        // added afterwards is found.
        targets[path] = {};
        return nullptr;
    }
    targets[path] = node;
    return node.get();
}

void Animator::Write() {
    std::vector<Sampled> pose;
    const ClipPtr clip = ClipOf(current.state);
    if (clip) SampleClip(*clip, current.time, pose);
    if (next.state >= 0) {
        if (const ClipPtr incoming = ClipOf(next.state)) {
            // A fade that is 0.1 s into 0.4 s gives a weight of 0.25.
            const float weight = fadeSeconds > 0 ? std::min(1.0f, fadeElapsed / fadeSeconds) : 1;
            std::vector<Sampled> other;
            SampleClip(*incoming, next.time, other);
            for (const auto& sample : other) {
                const auto same = std::ranges::find_if(
                    pose, [&](const Sampled& s) { return SameTarget(*s.curve, *sample.curve); });
                // A target that only the incoming clip moves takes its value in full from the
                // first frame of the fade; one that only the outgoing clip moves keeps that clip's
                // value until the fade ends.
                if (same == pose.end()) {
                    pose.push_back(sample);
                } else {
                    same->value = Blend(sample.curve->property, same->value, sample.value, weight);
                }
            }
        }
    }
    for (const auto& [curve, value] : pose) {
        if (curve->property == ClipProperty::Float) {
            // Bound setters come before the node lookup, so their curves need no node at the path.
            if (const auto setter = floatSetters.find(curve->name); setter != floatSetters.end()) {
                setter->second(value.x);
                continue;
            }
        }
        Node* const node = Resolve(curve->path);
        if (!node) continue;
        switch (curve->property) {
            case ClipProperty::Position:
                // A UI node is placed by its rectangle: position means its anchored position.
                if (const auto rect = node->Get<RectTransform>()) {
                    rect->SetAnchoredPosition(glm::vec2(value));
                } else {
                    node->SetLocalPosition(glm::vec3(value));
                }
                break;
            case ClipProperty::Rotation:
                node->SetLocalRotation(AsQuat(value));
                break;
            case ClipProperty::Euler:
                node->SetLocalEulerDegrees(glm::vec3(value));
                break;
            case ClipProperty::Scale:
                node->SetLocalScale(glm::vec3(value));
                break;
            case ClipProperty::Active:
                node->SetActive(value.x >= 0.5f);
                break;
            case ClipProperty::Colour:
                // A graphic takes precedence over a mesh; with neither on the node, the curve has
                // no effect.
                if (const auto graphic = node->Get<Graphic>()) {
                    graphic->colour = value;
                } else if (const auto renderer = node->Get<MeshRenderer>()) {
                    renderer->tint = value;
                }
                break;
            case ClipProperty::Float:
                // Without a bound setter only these two names are understood; alpha prefers a
                // canvas group to the node's own graphic.
                if (curve->name == "alpha") {
                    if (const auto group = node->Get<CanvasGroup>()) {
                        group->alpha = value.x;
                    } else if (const auto graphic = node->Get<Graphic>()) {
                        graphic->colour.a = value.x;
                    }
                } else if (curve->name == "fill") {
                    if (const auto image = node->Get<UiImage>()) image->SetFillAmount(value.x);
                } else {
                    Warn("no setter for " + curve->name);
                }
                break;
        }
    }
}

void Animator::OnCloned(const CloneMap& /*map*/) {
    // Paths must resolve afresh under the clone's own node.
    targets.clear();
}

}  // namespace Velkar::Engine
