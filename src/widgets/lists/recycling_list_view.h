// A vertical scroll list that builds views only for the cells in sight and recycles them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar {

namespace Engine {
class Node;
class ScrollView;
}  // namespace Engine

// Sits on a ScrollView with an empty content. Its delegate answers how many cells there are,
// how tall each is and the view of a cell; views scrolled out of sight go back to a pool and are
// handed out again, so the cost of a frame depends on what is visible, not on the cell count.
//
// A grid on the content makes the list a grid: its cells stand in rows of as many as the grid's
// columns at the content's width, each row the grid's cell high, and the grid places them. The
// list then builds whole rows, keeps the built cells in the content in the order of their cells,
// and moves the grid's top padding down past the rows above them; its own spacing and padding
// and the delegate's CellSize play no part.
class RecyclingListView : public Engine::Component {
public:
    VELKAR_CLONE(RecyclingListView)

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual int NumberOfCells(RecyclingListView& list) = 0;
        // Height of a cell, in canvas units. A list on a grid does not ask: its rows are the
        // grid's cell high.
        virtual float CellSize(RecyclingListView& /*list*/, int /*dataIndex*/) { return 0; }
        // The view of a cell, usually from GetCellView; the list places it.
        virtual std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) = 0;
    };

    Delegate* delegate = nullptr;
    // Called once for every view the list creates (not for recycled ones).
    std::function<void(Engine::Node& view)> onCellViewCreated;
    // Called for each active view by RefreshActiveCellViews.
    std::function<void(Engine::Node& view, int dataIndex)> onRefreshCellView;
    // Gap between cells.
    float spacing = 0;
    // Room between the content's edges and the cells.
    Engine::Padding padding;
    // Rows built past each edge of the view, so that a scroll never shows a gap before the next
    // frame fills it.
    int extraRows = 0;

    // A recycled view made from `prefab`, or a new copy of it; inactive until placed.
    std::shared_ptr<Engine::Node> GetCellView(const std::shared_ptr<Engine::Node>& prefab);
    // Rebuilds every cell and scrolls to `position` (0 = start, 1 = end).
    void ReloadData(float position = 0);
    // Rebuilds every cell where the list stands: the content keeps its offset in units, which a
    // normalized position would not once the length changes (nor on a first load while the
    // content is still empty). An offset past the new end is the scroll view's to bring back.
    void ReloadDataInPlace();
    // The current position, 0 at the start and 1 at the end.
    float NormalizedPosition() const;
    void RefreshActiveCellViews();
    // Puts the cell's top at the view's top at once.
    void JumpToDataIndex(int dataIndex);
    // The top of a cell, from the content's top (0 past either end).
    float OffsetOfDataIndex(int dataIndex) const;
    // The active view of a cell, or null when it is not built.
    Engine::Node* GetCellViewAtDataIndex(int dataIndex) const;
    int ActiveCellCount() const { return static_cast<int>(active.size()); }
    int NumberOfCells() const { return cellCount; }
    // Brings the built cells in line with the scroll position now (it also runs every frame).
    void UpdateVisible();

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    Engine::ScrollView& Scroll() const;
    float ViewportHeight() const;
    float ContentHeight() const;
    float ContentWidth() const;
    void SetScrollOffset(float offset);
    void Recycle(int dataIndex);
    // Recycles every view and asks the delegate again.
    void Rebuild();
    // The rows for the cells, and the content as tall as they are.
    void LayOutRows();
    // The row of a cell: the cell itself, but on a grid.
    int RowOf(int dataIndex) const { return dataIndex / columns; }

    // Top of every row, from the content's top; a row is a cell, but on a grid.
    std::vector<float> offsets;
    std::vector<float> sizes;
    int cellCount = 0;
    int columns = 1;
    Engine::GridLayout* grid = nullptr;
    // The grid's own top padding, before the rows above the built ones.
    float gridTop = 0;
    float laidWidth = -1;
    std::map<int, std::shared_ptr<Engine::Node>> active;
    std::map<const Engine::Node*, std::vector<std::shared_ptr<Engine::Node>>> pools;
    std::map<const Engine::Node*, const Engine::Node*> prefabOf;
    float shownTop = -1;
    float shownHeight = -1;
    float shownWidth = -1;
};

}  // namespace Velkar
