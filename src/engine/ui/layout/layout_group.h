// Automatic layout: rows, columns and grids that place their children, the size hints children
// give them, and fitting a rectangle to its content.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace Velkar::Engine {

class Node;
class RectTransform;

// Where a group puts its children when they do not fill it.
enum class ChildAlignment {
    UpperLeft,
    UpperCentre,
    UpperRight,
    MiddleLeft,
    MiddleCentre,
    MiddleRight,
    LowerLeft,
    LowerCentre,
    LowerRight,
};

// Padding inside a group's rectangle.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    static Padding All(float value) { return {value, value, value, value}; }
};

// Minimum, preferred and flexible sizes on one axis. Flexible shares out the room that is left
// over once everybody has their preferred size.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

// Size hints of one child; a negative value leaves that hint to the child's content.
class LayoutItem : public Component {
public:
    VELKAR_CLONE(LayoutItem)
    LayoutItem() = default;

    // Left out of its parent's layout (a badge pinned to a corner).
    bool ignoreLayout = false;
    glm::vec2 minSize{-1, -1};
    glm::vec2 preferredSize{-1, -1};
    glm::vec2 flexibleSize{-1, -1};

    // Setters that also mark the layouts above for recomputing.
    void SetIgnoreLayout(bool value);
    void SetMinSize(glm::vec2 value);
    void SetPreferredSize(glm::vec2 value);
    void SetFlexibleSize(glm::vec2 value);
};

// The base of Row, Column and Grid. Layouts are recomputed only when marked dirty (children
// added, removed, shown, hidden or resized; a text changed) or when the group's own rectangle
// changed.
class LayoutGroup : public Component {
public:
    Padding padding;
    glm::vec2 spacing{0, 0};
    ChildAlignment alignment = ChildAlignment::UpperLeft;

    void SetDirty() { dirty = true; }
    bool IsDirty() const { return dirty; }

    // The group's own sizes on `axis` (0 = x, 1 = y), from its children's; `width` is the width
    // it will get, for the height of wrapped text.
    virtual LayoutSizes Measure(int axis, float width) const = 0;
    // Places the children in the group's current rectangle.
    virtual void Arrange() = 0;

    // Runs Arrange when dirty or resized; the layout pass calls it.
    void Rebuild(bool force);

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);
    void OnEnable() override { dirty = true; }

    std::vector<RectTransform*> LaidOutChildren() const;

private:
    bool dirty = true;
    std::uint64_t rectVersion = 0;
};

// Children side by side (Row, axis 0) or one under another (Column, axis 1), in sibling order
// (a column runs from the top down).
class LinearLayout : public LayoutGroup {
public:
    VELKAR_CLONE(LinearLayout)
    explicit LinearLayout(int axis = 1) : axis(axis) {}

    int Axis() const { return axis; }
    // Children share the spare room along the axis even without a flexible size.
    bool expandMain = false;
    // Children fill the group across the axis.
    bool expandCross = false;
    // From the bottom (column) or the right (row) instead.
    bool reverse = false;

    LayoutSizes Measure(int axisAsked, float width) const override;
    void Arrange() override;

private:
    int axis;
};

// The columns and the cell of a grid of `count` cells from `smallest` to `largest` in `inner`,
// the room inside its padding. As many columns of the smallest width as fit (or `columns`, above
// 0) share the width, up to the largest. Rows are as tall as makes a whole number of them fill
// the height, up to the largest: all of them when they fit, else as many as fit, so that a list
// that scrolls shows no row cut by its edge at rest.
struct GridFit {
    int columns = 1;
    glm::vec2 cell{0, 0};
};
GridFit FitGrid(glm::vec2 inner, glm::vec2 spacing, glm::vec2 smallest, glm::vec2 largest,
                int count, int columns = 0);

// Equal cells in rows from the top left, wrapping after `columns` cells (0 = as many as fit).
class GridLayout : public LayoutGroup {
public:
    VELKAR_CLONE(GridLayout)
    GridLayout() = default;

    glm::vec2 cellSize{200, 200};
    int columns = 0;
    // With a smallest cell (both sides above 0) the cells fit the parent's rectangle, a scroll
    // view's viewport, as FitGrid says; `cellSize` is then the largest cell.
    glm::vec2 minCellSize{0, 0};
    // A last row shorter than the others stands in the middle of the block, as a menu of cards
    // wants it, instead of at the start.
    bool centreLastRow = false;

    int ColumnCount(float width) const;
    // The cell as laid out in a rectangle `width` wide.
    glm::vec2 CellFor(float width) const;
    LayoutSizes Measure(int axis, float width) const override;
    void Arrange() override;

private:
    bool FitsParent() const { return minCellSize.x > 0 && minCellSize.y > 0; }
    GridFit Fitted(float width) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to its content (a scroll view's content, a tooltip around a text).
class SizeFitter : public Component {
public:
    VELKAR_CLONE(SizeFitter)
    SizeFitter() = default;

    FitMode horizontal = FitMode::Unconstrained;
    FitMode vertical = FitMode::Unconstrained;

    void SetDirty() { dirty = true; }
    void Rebuild(bool force);

protected:
    void OnEnable() override { dirty = true; }

private:
    bool dirty = true;
    float lastWidth = -1;
    glm::vec2 lastRoom{-1, -1};
};

// Sizes of a node for the layout of its parent: its own group's, its graphic's natural size,
// or its declared size (with no minimum, so a row short of room squeezes it); a LayoutItem
// overrides any of them.
LayoutSizes MeasureNode(const RectTransform& rect, int axis, float width);

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::ChildAlignment;
using Engine::FitMode;
using Engine::GridLayout;
using Engine::LayoutItem;
using Engine::LinearLayout;
using Engine::Padding;
using Engine::SizeFitter;
}  // namespace Velkar
