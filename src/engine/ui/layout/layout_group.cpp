/*
 * Measures nodes and places the children of rows, columns and grids. Sizes flow upwards:
 * MeasureNode asks a node's own group first, and a linear group asks MeasureNode about each child,
 * so nested groups are measured recursively. Places flow downwards: Rebuild calls Arrange, which
 * divides the group's current rectangle and hands each child its corner and size through
 * PlaceByLayout. Widths are settled before heights, because the height of wrapped text or of a
 * grid depends on its width.
 */
#include "engine/ui/layout/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"

namespace Velkar::Engine {
namespace {

// Fraction of the spare room before a child: x from the left, y from the top.
glm::vec2 AlignmentFraction(ChildAlignment alignment) {
    // Relies on ChildAlignment listing three columns per row, top row first. LowerCentre is 7: 7 %
    // 3 = 1 gives x 0.5, and 7 / 3 = 2 gives y 1.
    const int index = static_cast<int>(alignment);
    return {(index % 3) * 0.5f, (index / 3) * 0.5f};
}

glm::vec2 PaddingStart(const Padding& p) {
    return {p.left, p.top};
}
glm::vec2 PaddingTotal(const Padding& p) {
    return {p.left + p.right, p.top + p.bottom};
}

}  // namespace

// Like the other setters, it only stores the value while the item has no node. Writing the field
// directly does not mark any layout.
void LayoutItem::SetIgnoreLayout(bool value) {
    ignoreLayout = value;
    if (GetNode()) MarkLayoutDirty(*GetNode());
}

void LayoutItem::SetMinSize(glm::vec2 value) {
    minSize = value;
    if (GetNode()) MarkLayoutDirty(*GetNode());
}

void LayoutItem::SetPreferredSize(glm::vec2 value) {
    preferredSize = value;
    if (GetNode()) MarkLayoutDirty(*GetNode());
}

void LayoutItem::SetFlexibleSize(glm::vec2 value) {
    flexibleSize = value;
    if (GetNode()) MarkLayoutDirty(*GetNode());
}

LayoutSizes MeasureNode(const RectTransform& rect, int axis, float width) {
    const auto& parts = rect.GetParts();
    LayoutSizes sizes;
    // The first enabled source wins: group, then graphic, then the rectangle itself. A disabled
    // group or graphic falls through to the next.
    if (parts.layout && parts.layout->IsEnabled()) {
        sizes = parts.layout->Measure(axis, width);
    } else if (parts.graphic && parts.graphic->IsEnabled() && parts.graphic->HasNaturalSize()) {
        const glm::vec2 natural = parts.graphic->NaturalSize(width);
        sizes = {parts.graphic->MinimumSize(width)[axis], natural[axis], 0};
    } else {
        const float declared = rect.DeclaredSize()[axis];
        // With differing anchors on this axis the rectangle counts with the size it has now, not
        // its declared one.
        const bool stretched = rect.AnchorMin()[axis] != rect.AnchorMax()[axis];
        const float size = stretched ? rect.Size()[axis] : declared;
        sizes = {0, size, 0};
    }
    if (parts.item && parts.item->IsEnabled()) {
        const LayoutItem& item = *parts.item;
        // Zero is a real override here; only negative values keep the measured size.
        if (item.minSize[axis] >= 0) sizes.min = item.minSize[axis];
        if (item.preferredSize[axis] >= 0) sizes.preferred = item.preferredSize[axis];
        if (item.flexibleSize[axis] >= 0) sizes.flexible = item.flexibleSize[axis];
    }
    // A minimum of 80 with a preferred 50 gives 80. Arrange shrinks from preferred towards min and
    // needs them in this order.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

// The dirty flag and the seen version keep their defaults, so a copy arranges its own children on
// its first Rebuild.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other),
      padding(other.padding),
      spacing(other.spacing),
      alignment(other.alignment) {}

// The pointers are borrowed from the children, for use within one measuring or arranging pass.
std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> found;
    const Node* node = GetNode();
    if (!node) return found;
    for (const auto& child : node->Children()) {
        if (!child->ActiveSelf() || child->IsTemplate()) continue;
        const auto rect = child->Get<RectTransform>();
        if (!rect) continue;
        const auto& parts = rect->GetParts();
        if (parts.item && parts.item->ignoreLayout) continue;
        found.push_back(rect.get());
    }
    return found;
}

void LayoutGroup::Rebuild(bool force) {
    const auto rect = GetNode() ? GetNode()->Get<RectTransform>() : nullptr;
    if (!rect) return;
    if (!force && !dirty && rect->Version() == rectVersion) return;
    Arrange();
    // Cleared after Arrange, so a mark set while the children are being placed does not cause
    // another pass. The version is read afterwards for the same reason.
    dirty = false;
    rectVersion = rect->Version();
}

LayoutSizes LinearLayout::Measure(int asked, float width) const {
    const auto children = LaidOutChildren();
    const float pad = PaddingTotal(padding)[asked];
    LayoutSizes total{pad, pad, 0};
    const float innerWidth = std::max(0.0f, width - padding.left - padding.right);
    for (std::size_t i = 0; i < children.size(); ++i) {
        float childWidth = 0;
        if (asked == 1) {
            // A child's height needs its width first. In a column of known width this follows
            // crossSize in Arrange, and the two must agree or text is measured at one width and
            // laid out at another. Rows, and a width of 0, use the preferred width.
            const LayoutSizes across = MeasureNode(*children[i], 0, 0);
            const bool fill = axis == 1 && (expandCross || across.flexible > 0) && width > 0;
            childWidth = fill ? std::max(innerWidth, across.min)
                              : (width > 0 && axis == 1 ? std::min(across.preferred, innerWidth)
                                                        : across.preferred);
        }
        const LayoutSizes s = MeasureNode(*children[i], asked, childWidth);
        // Along the axis sizes add up: padding 20, children of 40 and 60 and one gap of 5 make
        // 125. Across it the largest child plus padding decides.
        if (asked == axis) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
            if (i > 0) {
                total.min += spacing[axis];
                total.preferred += spacing[axis];
            }
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    return total;
}

void LinearLayout::Arrange() {
    const auto rect = GetNode()->Get<RectTransform>();
    auto children = LaidOutChildren();
    if (reverse) std::reverse(children.begin(), children.end());
    if (children.empty()) return;
    const int cross = 1 - axis;
    // Padding larger than the rectangle leaves no room rather than a negative size.
    const glm::vec2 inner = glm::max(rect->Size() - PaddingTotal(padding), glm::vec2(0));
    const glm::vec2 align = AlignmentFraction(alignment);

    std::vector<glm::vec2> sizes(children.size());
    std::vector<LayoutSizes> main(children.size());
    // A filling child takes the whole cross room but never less than its minimum; the others keep
    // their preferred size, cut to the room.
    auto crossSize = [&](const LayoutSizes& s) {
        return (expandCross || s.flexible > 0) ? std::max(inner[cross], s.min)
                                               : std::min(s.preferred, inner[cross]);
    };
    // Widths come first, so that wrapped text knows its width before it is measured for height.
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (axis == 1) {
            sizes[i].x = crossSize(MeasureNode(*children[i], 0, 0));
            main[i] = MeasureNode(*children[i], 1, sizes[i].x);
        } else {
            main[i] = MeasureNode(*children[i], 0, 0);
        }
        // Children without a flexible size get a share of 1; a larger share of their own is kept.
        if (expandMain) main[i].flexible = std::max(main[i].flexible, 1.0f);
    }
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (const auto& s : main) {
        totalMin += s.min;
        totalPreferred += s.preferred;
        totalFlexible += s.flexible;
    }
    const float available = inner[axis] - spacing[axis] * float(children.size() - 1);
    float used = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& s = main[i];
        float size = s.preferred;
        // Short of room, every child gives up the same fraction of its way from preferred to min.
        // With minimums 50 and 50, preferred 100 and 150 and 175 available, t is 75 / 150 = 0.5
        // and the sizes are 75 and 100. Below the total minimum t stays 0 and the children
        // overflow.
        if (available < totalPreferred) {
            const float range = totalPreferred - totalMin;
            const float t = range > 0 ? std::clamp((available - totalMin) / range, 0.0f, 1.0f) : 1;
            size = s.min + (s.preferred - s.min) * t;
        } else if (totalFlexible > 0) {
            // Spare room is split by flexible share: preferred 100 and 100, shares 1 and 3 and 280
            // available give 120 and 160.
            size = s.preferred + (available - totalPreferred) * s.flexible / totalFlexible;
        }
        sizes[i][axis] = size;
        used += size;
    }
    // A row's heights wait until here because they depend on the final widths.
    if (axis == 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            sizes[i].y = crossSize(MeasureNode(*children[i], 1, sizes[i].x));
        }
    }
    // Alignment moves the run only when room is left over; an overflowing run starts at the
    // padding and spills past the far end.
    float pen = PaddingStart(padding)[axis] + std::max(0.0f, available - used) * align[axis];
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 topLeft;
        topLeft[axis] = pen;
        topLeft[cross] =
            PaddingStart(padding)[cross] + (inner[cross] - sizes[i][cross]) * align[cross];
        children[i]->PlaceByLayout(topLeft, sizes[i]);
        pen += sizes[i][axis] + spacing[axis];
    }
}

