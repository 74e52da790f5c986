// A press-and-hold trigger: fires once when held past its duration, and tells of the release
// that follows a fired hold.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/input/pointer_target.h"

namespace Velkar {

class HoldClickableButton : public Engine::Component, public Engine::PointerTarget {
public:
    VELKAR_CLONE(HoldClickableButton)

    // Seconds held before the hold fires.
    float _holdDuration = 1.0f;
    std::function<void()> OnHoldClicked;
    std::function<void()> OnReleaseButton;

    bool IsHolding() const { return _isHoldingButton; }
    // One frame of a hold that lasted `seconds` more; fires when the total passes the duration.
    void Step(float seconds);

    std::uint32_t PointerEvents() const override;
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;

protected:
    void Update() override;
    void OnDisable() override { _isHoldingButton = false; }

private:
    bool _isHoldingButton = false;
    float _elapsedTime = 0;
};

}  // namespace Velkar
