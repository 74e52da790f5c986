/*
 * Keeps a scroll list filled with just the views near its visible window. A reload returns the
 * active views to their pools, asks the delegate for the cell count and lays out the top and
 * height of each row. UpdateVisible then looks up the content's position in those rows, recycles
 * the views that left and asks the delegate for the ones that entered, which it can serve from the
 * same pools through GetCellView. The row tables describe the last reload, so changed data needs
 * another one before positions or jumps are right. LateUpdate repeats the visible pass and returns
 * early while position and size stand still.
 */
#include "widgets/lists/recycling_list_view.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar {

namespace {
Engine::RectTransform& RectOf(Engine::Node& node) {
    return *node.Get<Engine::RectTransform>();
}
}  // namespace

void RecyclingListView::OnAwake() {
    Engine::Node& content = *Scroll().ContentNode();
    // The list sizes its content itself.
    if (auto fitter = content.Get<Engine::SizeFitter>())
        fitter->vertical = Engine::FitMode::Unconstrained;
    // The top padding is saved now because UpdateVisible later overwrites it to push the built
    // rows down.
    if (auto found = content.Get<Engine::GridLayout>()) {
        grid = found.get();
        gridTop = grid->padding.top;
    }
}

Engine::ScrollView& RecyclingListView::Scroll() const {
    auto scroll = GetNode()->Get<Engine::ScrollView>();
    if (!scroll) throw std::logic_error("RecyclingListView needs a ScrollView on its node");
    return *scroll;
}

float RecyclingListView::ViewportHeight() const {
    return RectOf(*GetNode()).Size().y;
}

float RecyclingListView::ContentHeight() const {
    // An empty grid keeps its padding, as the grid would measure it.
    if (offsets.empty()) return grid ? gridTop + grid->padding.bottom : 0;
    // Ends at the last row's bottom, so no gap is counted after it: rows of 100 at 0 and 110 with
    // a bottom padding of 20 give 230.
    return offsets.back() + sizes.back() + (grid ? grid->padding.bottom : padding.bottom);
}

float RecyclingListView::ContentWidth() const {
    return RectOf(*Scroll().ContentNode()).Size().x;
}

// The view returned is in neither `active` nor a pool, so it must reach the list as the result of
// the delegate's CellView to be tracked and recycled later.
std::shared_ptr<Engine::Node> RecyclingListView::GetCellView(
    const std::shared_ptr<Engine::Node>& prefab) {
    auto& pool = pools[prefab.get()];
    if (!pool.empty()) {
        auto view = pool.back();
        pool.pop_back();
        return view;
    }
    auto content = Scroll().ContentNode()->Self<Engine::Node>();
    auto view = Engine::Instantiate(prefab, content);
    view->SetActive(false);
    prefabOf[view.get()] = prefab.get();
    // On a grid the grid places the views; they keep their own pivot.
    if (auto rect = view->Get<Engine::RectTransform>(); rect && !grid) {
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
    }
    if (onCellViewCreated) onCellViewCreated(*view);
    return view;
}

void RecyclingListView::Recycle(int dataIndex) {
    const auto found = active.find(dataIndex);
    if (found == active.end()) return;
    auto view = found->second;
    active.erase(found);
    view->SetActive(false);
    // Pools are keyed by prefab, so a view is handed out again only for the same prefab.
    pools[prefabOf[view.get()]].push_back(std::move(view));
}

void RecyclingListView::Rebuild() {
    while (!active.empty()) Recycle(active.begin()->first);
    // Without a delegate the count is 0, which also keeps LayOutRows from reaching its CellSize
    // call.
    cellCount = delegate ? delegate->NumberOfCells(*this) : 0;
    LayOutRows();
}

void RecyclingListView::LayOutRows() {
    offsets.clear();
    sizes.clear();
    if (grid) {
        laidWidth = ContentWidth();
        columns = grid->ColumnCount(laidWidth);
        const float size = grid->CellFor(laidWidth).y;
        float top = gridTop;
        // Counts a partly filled row too: 12 cells in 5 columns give rows 0, 1 and 2, since 2 * 5
        // is below 12 and 3 * 5 is not.
        for (int row = 0; row * columns < cellCount; ++row) {
            offsets.push_back(top);
            sizes.push_back(size);
            top += size + grid->spacing.y;
        }
    } else {
        columns = 1;
        float top = padding.top;
        for (int i = 0; i < cellCount; ++i) {
            // Each cell is measured here, in sight or not, and a changed height takes effect only
            // at the next reload.
            const float size = delegate->CellSize(*this, i);
            offsets.push_back(top);
            sizes.push_back(size);
            top += size + spacing;
        }
    }
    RectOf(*Scroll().ContentNode()).SetHeight(ContentHeight());
}

void RecyclingListView::ReloadData(float position) {
    Rebuild();
    const float range = std::max(ContentHeight() - ViewportHeight(), 0.0f);
    SetScrollOffset(std::clamp(position, 0.0f, 1.0f) * range);
    // The offset just set is at least 0, so -1 cannot match it and UpdateVisible does not return
    // early with the views recycled.
    shownTop = -1;
    UpdateVisible();
}

