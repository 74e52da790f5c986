// The folding side columns of the menu: how tall they open, and how often a countdown that ran
// out may lay the left column out again.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace Velkar {

// The two rectangles of a column: the outer one (list and arrow) and the clipping list.
struct ColumnSize {
    glm::vec2 hidden{0};
    glm::vec2 dropdown{0};
    bool operator==(const ColumnSize&) const = default;
};

// The sizes a column is laid out from; collapsed it is exactly its base sizes.
struct ColumnLayout {
    glm::vec2 baseHidden{0};
    glm::vec2 baseDropdown{0};
    // What every listed button adds when the column is open.
    glm::vec2 deltaEveryButton{0};
};

// Room that a countdown under a left-column button takes.
inline constexpr float kCountdownRoom = 30;

ColumnSize CollapsedSize(const ColumnLayout& layout);
ColumnSize ExpandedSize(const ColumnLayout& layout, int buttons);
// The open left column: a shown booster countdown needs room when the pass button is gone, and
// the seven-day countdown needs room of its own.
ColumnSize LeftExpandedSize(const ColumnLayout& layout, int buttons, bool boosterShown,
                            bool battlePassShown, bool sevenDayShown);

// A column opened taller than `room` (a short screen, a notch) shrinks its list to fit, down to
// one button's height; the list scrolls the rest.
ColumnSize FitColumnToRoom(ColumnSize size, const ColumnLayout& layout, float room);
// A list that gave way ends under the last button it shows whole, so that no sliver of the next
// one peeks out above the arrow. `buttonBottoms` are the lower edges of the listed buttons from
// the list's top, in order; a list too short for the first keeps its height.
ColumnSize EndAtWholeButton(ColumnSize size, const std::vector<float>& buttonBottoms);

// Lays the left column out again when a countdown ran out, at most once per interval.
class CountdownRelayout {
public:
    static constexpr double kIntervalSeconds = 5;
    // `ended`: a countdown reached its end this frame. True when the column is to be laid out now.
    bool Tick(bool ended, double nowSeconds);
    bool NeedRefresh() const { return needRefresh; }

private:
    bool needRefresh = false;
    double lastTimeupdate = 0;
};

}  // namespace Velkar
