// Relays of a dragged part: a hero card's drags with the card (formation slots), and a plain
// part's drags and clicks. Each takes only the events its owner set a relay for, so the rest
// reach what lies above (a scroll view keeps its drags).
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/ui/input/pointer_target.h"

namespace Velkar {

class CharacterCardViewItem;

// Hands the begin, move and end of a drag on its node to its owner, with its hero card.
class DraggableObj : public Engine::Component, public Engine::PointerTarget {
public:
    VELKAR_CLONE(DraggableObj)
    using Relay = std::function<void(CharacterCardViewItem*, const Engine::PointerEvent&)>;
    std::shared_ptr<CharacterCardViewItem> cardView;
    Relay OnBeginDragItem;
    Relay OnDragItem;
    Relay OnEndDragItem;
    void Init(std::shared_ptr<CharacterCardViewItem> card) { cardView = std::move(card); }
    void OnCloned(const Engine::CloneMap& map) override;

    std::uint32_t PointerEvents() const override;
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;
};

// Hands the begin, move and end of a drag and a click on its node to its owner.
class DraggableUI : public Engine::Component, public Engine::PointerTarget {
public:
    VELKAR_CLONE(DraggableUI)
    using Relay = std::function<void(const Engine::PointerEvent&)>;
    Relay OnBeginDragItem;
    Relay OnDragItem;
    Relay OnEndDragItem;
    Relay OnClickItem;

    std::uint32_t PointerEvents() const override;
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;
};

}  // namespace Velkar
