// A long flat list shown as a grid of fixed columns on top of the recycling list, which only
// knows rows.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/layout/layout_group.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

// The base of a grid cell; the owning screen's cell type derives from it.
class GridLayoutRecyclingScrollerCellView : public Engine::Component {
public:
    VELKAR_CLONE(GridLayoutRecyclingScrollerCellView)
};

// Binds the cells of a grid to their data.
class IGridLayoutRecyclingScrollerDelegate {
public:
    virtual ~IGridLayoutRecyclingScrollerDelegate() = default;
    // A cell's row was (re)bound.
    virtual void OnSetData(GridLayoutRecyclingScrollerCellView& view, const std::any& data) = 0;
    // A visible cell is refreshed in place.
    virtual void OnRefreshData(GridLayoutRecyclingScrollerCellView& view, const std::any& data) = 0;
};

// One recycled row: a fixed set of cells, created once per row object and re-bound after that.
class GridLayoutRecyclingScrollerRowView : public Engine::Component {
public:
    VELKAR_CLONE(GridLayoutRecyclingScrollerRowView)

    void Init(int amount, const std::shared_ptr<Engine::Node>& cellTemplate);
    void SetData(const std::vector<std::any>& rowData, IGridLayoutRecyclingScrollerDelegate* owner);
    void ChangeScale(float valueSize);
    void RefreshCellView();
    GridLayoutRecyclingScrollerCellView* GetCellViewAtIndex(int columnIndex) const;
    Engine::LinearLayout& Layout() const { return *layout; }

    std::function<void(GridLayoutRecyclingScrollerCellView&, const std::any&)> OnRefresh;

private:
    std::vector<std::shared_ptr<GridLayoutRecyclingScrollerCellView>> listIns;
    int currentAmountVisible = 0;
    std::vector<std::any> listData;

    VELKAR_BIND(Engine::LinearLayout, layout);
};

// Cuts the data into rows of `numberOfColumn`, and scales the cells so that exactly that many
// fill the width on any screen.
class GridLayoutRecyclingScroller : public Engine::Component, public RecyclingListView::Delegate {
public:
    VELKAR_CLONE(GridLayoutRecyclingScroller)

    template <class T>
    void SetData(const std::vector<T>& originData) {
        data.clear();
        for (std::size_t i = 0; i < originData.size(); ++i) {
            if (i % numberOfColumn == 0) data.emplace_back();
            data.back().emplace_back(originData[i]);
        }
    }
    void ReloadData(float scrollPositionFactor = 0);
    void ReloadDataAtCurrentScrollFactor();
    void RefreshData();
    void JumpToDataIndex(int index);
    GridLayoutRecyclingScrollerCellView* GetCellViewAtIndex(int index) const;
    int FindIndexOf(const std::function<bool(const std::any&)>& predicate) const;
    int RowCount() const { return static_cast<int>(data.size()); }
    RecyclingListView& Scroller() const { return *scroller; }

    // Sizes for the grid's current width (runs at start and when the width changes).
    void ComputeSizes();
    float CurrentHeightSize() const { return currentHeightSize; }
    float CurrentScale() const { return currentScale; }
    float TargetSpacing() const { return targetSpacing; }
    int TargetLeft() const { return targetLeft; }
    int TargetRight() const { return targetRight; }

    int numberOfColumn = 5;
    Engine::ChildAlignment childAlignment = Engine::ChildAlignment::MiddleLeft;
    int leftPadding = 0;
    int rightPadding = 0;
    float spacing = 0;
    IGridLayoutRecyclingScrollerDelegate* Delegate = nullptr;

    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

protected:
    void OnStart() override;
    void LateUpdate() override;

private:
    void SetUp();
    void ApplyRowLayout(GridLayoutRecyclingScrollerRowView& row) const;

    float originWidthSize = 0;
    float ratioWidthHeight = 1;
    float targetSpacing = 0;
    int targetLeft = 0;
    int targetRight = 0;
    std::vector<std::vector<std::any>> data;
    float currentHeightSize = 0;
    float currentScale = 1;
    float lastWidth = -1;
    bool init = false;

    VELKAR_BIND(RecyclingListView, scroller);
    VELKAR_BIND(Engine::Node, rowTemplate);
    VELKAR_BIND(Engine::Node, cellTemplate);
};

}  // namespace Velkar
