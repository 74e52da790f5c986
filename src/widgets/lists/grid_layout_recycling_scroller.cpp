/*
 * Shows a grid through a recycling list whose entries are whole rows, each holding numberOfColumn
 * cells. SetUp connects the scroller's callbacks and measures the cell template, then ComputeSizes
 * turns the current width into a row height, a cell scale and adjusted gaps. When the scroller
 * asks for a row, CellView takes a view from it, applies those numbers and binds one entry of data
 * through the Delegate. Flat indices from callers are split into row and column by numberOfColumn,
 * so that must be positive and rows before the last must be full.
 */
#include "widgets/lists/grid_layout_recycling_scroller.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"

namespace Velkar {

// ---- Row -----------------------------------------------------------------------------------

void GridLayoutRecyclingScrollerRowView::Init(int amount,
                                              const std::shared_ptr<Engine::Node>& cellTemplate) {
    listIns.clear();
    auto parent = layout->GetNode()->Self<Engine::Node>();
    for (int i = 0; i < amount; ++i) {
        auto cell = Engine::Instantiate(cellTemplate, parent);
        cell->SetActive(false);
        // An entry is null when the template lacks the cell component; the methods below check for
        // that.
        listIns.push_back(cell->Get<GridLayoutRecyclingScrollerCellView>());
    }
    currentAmountVisible = amount;
}

void GridLayoutRecyclingScrollerRowView::SetData(const std::vector<std::any>& rowData,
                                                 IGridLayoutRecyclingScrollerDelegate* owner) {
    // Kept so that RefreshCellView can bind the same data again without asking the grid.
    listData = rowData;
    for (std::size_t i = 0; i < listIns.size(); ++i) {
        auto& cell = listIns[i];
        if (!cell) continue;
        // A short row hides its surplus cells: with 4 columns and 3 data the fourth is switched
        // off. Recycled rows need this, as they may have been full before.
        const bool has = i < rowData.size() && rowData[i].has_value();
        cell->GetNode()->SetActive(has);
        if (has && owner) owner->OnSetData(*cell, rowData[i]);
    }
}

void GridLayoutRecyclingScrollerRowView::ChangeScale(float valueSize) {
    for (auto& cell : listIns)
        if (cell) cell->GetNode()->SetLocalScale({valueSize, valueSize, valueSize});
}

// Binds visible data again through OnRefresh and leaves the cells' active state and layout alone.
void GridLayoutRecyclingScrollerRowView::RefreshCellView() {
    for (int i = 0; i < currentAmountVisible && i < static_cast<int>(listIns.size()); ++i)
        if (i < static_cast<int>(listData.size()) && listData[i].has_value() && OnRefresh &&
            listIns[i])
            OnRefresh(*listIns[i], listData[i]);
}

GridLayoutRecyclingScrollerCellView* GridLayoutRecyclingScrollerRowView::GetCellViewAtIndex(
    int columnIndex) const {
    if (columnIndex < 0 || columnIndex >= static_cast<int>(listIns.size())) return nullptr;
    return listIns[columnIndex].get();
}

// ---- Grid ----------------------------------------------------------------------------------

void GridLayoutRecyclingScroller::OnStart() {
    SetUp();
}

// Callbacks are installed once, while the sizes are computed on each call. The lambdas hold a bare
// this, so the grid must outlive the scroller's use of them.
void GridLayoutRecyclingScroller::SetUp() {
    if (!init) {
        init = true;
        scroller->delegate = this;
        scroller->onCellViewCreated = [this](Engine::Node& view) {
            auto row = view.Get<GridLayoutRecyclingScrollerRowView>();
            if (!row) return;
            // A row's number of cells is fixed here, when its view is created.
            row->Init(numberOfColumn, cellTemplate.Ptr());
            row->OnRefresh = [this](GridLayoutRecyclingScrollerCellView& cell,
                                    const std::any& datum) {
                // Delegate is read at call time, so it can be set or changed after SetUp.
                if (Delegate) Delegate->OnRefreshData(cell, datum);
            };
            ApplyRowLayout(*row);
        };
        scroller->onRefreshCellView = [](Engine::Node& view, int) {
            if (auto row = view.Get<GridLayoutRecyclingScrollerRowView>()) row->RefreshCellView();
        };
        // The template's unscaled size is the reference for all later scaling.
        const glm::vec2 cell = cellTemplate->Get<Engine::RectTransform>()->Size();
        originWidthSize = cell.x;
        ratioWidthHeight = cell.x > 0 ? cell.y / cell.x : 1;
        targetSpacing = spacing;
    }
    ComputeSizes();
}

// Cells keep their template size and are scaled, so padding and spacing absorb the difference.
// With width 530, paddings and spacing 10, 4 columns and a 100 by 150 template, w is 120, the row
// height 180 and the scale 1.2. Growth 20 makes the paddings 20 and the spacing 30: 20 + 400 + 90
// + 20 = 530. This relies on cells scaling about their centre.
void GridLayoutRecyclingScroller::ComputeSizes() {
    const float width = GetNode()->Get<Engine::RectTransform>()->Size().x;
    lastWidth = width;
    const float w = (width - leftPadding - rightPadding - spacing * (numberOfColumn - 1)) /
                    static_cast<float>(numberOfColumn);
    currentHeightSize = ratioWidthHeight * w;
    currentScale = originWidthSize > 0 ? w / originWidthSize : 1;
    const float growth = w - originWidthSize;
    // Truncates towards zero: padding 10 with growth 5 gives 12, not 12.5.
    targetLeft = static_cast<int>(std::trunc(leftPadding + growth / 2));
    targetRight = static_cast<int>(std::trunc(rightPadding + growth / 2));
    targetSpacing = spacing + growth;
    scroller->spacing = spacing;
    // Rows on screen still carry the old numbers, so they are reloaded at the same scroll
    // position.
    if (!data.empty()) ReloadDataAtCurrentScrollFactor();
}

void GridLayoutRecyclingScroller::LateUpdate() {
    if (init && GetNode()->Get<Engine::RectTransform>()->Size().x != lastWidth) ComputeSizes();
}

void GridLayoutRecyclingScroller::ApplyRowLayout(GridLayoutRecyclingScrollerRowView& row) const {
    auto& layout = row.Layout();
    layout.spacing = {targetSpacing, targetSpacing};
    layout.padding.left = static_cast<float>(targetLeft);
    layout.padding.right = static_cast<float>(targetRight);
    layout.alignment = childAlignment;
    // The fields above are written directly, so the layout has to be told that it changed.
    layout.SetDirty();
}

void GridLayoutRecyclingScroller::ReloadData(float scrollPositionFactor) {
    if (!init || data.empty()) return;
    scroller->ReloadData(scrollPositionFactor);
}

void GridLayoutRecyclingScroller::ReloadDataAtCurrentScrollFactor() {
    ReloadData(scroller->NormalizedPosition());
}

// Rebinds the active rows without a reload; a changed number of rows needs ReloadData.
void GridLayoutRecyclingScroller::RefreshData() {
    if (!init || data.empty()) return;
    scroller->RefreshActiveCellViews();
}

void GridLayoutRecyclingScroller::JumpToDataIndex(int index) {
    // With 4 columns, index 11 lies in row 2.
    scroller->JumpToDataIndex(index / numberOfColumn);
}

GridLayoutRecyclingScrollerCellView* GridLayoutRecyclingScroller::GetCellViewAtIndex(
    int index) const {
    // Null when the scroller has no view for that row at the moment.
    Engine::Node* row = scroller->GetCellViewAtDataIndex(index / numberOfColumn);
    if (!row) return nullptr;
    auto view = row->Get<GridLayoutRecyclingScrollerRowView>();
    return view ? view->GetCellViewAtIndex(index % numberOfColumn) : nullptr;
}

// Searches row by row and returns a flat index that JumpToDataIndex accepts: row 2, column 3 of 4
// gives 11. The predicate may receive empty values.
int GridLayoutRecyclingScroller::FindIndexOf(
    const std::function<bool(const std::any&)>& predicate) const {
    for (std::size_t row = 0; row < data.size(); ++row)
        for (std::size_t column = 0; column < data[row].size(); ++column)
            if (predicate(data[row][column]))
                return static_cast<int>(row) * numberOfColumn + static_cast<int>(column);
    return -1;
}

int GridLayoutRecyclingScroller::NumberOfCells(RecyclingListView&) {
    return static_cast<int>(data.size());
}

float GridLayoutRecyclingScroller::CellSize(RecyclingListView&, int) {
    // The height excludes the gap between rows, which the scroller adds from its own spacing.
    return currentHeightSize;
}

std::shared_ptr<Engine::Node> GridLayoutRecyclingScroller::CellView(RecyclingListView& list,
                                                                    int dataIndex) {
    auto view = list.GetCellView(rowTemplate.Ptr());
    auto row = view->Get<GridLayoutRecyclingScrollerRowView>();
    if (!row) return view;
    // Applied on each request, since a recycled row may carry sizes from an earlier width.
    ApplyRowLayout(*row);
    view->SetActive(true);
    // Relies on the creation callback having filled the row with cells.
    row->SetData(data[dataIndex], Delegate);
    row->ChangeScale(currentScale);
    return view;
}

}  // namespace Velkar