GridFit FitGrid(glm::vec2 inner, glm::vec2 spacing, glm::vec2 smallest, glm::vec2 largest,
                int count, int columns) {
    // Swapped limits are put in order, and a floor of 1 keeps a zero size from making the
    // divisions below meaningless.
    const glm::vec2 low = glm::max(glm::min(smallest, largest), glm::vec2(1));
    GridFit fit;
    // n cells need only n - 1 gaps, so one gap is added to the room before dividing. Room 500, gap
    // 20 and smallest 100 give 520 / 120, so 4 columns, each (500 - 60) / 4 = 110 wide.
    fit.columns = columns > 0 ? columns
                              : std::max(1, static_cast<int>(std::floor((inner.x + spacing.x) /
                                                                        (low.x + spacing.x))));
    const auto across = static_cast<float>(fit.columns);
    // The lower bound is 0, not the smallest width, so a fixed column count in a narrow room
    // squeezes the cells instead of overflowing.
    fit.cell.x =
        std::clamp((inner.x - (across - 1) * spacing.x) / across, 0.0f, std::max(low.x, largest.x));
    // Rounds up: 10 cells in 4 columns take 3 rows.
    const int rows = count > 0 ? (count + fit.columns - 1) / fit.columns : 0;
    const int fitting =
        std::max(1, static_cast<int>(std::floor((inner.y + spacing.y) / (low.y + spacing.y))));
    const int shown = std::min(rows, fitting);
    // Reached only without cells, since `fitting` is at least 1; it avoids dividing by zero rows.
    if (shown < 1) {
        fit.cell.y = std::max(low.y, largest.y);
        return fit;
    }
    const auto down = static_cast<float>(shown);
    fit.cell.y =
        std::clamp((inner.y - (down - 1) * spacing.y) / down, low.y, std::max(low.y, largest.y));
    return fit;
}

