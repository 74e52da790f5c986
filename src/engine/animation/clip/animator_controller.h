// The plan an animator follows: states with clips, parameters, and transitions between states.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/clip/clip.h"

namespace Velkar::Engine {

enum class AnimatorParameterType : std::uint8_t { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;
};

// If / IfNot test a bool or a trigger; the others compare a float or int with the threshold.
enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// A move from one state (or from any state, when `from` is empty) to another, taken when all
// its conditions hold and, with an exit time, once the source has played that far (in passes of
// its clip: 1 = the end of the first pass). Triggers it tests are used up when it is taken.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float fadeSeconds = 0.1f;
    // Below 0: at any time. A transition without conditions needs one; it then defaults to 1.
    float exitTime = -1;
    // For transitions from any state: whether it may restart the state it leads to.
    bool toSelf = false;

    AnimatorTransition& When(std::string parameter, ConditionMode mode = ConditionMode::If,
                             float threshold = 0);
    AnimatorTransition& ExitAt(float passes);
    AnimatorTransition& Fade(float seconds);
};

class Animator;

// Something a state does when an animator enters it, shared like the plan it belongs to.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator) const = 0;
};

struct AnimatorState {
    std::string name;
    std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;
    ClipPtr clip;
    float speed = 1;
    // Whether the state loops; by default as its clip says.
    int loop = -1;  // -1 = as the clip, 0 = once, 1 = loops

    bool Loops() const { return loop < 0 ? clip && clip->loop : loop == 1; }
};

// States, parameters and transitions, shared by every animator that plays them (heroes of one
// kind share one). The first state is where an animator starts.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    AnimatorController& Bool(std::string parameter, bool defaultValue = false);
    AnimatorController& Trigger(std::string parameter);
    AnimatorController& Float(std::string parameter, float defaultValue = 0);
    AnimatorController& Int(std::string parameter, int defaultValue = 0);
    AnimatorState& State(std::string state, ClipPtr clip, float speed = 1);
    AnimatorTransition& Transition(std::string from, std::string to, float fadeSeconds = 0.1f);
    AnimatorTransition& FromAny(std::string to, float fadeSeconds = 0.1f);

    // -1 when there is none.
    int FindState(const std::string& state) const;
    const AnimatorParameter* FindParameter(const std::string& parameter) const;

    // One state per clip, named after it: for things that only play clips by name (a fade
    // shield, a 2D icon's moves).
    static std::shared_ptr<AnimatorController> FromClips(std::vector<ClipPtr> clips);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Clips that replace others by name wherever a controller uses them: a weapon's or a skin's own
// moves over the shared plan.
class ClipOverrides {
public:
    explicit ClipOverrides(std::string name = {}) : name(std::move(name)) {}

    std::string name;

    ClipOverrides& Set(const std::string& originalClip, ClipPtr replacement);
    // The replacement of the clip of that name, or null.
    ClipPtr Find(const std::string& originalClip) const;

private:
    std::unordered_map<std::string, ClipPtr> replacements;
};

using ClipOverridesPtr = std::shared_ptr<const ClipOverrides>;

}  // namespace Velkar::Engine
