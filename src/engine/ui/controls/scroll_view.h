// A scroll view: a clipped viewport over content that the player drags, flicks or wheels.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/input/pointer_target.h"

namespace Velkar::Engine {

class Node;
class RectTransform;

enum class ScrollMovement {
    // Pulls back past the edges like a rubber band.
    Elastic,
    // Stops at the edges.
    Clamped,
    Unrestricted,
};

// Sits on the viewport node (which clips, with a Mask) and moves its child "content". A flick
// keeps moving and slows down (inertia); past an edge the content springs back (elasticity).
// Normalised positions run 0..1: x from the left, y from the bottom (1 = scrolled to the top).
class ScrollView : public Component, public PointerTarget {
public:
    VELKAR_CLONE(ScrollView)
    ScrollView() = default;

    bool vertical = true;
    bool horizontal = false;
    ScrollMovement movement = ScrollMovement::Elastic;
    bool inertia = true;
    // Fraction of the speed kept after one second.
    float decelerationRate = 0.135f;
    // Seconds the content takes to spring back inside.
    float elasticity = 0.1f;
    // Canvas units a wheel step moves.
    float wheelStep = 120;
    // Content shorter than the viewport rests in its middle instead of at the top (or the
    // left): a strip of tabs on a wide screen.
    bool centreShortContent = false;

    // Called whenever the content moved, with the normalised position.
    std::function<void(glm::vec2)> onValueChanged;

    RectTransform* Content() const;
    Node* ContentNode() const;

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    glm::vec2 Velocity() const { return velocity; }
    void SetVelocity(glm::vec2 value) { velocity = value; }
    void StopMovement() { velocity = {0, 0}; }
    bool IsDragging() const { return dragging; }

    // Content and viewport bounds in the viewport's own units.
    struct Bounds {
        glm::vec2 viewMin, viewMax, contentMin, contentMax;
    };
    Bounds GetBounds() const;
    // Places the optional child "scrollbar": a thin thumb along the right (or bottom) edge that
    // shows where the view is, hidden while everything fits.
    void UpdateScrollbar();
    // Space between the thumb and the viewport's edges.
    static constexpr float scrollbarMargin = 6;
    // The lane a vertical scroll bar of this width stands in, from the viewport's right edge to
    // a margin clear of the thumb. Content keeps out of it, so the bar never crosses a card.
    static constexpr float ScrollbarLane(float barWidth) { return barWidth + 2 * scrollbarMargin; }

    std::uint32_t PointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnObjectDestroyed() override;

private:
    // How far the content must move to be back inside the viewport.
    glm::vec2 Overshoot(glm::vec2 delta = {0, 0}) const;
    // Puts content shorter than the viewport in its middle at once.
    void SettleShortContent();
    void MoveContent(glm::vec2 position);
    void Notify();
    glm::vec2 Local(glm::vec2 canvasPoint) const;

    bool dragging = false;
    glm::vec2 velocity{0, 0};
    glm::vec2 pointerStart{0, 0};
    glm::vec2 contentStart{0, 0};
    glm::vec2 previousPosition{0, 0};
    glm::vec2 springSpeed{0, 0};
    glm::vec2 lastNotified{-1, -1};
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::ScrollMovement;
using Engine::ScrollView;
}  // namespace Velkar
