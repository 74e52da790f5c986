/*
 * Draws a random variant number on state entry and writes it to an animator parameter.
 */
#include "engine/animation/clip/state_machine_multi.h"

#include <random>

#include "engine/animation/clip/animator.h"
#include "engine/values/chance.h"

namespace Velkar::Engine {

int StateMachineMulti::PickVariant(int totalAnim) {
    // The distribution needs its lower bound not above its upper, which a count of 0 would break.
    if (totalAnim <= 1) return 0;
    std::uniform_int_distribution<int> variant(0, totalAnim - 1);
    return variant(SharedRandom());
}

void StateMachineMulti::OnStateEnter(Animator& animator) const {
    animator.SetInteger(parameterName, PickVariant(totalAnim));
}

}  // namespace Velkar::Engine
