/*
 * Passes pointer events on to whatever relay the owner has set, and claims an event kind from the
 * input system only while a relay for it exists.
 */
#include "widgets/heroes/draggable.h"

#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

void DraggableObj::OnCloned(const Engine::CloneMap& map) {
    // Points the copy at the copied card; otherwise its relays would hand out the card of the
    // original.
    map.Remap(cardView);
}

std::uint32_t DraggableObj::PointerEvents() const {
    // One relay is enough to claim the whole drag; the phases without a relay are then dropped.
    return OnBeginDragItem || OnDragItem || OnEndDragItem ? Engine::PointerDragEvent : 0;
}

void DraggableObj::OnBeginDrag(const Engine::PointerEvent& event) {
    // The owner gets a null card when Init has set none.
    if (OnBeginDragItem) OnBeginDragItem(cardView.get(), event);
}

void DraggableObj::OnDrag(const Engine::PointerEvent& event) {
    if (OnDragItem) OnDragItem(cardView.get(), event);
}

void DraggableObj::OnEndDrag(const Engine::PointerEvent& event) {
    if (OnEndDragItem) OnEndDragItem(cardView.get(), event);
}

std::uint32_t DraggableUI::PointerEvents() const {
    // Clicks and drags are claimed apart, so a part with only OnClickItem leaves drags to others.
    std::uint32_t kinds = OnClickItem ? Engine::PointerClickEvent : 0;
    if (OnBeginDragItem || OnDragItem || OnEndDragItem) kinds |= Engine::PointerDragEvent;
    return kinds;
}

void DraggableUI::OnBeginDrag(const Engine::PointerEvent& event) {
    if (OnBeginDragItem) OnBeginDragItem(event);
}

void DraggableUI::OnDrag(const Engine::PointerEvent& event) {
    if (OnDragItem) OnDragItem(event);
}

void DraggableUI::OnEndDrag(const Engine::PointerEvent& event) {
    if (OnEndDragItem) OnEndDragItem(event);
}

void DraggableUI::OnPointerClick(const Engine::PointerEvent& event) {
    if (OnClickItem) OnClickItem(event);
}

}  // namespace Velkar
