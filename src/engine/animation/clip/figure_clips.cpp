/*
 * Bakes procedural figure poses into keyframed clips and wires those clips into an animator's
 * states and transitions. AnimateFigure is the entry point: it reads the model and role from the
 * node's rig, has MakeFigureController build the plan, and hands that to a new animator. The
 * controller calls SampleFigureMotion once per state, so posing is paid for while the controller
 * is built. State, clip and parameter names come from FigureAnimation, which keeps the
 * declarations and the transitions in step.
 */
#include "engine/animation/clip/figure_clips.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/clip/animator.h"
#include "engine/render3d/figure/figure.h"
#include "engine/render3d/figure/figure_rig.h"
#include "engine/scene/node.h"

namespace Velkar::Engine {
namespace {

// Keys per second, rounded to whole intervals per clip: idle gets 180, the 0.625-second run 19
// (from 18.75), and an action 30.
constexpr float kSampleRate = 30;
// Idle sways at several slow rates; six seconds brings them nearly round together.
constexpr float kIdleSeconds = 6.0f;
// The run's stride repeats 1.6 times a second.
constexpr float kRunSeconds = 1.0f / 1.6f;
constexpr float kActionSeconds = 1.0f;

// Component order matters here: glm's quaternion constructor takes w first, while the key stores
// it last, so the identity quat(1, 0, 0, 0) becomes (0, 0, 0, 1).
glm::vec4 AsVec(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

ClipPtr SampleFigureMotion(const FigureModel& model, FigureRole role, FigureMotion motion,
                           std::string name) {
    const bool loops = motion == FigureMotion::Idle || motion == FigureMotion::Run;
    const float seconds = motion == FigureMotion::Idle  ? kIdleSeconds
                          : motion == FigureMotion::Run ? kRunSeconds
                                                        : kActionSeconds;
    auto clip = std::make_shared<Clip>(std::move(name), seconds, loops);
    // One rotation curve per bone, in bone order and before any other curve: the key loop below
    // relies on curves[i] belonging to bones[i].
    for (const auto& bone : model.bones) clip->Curve(bone.name, ClipProperty::Rotation);
    // The bone count stands for "no root found", since no index can reach it.
    std::size_t root = model.bones.size();
    for (std::size_t i = 0; i < model.bones.size(); ++i) {
        if (model.bones[i].parent < 0) {
            root = i;
            clip->Curve(model.bones[i].name, ClipProperty::Position);
            break;
        }
    }
    // All curves are in: pointers into the list stay put from here on.
    ClipCurve* const rootPosition = root < model.bones.size() ? &clip->curves.back() : nullptr;

    const int frames = std::max(2, static_cast<int>(std::lround(seconds * kSampleRate)));
    // The bound is inclusive: n intervals need n + 1 keys, so the last key lands exactly on the
    // clip's end.
    for (int frame = 0; frame <= frames; ++frame) {
        const float time = seconds * static_cast<float>(frame) / static_cast<float>(frames);
        // A loop's last key repeats its first, so the seam does not jump.
        const float at = loops && frame == frames ? 0.0f : time;
        const FigurePose pose = PoseFigure(model, role, motion, at);
        for (std::size_t i = 0; i < model.bones.size(); ++i) {
            const FigureBone& bone = model.bones[i];
            // A bone the pose has no rotation for gets the identity, which leaves it at its rest
            // rotation.
            const glm::quat turn =
                i < pose.rotations.size() ? pose.rotations[i] : glm::quat(1, 0, 0, 0);
            // Keys hold the full rotation, rest included, with the pose's turn applied in the
            // bone's own rested frame.
            clip->curves[i].Key(time, AsVec(bone.rotation * turn));
            if (bone.parent < 0 && rootPosition) {
                rootPosition->Key(time, glm::vec4(bone.position + pose.rootOffset, 0));
            }
        }
    }
    if (motion == FigureMotion::Attack || motion == FigureMotion::Cast) {
        clip->Event(FigureAnimation::kStrikeTime, FigureAnimation::kStrikeEvent);
    }
    return clip;
}

std::shared_ptr<AnimatorController> MakeFigureController(const FigureModel& model,
                                                         FigureRole role) {
    namespace A = FigureAnimation;
    auto controller = std::make_shared<AnimatorController>("figure");
    controller->Bool(A::kIsRun)
        .Trigger(A::kTriggerDie)
        .Trigger(A::kTriggerAttack)
        .Trigger(A::kTriggerSkill)
        .Trigger(A::kTriggerStopAttack)
        .Trigger(A::kTriggerStopSkill)
        .Trigger(A::kTriggerHit);
    controller->State(A::kIdle, SampleFigureMotion(model, role, FigureMotion::Idle, A::kIdle));
    controller->State(A::kRun, SampleFigureMotion(model, role, FigureMotion::Run, A::kRun));
    controller->State(A::kAttack,
                      SampleFigureMotion(model, role, FigureMotion::Attack, A::kAttack));
    controller->State(A::kSkill, SampleFigureMotion(model, role, FigureMotion::Cast, A::kSkill));
    controller->State(A::kHit, SampleFigureMotion(model, role, FigureMotion::Hit, A::kHit));
    controller->State(A::kDead, SampleFigureMotion(model, role, FigureMotion::Die, A::kDead));

    controller->FromAny(A::kDead, 0.1f).When(A::kTriggerDie);
    controller->Transition(A::kIdle, A::kRun, 0.15f).When(A::kIsRun);
    controller->Transition(A::kRun, A::kIdle, 0.15f).When(A::kIsRun, ConditionMode::IfNot);
    // Attack, skill and hit start only from idle or run, so none of them has a transition that
    // cuts into another.
    for (const char* from : {A::kIdle, A::kRun}) {
        controller->Transition(from, A::kAttack, 0.05f).When(A::kTriggerAttack);
        controller->Transition(from, A::kSkill, 0.05f).When(A::kTriggerSkill);
        controller->Transition(from, A::kHit, 0.05f).When(A::kTriggerHit);
    }
    controller->Transition(A::kAttack, A::kIdle, 0.1f).When(A::kTriggerStopAttack);
    // The way back when no stop trigger arrives: the state leaves once its clip has played
    // through.
    controller->Transition(A::kAttack, A::kIdle, 0.15f).ExitAt(1);
    controller->Transition(A::kSkill, A::kIdle, 0.1f).When(A::kTriggerStopSkill);
    controller->Transition(A::kSkill, A::kIdle, 0.15f).ExitAt(1);
    controller->Transition(A::kHit, A::kIdle, 0.1f).ExitAt(1);
    return controller;
}

std::shared_ptr<Animator> AnimateFigure(Node& figure) {
    // An existing animator is returned untouched, so a second call neither samples the clips again
    // nor replaces a controller set since.
    if (auto existing = figure.Get<Animator>()) return existing;
    const auto rig = figure.Get<FigureRig>();
    // Checked before the animator is added, so a failed call leaves the node as it was.
    if (!rig) throw std::invalid_argument("node " + figure.Name() + " is not a figure");
    auto animator = figure.Add<Animator>();
    animator->SetController(MakeFigureController(rig->Model(), rig->Recipe().role));
    return animator;
}

}  // namespace Velkar::Engine
