// A slider: a track, its fill and a handle the player drags between a minimum and a maximum.
#pragma once

#include <functional>

#include "engine/ui/controls/selectable.h"
#include "engine/ui/theme/theme.h"

namespace Velkar::Engine {

// Children "fill" and "handle" follow the value, left (minimum) to right (maximum). Pressing the
// track jumps to that point; dragging follows the pointer.
class Slider : public Selectable {
public:
    VELKAR_CLONE(Slider)
    Slider() = default;

    std::function<void(float)> onValueChanged;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float Value() const { return value; }
    // Clamped (and rounded for whole numbers); calls onValueChanged when the value changes,
    // whether the player or code set it.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 along the track.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    std::uint32_t PointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnStateChanged() override;
    void OnObjectDestroyed() override;

private:
    void Apply(float value, bool notify);
    void FollowPointer(const PointerEvent& event);
    void ShowValue();

    float value = 0;
};

// A bar that shows a fraction: hit points, experience, progress. Child "fill" spans the fraction
// of the bar; child "label" (optional) shows a text such as "120/300".
class Bar : public Component {
public:
    VELKAR_CLONE(Bar)
    Bar() = default;

    float Value() const { return value; }
    // Clamped to 0..1; NaN reads as 0.
    void SetValue(float fraction);
    // Shows `current` / `maximum` as the fraction and as "current/maximum".
    void SetValues(float current, float maximum);
    void SetText(std::string text);

    void SetStyle(const BarStyle& style);

private:
    void ShowValue();

    float value = 1;
    float inset = 4;
};

// A red dot, with a count when the style has text, that tells there is something to see.
class Badge : public Component {
public:
    VELKAR_CLONE(Badge)
    Badge() = default;

    // Shows the badge or hides it.
    void SetVisible(bool visible);
    bool IsVisible() const;
    // Shown with the count above 0, hidden at 0; counts past 99 read "99+".
    void SetCount(int count);
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Badge;
using Engine::Bar;
using Engine::Slider;
}  // namespace Velkar
