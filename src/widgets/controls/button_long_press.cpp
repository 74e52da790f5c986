/*
 * Adds a timed hold to a button, running one coroutine per press. Pointer down starts the routine,
 * which adds up frame time and fires OnHold at the threshold, once or repeatedly. Lifting,
 * clicking, disabling or sliding off stops it. A press number tells a routine whether it still
 * belongs to the current press.
 */
#include "widgets/controls/button_long_press.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"

namespace Velkar {

namespace {

// Whether the finger that is down has slid off `node`: the pointer's exit, which ends a hold
// as a lift does.
bool PointerLeft(const Engine::Node& node) {
    Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    if (!ui) return false;
    const auto point = ui->PressPoint();
    if (!point) return false;
    const Engine::RectTransform* over = ui->HitTest(*point);
    const Engine::Node* overNode = over ? over->GetNode() : nullptr;
    // A hit on a child, such as a label on the button, still counts as being on it.
    return !overNode || (overNode != &node && !node.IsAncestorOf(*overNode));
}

}  // namespace

void ButtonLongPress::Validate() {
    holdTimeRequired = std::max(holdTimeRequired, 0.0f);
    // Relies on the line above: std::clamp needs an upper bound that is not below 0.
    intervalBonusTime = std::clamp(intervalBonusTime, 0.0f, holdTimeRequired);
}

bool ButtonLongPress::Usable() const {
    return GetNode() && GetNode()->ActiveInHierarchy() && IsEnabled() && IsInteractable();
}

std::uint32_t ButtonLongPress::PointerEvents() const {
    return Engine::PointerDownEvent | Engine::PointerUpEvent | Engine::PointerClickEvent;
}

void ButtonLongPress::OnPointerDown(const Engine::PointerEvent& event) {
    Button::OnPointerDown(event);
    holdTime = 0;
    if (!Usable() || !enableHold) return;
    activatedHold = false;
    StopHoldRoutine();
    holding = true;
    StartRoutine(HoldRoutine(++pressNumber));
}

void ButtonLongPress::OnPointerUp(const Engine::PointerEvent& event) {
    Button::OnPointerUp(event);
    StopHoldRoutine();
}

void ButtonLongPress::OnPointerClick(const Engine::PointerEvent& event) {
    StopHoldRoutine();
    // StopHoldRoutine leaves this flag set, so the click ending a successful hold is swallowed
    // here and OnClick does not fire as well.
    if (activatedHold) {
        activatedHold = false;
        return;
    }
    if (!Usable()) return;
    // The themed click sound and onClick of the plain button, then ours.
    Button::OnPointerClick(event);
    if (OnClick) OnClick();
}

void ButtonLongPress::OnDisable() {
    StopHoldRoutine();
    Button::OnDisable();
}

void ButtonLongPress::StopHoldRoutine() {
    holding = false;
    // Makes a suspended routine stale, so it ends on waking even if a new press has set `holding`
    // again.
    ++pressNumber;
}

Engine::Task<> ButtonLongPress::HoldRoutine(int press) {
    while (holding && press == pressNumber) {
        if (!Usable()) break;
        if (PointerLeft(*GetNode())) {
            StopHoldRoutine();
            break;
        }
        holdTime += static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
        if (holdTime >= holdTimeRequired) {
            // Restarts partway: with 1 second required and a bonus of 0.8, repeats come about
            // every 0.2 seconds.
            if (intervalHolding) holdTime = intervalBonusTime;
            activatedHold = true;
            if (OnHold) OnHold();
            if (!intervalHolding) break;
        }
        co_await Engine::NextFrame();
    }
    // A stale routine must not clear the flag of a newer press.
    if (press == pressNumber) holding = false;
}

}  // namespace Velkar
