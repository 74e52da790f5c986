// A button that tells a click from a hold, and can repeat its hold while the finger stays down.
#pragma once

#include <functional>

#include "engine/ui/controls/button.h"

namespace Velkar {

// Hero cards, item cells and every hold-to-repeat control use it. A hold that fired during a
// press swallows the click of that press.
class ButtonLongPress : public Engine::Button {
public:
    VELKAR_CLONE(ButtonLongPress)
    ButtonLongPress() = default;

    bool enableHold = true;
    // Seconds held before the hold fires; never below 0.
    float holdTimeRequired = 0.5f;
    // Repeat the hold while held, every holdTimeRequired - intervalBonusTime seconds.
    bool intervalHolding = false;
    float intervalBonusTime = 0.25f;

    std::function<void()> OnClick;
    std::function<void()> OnHold;

    // Keeps the timing settings inside their ranges.
    void Validate();
    void StopHoldRoutine();
    bool ActivatedHold() const { return activatedHold; }

    std::uint32_t PointerEvents() const override;
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    Engine::Task<> HoldRoutine(int press);
    bool Usable() const;

    float holdTime = 0;
    bool activatedHold = false;
    // Numbers the presses, so a routine of an earlier press ends by itself.
    int pressNumber = 0;
    bool holding = false;
};

}  // namespace Velkar
