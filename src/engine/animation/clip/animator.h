// Plays the states of an animator controller on a node tree: parameters, transitions with
// cross-fades, clip overrides and events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/clip/animator_controller.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Node;

// One animator drives the nodes below its own: a hero's bones, a 2D icon's parts, a fade
// shield's number. It advances in game time (or real time when unscaled) each frame, follows the
// controller's transitions as the parameters change, cross-fades between states, and hands the
// clips' events to `onEvent`. Override sets swap clips by name (a skin's own moves).
class Animator : public Component {
public:
    VELKAR_CLONE(Animator)
    Animator() = default;
    // A copy plays the same plan from its start and has no handlers of its own yet.
    Animator(const Animator& other);

    // Speed factor on top of every state's (0 holds the pose).
    float speed = 1;
    // Plays on real time, whatever the game's time scale.
    bool unscaledTime = false;

    // Starts over in the controller's first state with default parameters.
    void SetController(AnimatorControllerPtr value);
    const AnimatorControllerPtr& Controller() const { return controller; }
    void SetOverrides(ClipOverridesPtr value);
    const ClipOverridesPtr& Overrides() const { return overrides; }

    // Parameters; unknown names are logged once and ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // Stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void ResetAllTriggers();

    // Jumps to a state (at a fraction of its clip) and shows its pose at once; false when the
    // controller has no such state.
    bool Play(const std::string& state, float normalizedTime = 0);
    // Fades from the current pose into a state over `seconds`.
    bool CrossFade(const std::string& state, float seconds);
    // Stops playing and leaves the nodes as they are; Play starts again.
    void Stop();
    bool IsPlaying() const { return current.state >= 0; }
    void SetStateSpeed(const std::string& state, float speed);

    bool HasState(const std::string& state) const;
    const std::string& CurrentState() const;
    bool IsInState(const std::string& state) const { return CurrentState() == state; }
    // Passes of the current state's clip so far (1.5 = halfway through the second pass).
    float CurrentNormalizedTime() const;
    bool IsInTransition() const { return next.state >= 0; }
    // Seconds one pass of the current state takes, at its speed.
    float GetCurrentStateLength() const;
    // Seconds of the clip with that name (or of the state with that name), overrides applied;
    // 0 when there is none.
    float GetClipLength(const std::string& clipOrState) const;
    // The clip a state plays, overrides applied.
    ClipPtr StateClip(const std::string& state) const;

    // Named events of the clips, as playback passes them.
    std::function<void(const ClipEvent&)> onEvent;
    // The end of each pass of a state's clip (every loop, or the end of a one-shot).
    std::function<void(const std::string& state)> onPassComplete;
    // Float curves that name no built-in number go to the setter bound under their name.
    void BindFloat(const std::string& name, std::function<void(float)> setter);

    // Advances by `seconds` and writes the pose (the per-frame step; tests and previews call it).
    void Advance(float seconds);
    // Writes the pose of the current moment again.
    void Sample();

protected:
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Playback {
        int state = -1;
        float time = 0;  // seconds into the current pass
        int passes = 0;  // passes completed
        bool finished = false;
        bool fresh = true;  // events at the very start still to fire
    };

    const AnimatorState* StateAt(int index) const;
    ClipPtr ClipOf(int index) const;
    float ParameterValue(const std::string& name) const;
    bool CheckTransitions();
    bool Holds(const AnimatorCondition& condition) const;
    void Begin(int state, float normalizedTime, float fadeSeconds);
    void Step(Playback& playback, float seconds);
    void Write();
    Node* Resolve(const std::string& path);
    void Warn(const std::string& what) const;

    AnimatorControllerPtr controller;
    ClipOverridesPtr overrides;
    std::unordered_map<std::string, float> values;
    Playback current;
    Playback next;
    float fadeElapsed = 0;
    float fadeSeconds = 0;
    // Bumped whenever playback jumps (play, stop, new controller), so a step in progress can tell.
    std::uint64_t generation = 0;

    std::unordered_map<std::string, std::function<void(float)>> floatSetters;
    std::unordered_map<std::string, std::weak_ptr<Node>> targets;
    mutable std::vector<std::string> warned;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Animator;
using Engine::AnimatorController;
}  // namespace Velkar