void RecyclingListView::ReloadDataInPlace() {
    Rebuild();
    shownTop = -1;
    UpdateVisible();
}

float RecyclingListView::NormalizedPosition() const {
    const float range = ContentHeight() - ViewportHeight();
    if (range <= 0) return 0;
    const float offset = RectOf(*Scroll().ContentNode()).AnchoredPosition().y;
    return std::clamp(offset / range, 0.0f, 1.0f);
}

void RecyclingListView::SetScrollOffset(float offset) {
    Scroll().StopMovement();
    auto& content = RectOf(*Scroll().ContentNode());
    content.SetAnchoredPosition({content.AnchoredPosition().x, offset});
}

void RecyclingListView::JumpToDataIndex(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return;
    const float range = std::max(ContentHeight() - ViewportHeight(), 0.0f);
    // Capped at the scroll range: with 1000 of content in a view of 400, a cell at 900 scrolls to
    // 600 and sits below the view's top.
    SetScrollOffset(std::min(offsets[static_cast<size_t>(RowOf(dataIndex))], range));
    UpdateVisible();
}

float RecyclingListView::OffsetOfDataIndex(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0;
    return offsets[static_cast<size_t>(RowOf(dataIndex))];
}

// The pointer is borrowed, and once the cell scrolls away the same view may show another index, so
// don't keep it.
Engine::Node* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
    const auto found = active.find(dataIndex);
    return found == active.end() ? nullptr : found->second.get();
}

void RecyclingListView::RefreshActiveCellViews() {
    if (!onRefreshCellView) return;
    // The callback must not reload the list or recycle views, as that would change `active` during
    // this loop.
    for (const auto& [index, view] : active) onRefreshCellView(*view, index);
}

void RecyclingListView::LateUpdate() {
    UpdateVisible();
}

void RecyclingListView::UpdateVisible() {
    if (!delegate) return;
    const float top = RectOf(*Scroll().ContentNode()).AnchoredPosition().y;
    const float height = ViewportHeight();
    const float width = grid ? ContentWidth() : 0;
    if (top == shownTop && height == shownHeight && width == shownWidth) return;
    // A grid's columns follow its width.
    if (grid && width != laidWidth) LayOutRows();
    shownTop = top;
    shownHeight = height;
    shownWidth = width;
    const int rows = static_cast<int>(offsets.size());
    // The rows that reach into [top, top + height]: a binary search, whatever the count.
    int firstRow =
        static_cast<int>(std::upper_bound(offsets.begin(), offsets.end(), top) - offsets.begin()) -
        1;
    // With tops 0, 110, 220 and 330, a top of 110 and a height of 200, the searches give rows 1
    // and 2, which `extraRows` then widens within the list's ends.
    firstRow = std::max(firstRow - extraRows, 0);
    int lastRow = static_cast<int>(std::lower_bound(offsets.begin(), offsets.end(), top + height) -
                                   offsets.begin()) -
                  1;
    lastRow = std::min(lastRow + extraRows, rows - 1);
    const int first = firstRow * columns;
    const int last = std::min(cellCount - 1, (lastRow + 1) * columns - 1);
    // Collected first because Recycle erases from `active`, which would break the loop over it.
    // Recycling before building also lets entering cells reuse these views at once.
    std::vector<int> leaving;
    for (const auto& [index, view] : active)
        if (index < first || index > last) leaving.push_back(index);
    for (int index : leaving) Recycle(index);
    bool placed = false;
    for (int i = first; i <= last; ++i) {
        if (active.contains(i)) continue;
        auto view = delegate->CellView(*this, i);
        if (!view) continue;
        if (!grid) {
            auto& rect = RectOf(*view);
            rect.SetAnchors({0, 1}, {1, 1});
            rect.SetPivot({0.5f, 1});
            // Offsets grow downwards but y grows upwards, hence the signs: a top of 110 and a size
            // of 100 put the edges at -110 and -210.
            rect.SetOffsets({padding.left, -offsets[i] - sizes[i]}, {-padding.right, -offsets[i]});
        }
        view->SetActive(true);
        active[i] = std::move(view);
        placed = true;
    }
    // A recycled view may come back for any cell: the views stand in the content in the order of
    // their cells, as they are seen, whichever view each cell got.
    if (placed) {
        // The map iterates by ascending index, so moving each view to the end in turn leaves them
        // sorted, behind the pooled ones.
        for (const auto& [index, view] : active) view->SetAsLastSibling();
    }
    if (grid) {
        // Stands in for the rows not built above: with a top padding of 10 and rows 110 apart,
        // starting at row 2 gives 230.
        grid->padding.top = rows > 0 ? offsets[static_cast<size_t>(firstRow)] : gridTop;
        grid->SetDirty();
    }
}

}  // namespace Velkar
