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
    // The list sizes its content itself.
    if (auto fitter = Scroll().ContentNode()->Get<Engine::SizeFitter>())
        fitter->vertical = Engine::FitMode::Unconstrained;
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
    if (offsets.empty()) return 0;
    return offsets.back() + sizes.back() + padding.bottom;
}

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
    if (auto rect = view->Get<Engine::RectTransform>()) {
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
    pools[prefabOf[view.get()]].push_back(std::move(view));
}

void RecyclingListView::ReloadData(float position) {
    while (!active.empty()) Recycle(active.begin()->first);
    offsets.clear();
    sizes.clear();
    const int count = delegate ? delegate->NumberOfCells(*this) : 0;
    float top = padding.top;
    for (int i = 0; i < count; ++i) {
        const float size = delegate->CellSize(*this, i);
        offsets.push_back(top);
        sizes.push_back(size);
        top += size + spacing;
    }
    RectOf(*Scroll().ContentNode()).SetHeight(ContentHeight());
    const float range = std::max(ContentHeight() - ViewportHeight(), 0.0f);
    SetScrollOffset(std::clamp(position, 0.0f, 1.0f) * range);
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
    SetScrollOffset(std::min(offsets[dataIndex], range));
    UpdateVisible();
}

float RecyclingListView::OffsetOfDataIndex(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0;
    return offsets[static_cast<size_t>(dataIndex)];
}

Engine::Node* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
    const auto found = active.find(dataIndex);
    return found == active.end() ? nullptr : found->second.get();
}

void RecyclingListView::RefreshActiveCellViews() {
    if (!onRefreshCellView) return;
    for (const auto& [index, view] : active) onRefreshCellView(*view, index);
}

void RecyclingListView::LateUpdate() {
    UpdateVisible();
}

void RecyclingListView::UpdateVisible() {
    if (!delegate) return;
    const float top = RectOf(*Scroll().ContentNode()).AnchoredPosition().y;
    const float height = ViewportHeight();
    if (top == shownTop && height == shownHeight) return;
    shownTop = top;
    shownHeight = height;
    const int count = NumberOfCells();
    // The cells that reach into [top, top + height]: a binary search, whatever the count.
    int first =
        static_cast<int>(std::upper_bound(offsets.begin(), offsets.end(), top) - offsets.begin()) -
        1;
    first = std::max(first, 0);
    int last = static_cast<int>(std::lower_bound(offsets.begin(), offsets.end(), top + height) -
                                offsets.begin()) -
               1;
    last = std::min(last, count - 1);
    std::vector<int> leaving;
    for (const auto& [index, view] : active)
        if (index < first || index > last) leaving.push_back(index);
    for (int index : leaving) Recycle(index);
    bool placed = false;
    for (int i = first; i <= last; ++i) {
        if (active.contains(i)) continue;
        auto view = delegate->CellView(*this, i);
        if (!view) continue;
        auto& rect = RectOf(*view);
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetOffsets({padding.left, -offsets[i] - sizes[i]}, {-padding.right, -offsets[i]});
        view->SetActive(true);
        active[i] = std::move(view);
        placed = true;
    }
    // A recycled view may come back for any cell: the views stand in the content in the order of
    // their cells, as they are seen, whichever view each cell got.
    if (placed) {
        for (const auto& [index, view] : active) view->SetAsLastSibling();
    }
}

}  // namespace Velkar
