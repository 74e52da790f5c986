// The figure kit's procedural motions as keyframed clips, and the plan a hero's animator follows.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/clip/animator_controller.h"

namespace Velkar::Engine {

class Animator;
class Node;
struct FigureModel;
enum class FigureRole;
enum class FigureMotion;

// State, clip and parameter names of a figure's animator.
namespace FigureAnimation {
inline constexpr const char* kIdle = "idle";
inline constexpr const char* kRun = "run";
inline constexpr const char* kAttack = "attack";
inline constexpr const char* kSkill = "skill";
inline constexpr const char* kHit = "hit";
inline constexpr const char* kDead = "dead";

inline constexpr const char* kIsRun = "IsRun";
inline constexpr const char* kTriggerDie = "TriggerDie";
inline constexpr const char* kTriggerAttack = "TriggerAttack";
inline constexpr const char* kTriggerSkill = "TriggerSkill";
inline constexpr const char* kTriggerStopAttack = "TriggerStopAttack";
inline constexpr const char* kTriggerStopSkill = "TriggerStopSkill";
inline constexpr const char* kTriggerHit = "TriggerHit";

// Named moment of attacks and casts when the blow lands or the spell leaves the hand.
inline constexpr const char* kStrikeEvent = "strike";
inline constexpr float kStrikeTime = 0.45f;
}  // namespace FigureAnimation

// Keys of every bone (rotations, and the root's position) sampled from a procedural motion.
// Idle and run loop; the others play once in one second.
ClipPtr SampleFigureMotion(const FigureModel& model, FigureRole role, FigureMotion motion,
                           std::string name);

// idle and run loop; attack, skill and hit return to idle at their end or on their stop
// trigger; death comes from any state and stays. IsRun switches between idle and run.
std::shared_ptr<AnimatorController> MakeFigureController(const FigureModel& model, FigureRole role);

// Puts an animator with the figure's plan on a figure's top node (made by FigureRig::Spawn), or
// returns the one it has. Copies of the figure share the clips.
std::shared_ptr<Animator> AnimateFigure(Node& figure);

}  // namespace Velkar::Engine
