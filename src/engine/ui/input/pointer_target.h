// What a UI component implements to receive the pointer: presses, clicks, holds, drags, drops,
// swipes and the wheel.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace Velkar::Engine {

class Node;

// Positions are in the canvas units of the canvas that took the press, y up.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0, 0};
    glm::vec2 pressPosition{0, 0};
    // Movement since the previous event of this press.
    glm::vec2 delta{0, 0};
    // Wheel steps (y > 0 = away from the player, which scrolls content down into view).
    glm::vec2 scroll{0, 0};
    double pressTimeMs = 0;
    // For a drop: the node whose drag ended over the receiver.
    Node* dragged = nullptr;
};

enum class SwipeDirection { Left, Right, Up, Down };

// Which events a target wants; the router sends each event to the first target of that kind
// at or above the hit node.
enum PointerEventKind : std::uint32_t {
    PointerDownEvent = 1 << 0,
    PointerUpEvent = 1 << 1,
    PointerClickEvent = 1 << 2,
    PointerHoldEvent = 1 << 3,
    PointerDragEvent = 1 << 4,
    PointerDropEvent = 1 << 5,
    PointerScrollEvent = 1 << 6,
    PointerSwipeEvent = 1 << 7,
};

// Implemented by components (Button, ScrollView, ...) next to Component.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;

    virtual std::uint32_t PointerEvents() const = 0;
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    // Released over the pressed target without a drag.
    virtual void OnPointerClick(const PointerEvent& event) {}
    // Held still for the hold time. Returning true ends the press without a click.
    virtual bool OnHold(const PointerEvent& event) { return false; }
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
    virtual void OnDrop(const PointerEvent& event) {}
    virtual void OnScroll(const PointerEvent& event) {}
    virtual void OnSwipe(SwipeDirection direction, const PointerEvent& event) {}
};

// Keys a focused text field reacts to.
enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter };

// Implemented by controls that take typed text while focused.
class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void OnFocusChanged(bool focused) {}
    virtual void OnTextInput(std::string_view utf8) {}
    virtual void OnKey(UiKey key) {}
};

// Callbacks for any node: a card that can be dragged, a slot that takes drops, a panel that
// reacts to a swipe. Only the events with a callback are taken, so others pass on upwards.
class PointerHandlers : public Component, public PointerTarget {
public:
    VELKAR_CLONE(PointerHandlers)
    PointerHandlers() = default;

    std::function<void(const PointerEvent&)> onDown;
    std::function<void(const PointerEvent&)> onUp;
    std::function<void(const PointerEvent&)> onClick;
    // Returns true when the hold ends the press without a click.
    std::function<bool(const PointerEvent&)> onHold;
    std::function<void(const PointerEvent&)> onBeginDrag;
    std::function<void(const PointerEvent&)> onDrag;
    std::function<void(const PointerEvent&)> onEndDrag;
    std::function<void(const PointerEvent&)> onDrop;
    std::function<void(const PointerEvent&)> onScroll;
    std::function<void(SwipeDirection, const PointerEvent&)> onSwipe;

    std::uint32_t PointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    bool OnHold(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnDrop(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    void OnSwipe(SwipeDirection direction, const PointerEvent& event) override;

protected:
    void OnObjectDestroyed() override;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::PointerEvent;
using Engine::PointerHandlers;
using Engine::PointerTarget;
using Engine::SwipeDirection;
using Engine::UiKey;
}  // namespace Velkar