// The height comes from the parent, because a grid's own height may itself be fitted to its cells.
// Without a parent rectangle one cellSize height stands in.
GridFit GridLayout::Fitted(float width) const {
    const Node* parent = GetNode() ? GetNode()->Parent() : nullptr;
    const auto frame = parent ? parent->Get<RectTransform>() : nullptr;
    const glm::vec2 room{width, frame ? frame->Size().y : cellSize.y};
    return FitGrid(room - PaddingTotal(padding), spacing, minCellSize, cellSize,
                   static_cast<int>(LaidOutChildren().size()), columns);
}

glm::vec2 GridLayout::CellFor(float width) const {
    return FitsParent() ? Fitted(width).cell : cellSize;
}

int GridLayout::ColumnCount(float width) const {
    if (FitsParent()) return Fitted(width).columns;
    if (columns > 0) return columns;
    const float inner = width - padding.left - padding.right;
    const int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

LayoutSizes GridLayout::Measure(int axis, float width) const {
    const int count = static_cast<int>(LaidOutChildren().size());
    const float pad = PaddingTotal(padding)[axis];
    // With no fixed column count the preferred width puts all children in one row, while the
    // minimum is a single cell.
    if (axis == 0) {
        const int cols = columns > 0 ? columns : std::max(1, count);
        const float preferred = pad + cols * cellSize.x + (cols - 1) * spacing.x;
        return {pad + cellSize.x, preferred, 0};
    }
    // No width was given, so the current one decides how the cells wrap.
    if (width <= 0) {
        const auto rect = GetNode() ? GetNode()->Get<RectTransform>() : nullptr;
        width = rect ? rect->Size().x : 0;
    }
    const int cols = ColumnCount(width);
    const int rows = (count + cols - 1) / cols;
    // An empty grid has no rows, and the max keeps its gap count from going negative, leaving just
    // the padding.
    const float height = pad + rows * CellFor(width).y + std::max(0, rows - 1) * spacing.y;
    return {height, height, 0};
}

void GridLayout::Arrange() {
    const auto rect = GetNode()->Get<RectTransform>();
    const auto children = LaidOutChildren();
    if (children.empty()) return;
    const glm::vec2 size = rect->Size();
    const int cols = ColumnCount(size.x);
    const glm::vec2 box = CellFor(size.x);
    const int count = static_cast<int>(children.size());
    // With fewer children than columns the block is only as wide as the children, so alignment can
    // still move it.
    const int usedCols = std::min(cols, count);
    const int rows = (count + cols - 1) / cols;
    const glm::vec2 block{usedCols * box.x + (usedCols - 1) * spacing.x,
                          rows * box.y + (rows - 1) * spacing.y};
    const glm::vec2 inner = size - PaddingTotal(padding);
    const glm::vec2 start = PaddingStart(padding) + (inner - block) * AlignmentFraction(alignment);
    const int lastRowStart = (rows - 1) * cols;
    const int lastRowCount = count - lastRowStart;
    // Half the missing width: 5 cells of 100 in 3 columns with a gap of 10 leave one place empty
    // in the last row, which moves right by 55.
    const float lastRowShift =
        centreLastRow ? float(usedCols - lastRowCount) * (box.x + spacing.x) * 0.5f : 0.0f;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 cell{float(i % cols), float(i / cols)};
        glm::vec2 place = start + cell * (box + spacing);
        if (i >= lastRowStart) place.x += lastRowShift;
        children[i]->PlaceByLayout(place, box);
    }
}

