/*
 * Builds short scale and rotation clips in code, gathers them as named states of one controller,
 * and plays a state on a node by name. Play goes through Of, which finds the node's animator or
 * adds one and gives it the controller. That controller is made on the first request and then
 * shared, so nodes differ only in the state they play.
 */
#include "modes/common/chest_animation.h"

#include <glm/vec4.hpp>

#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/animator_controller.h"
#include "engine/animation/clip/clip.h"
#include "engine/scene/node.h"

namespace Velkar::ChestAnimation {

namespace {

// Both curves hold their rest values from first to last key, so the state sets scale and rotation
// outright instead of leaving a stretch or tilt from another state.
Engine::ClipPtr Still(std::string_view name) {
    auto clip = std::make_shared<Engine::Clip>(std::string(name), 1.0f, true);
    clip->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Linear)
        .Key(0, glm::vec4(1, 1, 1, 0))
        .Key(1.0f, glm::vec4(1, 1, 1, 0));
    clip->Curve("", Engine::ClipProperty::Euler, Engine::Interpolation::Linear)
        .Key(0, glm::vec4(0))
        .Key(1.0f, glm::vec4(0));
    return clip;
}

Engine::ClipPtr Breathe(std::string_view name) {
    auto clip = std::make_shared<Engine::Clip>(std::string(name), 2.0f, true);
    clip->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
        .Key(0, glm::vec4(1, 1, 1, 0))
        .Key(1.0f, glm::vec4(1.04f, 1.04f, 1, 0))
        .Key(2.0f, glm::vec4(1, 1, 1, 0));
    return clip;
}

// A squash and stretch: width 1.16 with height 0.9 at 0.15, then 0.94 by 1.12 at 0.35, a small
// rebound at 0.55 and rest at 0.9. The first and last keys match, so a repeat shows no jump.
Engine::ClipPtr Hop(std::string_view name) {
    auto clip = std::make_shared<Engine::Clip>(std::string(name), 0.9f, true);
    clip->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
        .Key(0, glm::vec4(1, 1, 1, 0))
        .Key(0.15f, glm::vec4(1.16f, 0.9f, 1, 0))
        .Key(0.35f, glm::vec4(0.94f, 1.12f, 1, 0))
        .Key(0.55f, glm::vec4(1.04f, 0.98f, 1, 0))
        .Key(0.9f, glm::vec4(1, 1, 1, 0));
    return clip;
}

// Swings about z by 9 to each side, then by 6. The pose is level again at 0.5 and stays so until
// 1.2, which leaves a pause before the next shake.
Engine::ClipPtr Shake(std::string_view name) {
    auto clip = std::make_shared<Engine::Clip>(std::string(name), 1.2f, true);
    clip->Curve("", Engine::ClipProperty::Euler, Engine::Interpolation::Linear)
        .Key(0, glm::vec4(0))
        .Key(0.1f, glm::vec4(0, 0, 9, 0))
        .Key(0.2f, glm::vec4(0, 0, -9, 0))
        .Key(0.3f, glm::vec4(0, 0, 6, 0))
        .Key(0.4f, glm::vec4(0, 0, -6, 0))
        .Key(0.5f, glm::vec4(0))
        .Key(1.2f, glm::vec4(0));
    return clip;
}

// The static local is built once, on the first call, and each later call returns the same pointer.
// A change made to the controller through one node would therefore reach the others.
Engine::AnimatorControllerPtr Plan() {
    static const Engine::AnimatorControllerPtr plan = [] {
        auto chest = std::make_shared<Engine::AnimatorController>("event_chest");
        chest->State(std::string(kClosed), Breathe(kClosed));
        chest->State(std::string(kReady), Hop(kReady));
        chest->State(std::string(kOpened), Still(kOpened));
        chest->State(std::string(kShake), Shake(kShake));
        chest->State(std::string(kDefault), Still(kDefault));
        return chest;
    }();
    return plan;
}

}  // namespace

std::shared_ptr<Engine::Animator> Of(Engine::Node& node) {
    auto animator = node.Get<Engine::Animator>();
    // The controller is set only on an animator added here; one already on the node keeps what it
    // has.
    if (!animator) {
        animator = node.Add<Engine::Animator>();
        animator->SetController(Plan());
    }
    return animator;
}

void Play(Engine::Node& node, std::string_view state) {
    Of(node)->Play(std::string(state));
}

}  // namespace Velkar::ChestAnimation
