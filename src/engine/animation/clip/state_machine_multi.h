// A state that plays one of several variants of an animation, chosen at random on entry.
#pragma once

#include <string>

#include "engine/animation/clip/animator_controller.h"

namespace Velkar::Engine {

// On entering its state, sets the animator's integer `parameterName` to a whole number from 0
// to `totalAnim` - 1, each equally likely; the state's transitions then pick that variant.
class StateMachineMulti : public StateMachineBehaviour {
public:
    StateMachineMulti(std::string parameterName, int totalAnim)
        : parameterName(std::move(parameterName)), totalAnim(totalAnim) {}

    std::string parameterName;
    int totalAnim = 0;

    void OnStateEnter(Animator& animator) const override;
    // The variant for a draw of the shared generator: 0 to totalAnim - 1 (0 without variants).
    static int PickVariant(int totalAnim);
};

}  // namespace Velkar::Engine