void SizeFitter::Rebuild(bool force) {
    const auto rect = GetNode() ? GetNode()->Get<RectTransform>() : nullptr;
    if (!rect) return;
    const float width = rect->Size().x;
    // A grid that fits its parent measures by the parent's height too.
    const RectTransform* parent = rect->ParentRect();
    const glm::vec2 room = parent ? parent->Size() : glm::vec2(0);
    // The height is not compared, so a change of height alone does not refit unless the fitter is
    // marked dirty.
    if (!force && !dirty && width == lastWidth && room == lastRoom) return;
    dirty = false;
    lastRoom = room;
    auto pick = [](FitMode mode, const LayoutSizes& s) {
        return mode == FitMode::MinSize ? s.min : s.preferred;
    };
    // Width goes first, since the vertical fit measures at the width just set.
    if (horizontal != FitMode::Unconstrained) {
        rect->SizeByLayout(0, pick(horizontal, MeasureNode(*rect, 0, 0)));
    }
    if (vertical != FitMode::Unconstrained) {
        rect->SizeByLayout(1, pick(vertical, MeasureNode(*rect, 1, rect->Size().x)));
    }
    // Read after sizing, so the fitter's own change of width does not count as a new one next
    // time.
    lastWidth = rect->Size().x;
}

}  // namespace Velkar::Engine
