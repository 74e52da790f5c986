/*
 * Lets a node react to the pointer through optional callbacks: PointerEvents builds the mask of
 * wanted events from the callbacks set at that moment, and each handler forwards its event or does
 * nothing when its callback is empty.
 */
#include "engine/ui/input/pointer_target.h"

namespace Velkar::Engine {

std::uint32_t PointerHandlers::PointerEvents() const {
    std::uint32_t kinds = 0;
    if (onDown) kinds |= PointerDownEvent;
    if (onUp) kinds |= PointerUpEvent;
    if (onClick) kinds |= PointerClickEvent;
    if (onHold) kinds |= PointerHoldEvent;
    // Any one of the three drag callbacks claims the whole drag; the forwarding methods skip those
    // left empty.
    if (onBeginDrag || onDrag || onEndDrag) kinds |= PointerDragEvent;
    if (onDrop) kinds |= PointerDropEvent;
    if (onScroll) kinds |= PointerScrollEvent;
    if (onSwipe) kinds |= PointerSwipeEvent;
    return kinds;
}

void PointerHandlers::OnPointerDown(const PointerEvent& event) {
    if (onDown) onDown(event);
}
void PointerHandlers::OnPointerUp(const PointerEvent& event) {
    if (onUp) onUp(event);
}
void PointerHandlers::OnPointerClick(const PointerEvent& event) {
    if (onClick) onClick(event);
}
bool PointerHandlers::OnHold(const PointerEvent& event) {
    // An empty onHold gives false, so the hold does not end the press and a click can still
    // follow.
    return onHold && onHold(event);
}
void PointerHandlers::OnBeginDrag(const PointerEvent& event) {
    if (onBeginDrag) onBeginDrag(event);
}
void PointerHandlers::OnDrag(const PointerEvent& event) {
    if (onDrag) onDrag(event);
}
void PointerHandlers::OnEndDrag(const PointerEvent& event) {
    if (onEndDrag) onEndDrag(event);
}
void PointerHandlers::OnDrop(const PointerEvent& event) {
    if (onDrop) onDrop(event);
}
void PointerHandlers::OnScroll(const PointerEvent& event) {
    if (onScroll) onScroll(event);
}
void PointerHandlers::OnSwipe(SwipeDirection direction, const PointerEvent& event) {
    if (onSwipe) onSwipe(direction, event);
}

void PointerHandlers::OnObjectDestroyed() {
    // Dropping the callbacks also releases whatever they captured. onHold and onSwipe have other
    // signatures, so they cannot join the chain.
    onDown = onUp = onClick = onBeginDrag = onDrag = onEndDrag = onDrop = onScroll = nullptr;
    onHold = nullptr;
    onSwipe = nullptr;
    Component::OnObjectDestroyed();
}

}  // namespace Velkar::Engine
