// The base of every control the player presses: interactable or not, pressed or not.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/input/pointer_target.h"

namespace Velkar::Engine {

enum class ControlState { Normal, Pressed, Disabled };

// A control takes input while it is interactable and every canvas group above it is too.
// Subclasses show their state in OnStateChanged.
class Selectable : public Component, public PointerTarget {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable here and allowed by the groups above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    ControlState State() const;

    std::uint32_t PointerEvents() const override { return PointerDownEvent | PointerUpEvent; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other)
        : Component(other), PointerTarget(other), interactable(other.interactable) {}
    void OnEnable() override { RefreshState(); }
    void OnDisable() override { pressed = false; }
    // A group above may have turned input off or on: show it.
    void LateUpdate() override { RefreshState(); }
    // Shows the current state.
    virtual void OnStateChanged() {}
    void RefreshState();

private:
    bool interactable = true;
    bool pressed = false;
    ControlState shown = ControlState::Normal;
    bool shownOnce = false;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::ControlState;
using Engine::Selectable;
}  // namespace Velkar
