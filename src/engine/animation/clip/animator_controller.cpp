/*
 * Builds the plan that animators play and looks up its parts by name. The builder calls append to
 * plain vectors and return a reference, either to the controller for chaining or to the new state
 * or transition for further setup. They check nothing: repeated names are kept, and a transition
 * may name a state that is added later. Clip overrides are a separate map from clip name to
 * replacement.
 */
#include "engine/animation/clip/animator_controller.h"

namespace Velkar::Engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter, ConditionMode mode,
                                             float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitAt(float passes) {
    exitTime = passes;
    return *this;
}

AnimatorTransition& AnimatorTransition::Fade(float seconds) {
    fadeSeconds = seconds;
    return *this;
}

AnimatorController& AnimatorController::Bool(std::string parameter, bool defaultValue) {
    parameters.push_back(
        {std::move(parameter), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f});
    return *this;
}

AnimatorController& AnimatorController::Trigger(std::string parameter) {
    parameters.push_back({std::move(parameter), AnimatorParameterType::Trigger, 0});
    return *this;
}

AnimatorController& AnimatorController::Float(std::string parameter, float defaultValue) {
    parameters.push_back({std::move(parameter), AnimatorParameterType::Float, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::Int(std::string parameter, int defaultValue) {
    // Defaults of every parameter type are kept as a float, which holds whole numbers exactly up
    // to 16,777,216.
    parameters.push_back(
        {std::move(parameter), AnimatorParameterType::Int, static_cast<float>(defaultValue)});
    return *this;
}

AnimatorState& AnimatorController::State(std::string state, ClipPtr clip, float speed) {
    AnimatorState entry;
    entry.name = std::move(state);
    entry.clip = std::move(clip);
    entry.speed = speed;
    states.push_back(std::move(entry));
    // The reference points into the vector, so finish with it before adding another state, which
    // may move them all.
    return states.back();
}

AnimatorTransition& AnimatorController::Transition(std::string from, std::string to,
                                                   float fadeSeconds) {
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.fadeSeconds = fadeSeconds;
    transitions.push_back(std::move(transition));
    return transitions.back();
}

AnimatorTransition& AnimatorController::FromAny(std::string to, float fadeSeconds) {
    return Transition({}, std::move(to), fadeSeconds);
}

int AnimatorController::FindState(const std::string& state) const {
    // The first match wins, so a later state with the same name is not found.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameter) const {
    for (const auto& p : parameters) {
        // Points into `parameters`; adding another one may leave it dangling.
        if (p.name == parameter) return &p;
    }
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromClips(std::vector<ClipPtr> clips) {
    auto controller = std::make_shared<AnimatorController>();
    for (auto& clip : clips) {
        // Null entries take no index: {A, null, B} gives states 0 and 1.
        if (!clip) continue;
        // Copied first, because the next line moves the pointer it is read through.
        const std::string clipName = clip->name;
        controller->State(clipName, std::move(clip));
    }
    return controller;
}

ClipOverrides& ClipOverrides::Set(const std::string& originalClip, ClipPtr replacement) {
    replacements[originalClip] = std::move(replacement);
    return *this;
}

ClipPtr ClipOverrides::Find(const std::string& originalClip) const {
    const auto found = replacements.find(originalClip);
    // A stored null replacement gives the same answer as no entry.
    return found == replacements.end() ? nullptr : found->second;
}

}  // namespace Velkar::Engine
