/*
 * Times a press through Update and calls OnHoldClicked when the total passes _holdDuration; a
 * release after that calls OnReleaseButton instead.
 */
#include "widgets/controls/hold_clickable_button.h"

#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar {

std::uint32_t HoldClickableButton::PointerEvents() const {
    return Engine::PointerDownEvent | Engine::PointerUpEvent;
}

void HoldClickableButton::OnPointerDown(const Engine::PointerEvent&) {
    _isHoldingButton = true;
    _elapsedTime = 0;
}

void HoldClickableButton::Step(float seconds) {
    if (!_isHoldingButton) return;
    _elapsedTime += seconds;
    // The total must exceed the duration: at 1.0 seconds exactly, a 1.0 second hold does not fire
    // yet.
    if (_elapsedTime <= _holdDuration) return;
    // Cleared before the callback, so one press fires once and its later release takes the
    // OnReleaseButton path.
    _isHoldingButton = false;
    if (OnHoldClicked) OnHoldClicked();
}

void HoldClickableButton::OnPointerUp(const Engine::PointerEvent&) {
    if (_isHoldingButton) {
        // The frame of the release still counts towards the hold; a short press tells nothing.
        Step(static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0));
        _isHoldingButton = false;
        return;
    }
    if (OnReleaseButton) OnReleaseButton();
}

void HoldClickableButton::Update() {
    if (_isHoldingButton)
        Step(static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0));
}

}  // namespace Velkar
