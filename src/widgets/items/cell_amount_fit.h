// Keeps the amount printed on an item cell legible where the cell is drawn smaller than its own
// size.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class Label;
}

// How much an amount grows against a cell drawn at `drawnScale` (its x and y scale on the
// screen), whose text is laid out at `restSize`: enough that the text is drawn at the game's
// smallest text size, never squashed when the cell is, and at most `kMaxGrowth` so that a tiny
// cell keeps its picture in sight. A cell at its own size or larger gives (1, 1).
glm::vec2 CellAmountGrowth(glm::vec2 drawnScale, float restSize);

// Sits on a small text of an item view (its amount, a timed chest's hours, a hero's level) or on
// a badge holding one. Where the view is drawn smaller than its own size (a list that scales its
// cells down), the text is scaled up about the corner it keeps (the edge it is anchored to and,
// across a strip, the side it is aligned to), its box narrowed by as much, so that it stays in
// the band the layout gives it, clear of the marks in the other corners. A long text still
// shrinks to fit that band.
class CellAmountFit : public Engine::Component {
public:
    VELKAR_CLONE(CellAmountFit)

    static constexpr float kMaxGrowth = 1.6F;

    // Fits the amount to the scale its view is drawn at; does nothing while that scale, the
    // view's width and the text stay as they were.
    void Fit();
    // Widens the text's band away from its corner by `units`, a widening that later fits keep.
    void Widen(float units);

protected:
    void LateUpdate() override { Fit(); }

private:
    // The text's label: the node's own, or the one a badge holds.
    Engine::Label* Text() const;

    // The corner kept, the layout's edge away from it and its smallest size, read before the
    // first fit.
    bool measured = false;
    float pivotX = 1;
    float baseFar = 0;
    float baseMinSize = 0;
    glm::vec2 fittedScale{-1, -1};
    float fittedWidth = -1;
    std::string fittedText;
};

}  // namespace Velkar
