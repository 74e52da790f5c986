/*
 * Works out heights for parts that hold rows and writes them to layout items or rectangles.
 * RowsFit is plain arithmetic on its measures, while TallScreenRows measures a live list every
 * frame and passes the numbers to Growth. What was last fitted is remembered, so an unchanged list
 * is left alone and its layout is not written again.
 */
#include "widgets/fitting/fitted_height.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar {

float RowsFit::Height(int rows) const {
    // `most` is applied after `fewest`, so it wins if the two conflict. With rowHeight 100, gap 10
    // and chrome 50, three rows give 50 + 300 + 20 = 370.
    const int shown = std::max(0, std::min(std::max(rows, fewest), most));
    const float height = chrome + static_cast<float>(shown) * rowHeight +
                         static_cast<float>(std::max(shown - 1, 0)) * gap;
    return std::min(height, tallest);
}

float RowsFit::GrownRowHeight(int rows, float room, float designRoom) const {
    if (rows <= 0) return rowHeight;
    // The smaller of two rooms counts: what the view gained over its design, and what the rows
    // leave free. With room 1000, designRoom 800 and four rows 700 high in all, spare is min(200,
    // 300) = 200, so each row gains 50. A list that overflows gives a negative spare, which
    // becomes 0.
    const float spare = std::min(room - designRoom, room - Height(rows));
    return rowHeight + std::max(0.0F, spare) / static_cast<float>(rows);
}

namespace FittedHeight {

void SetLayoutHeight(Engine::Node& node, float height) {
    auto item = node.Get<Engine::LayoutItem>();
    if (!item) item = node.Add<Engine::LayoutItem>();
    item->SetMinSize({item->minSize.x, height});
    item->SetPreferredSize({item->preferredSize.x, height});
}

void SetRectHeight(Engine::Node& node, float height) {
    if (const auto rect = node.Get<Engine::RectTransform>()) rect->SetHeight(height);
}

}  // namespace FittedHeight

namespace {

bool LaidOut(const Engine::Node& child) {
    const auto item = child.Get<Engine::LayoutItem>();
    return child.ActiveSelf() && child.Get<Engine::RectTransform>() &&
           !(item && item->ignoreLayout);
}

const Engine::RectTransform* ScreenOf(const Engine::Node& node) {
    const Engine::RectTransform* top = nullptr;
    // The walk goes on to the root and overwrites `top` each time, so the highest rectangle wins,
    // not the nearest.
    for (const Engine::Node* at = &node; at; at = at->Parent())
        if (const auto rect = at->Get<Engine::RectTransform>()) top = rect.get();
    return top;
}

}  // namespace

float TallScreenRows::Growth(float left, float tallerBy, int count, float lowest,
                             float shortRowsGrowth) {
    if (count <= 0) return 0;
    // Each row's share of the tall screen's extra height (RowsFit's rule, for rows of any
    // heights), and when short rows may grow, a share of the room still left, up to their limit.
    const float shown = static_cast<float>(count);
    float extra = std::max(0.0F, std::min(tallerBy, left)) / shown;
    // With left 300, tallerBy 200, four rows, lowest 100 and a limit of 1.5, the first share is
    // 50. That leaves 100, or 25 a row, which is under the cap of 50, so the growth is 75.
    if (shortRowsGrowth > 1)
        extra +=
            std::min(std::max(0.0F, left - extra * shown) / shown, lowest * (shortRowsGrowth - 1));
    return extra;
}

void TallScreenRows::LateUpdate() {
    const auto scroll = GetNode()->Get<Engine::ScrollView>();
    const auto view = GetNode()->Get<Engine::RectTransform>();
    Engine::Node* content = scroll ? scroll->ContentNode() : nullptr;
    const Engine::RectTransform* screen = ScreenOf(*GetNode());
    if (!view || !content || !screen || view->Size().y <= 0) return;
    const auto group = content->Get<Engine::LayoutGroup>();
    // Each row as its layout declares it: a copy keeps the height of the template it came from.
    std::vector<std::pair<Engine::Node*, float>> rows;
    float designed = 0;
    float lowest = std::numeric_limits<float>::infinity();
    for (const auto& child : content->Children()) {
        if (!LaidOut(*child)) continue;
        const float height = child->Get<Engine::RectTransform>()->DeclaredSize().y;
        rows.emplace_back(child.get(), height);
        designed += height;
        lowest = std::min(lowest, height);
    }
    const int count = static_cast<int>(rows.size());
    const float room = view->Size().y;
    // Rows drawn again in the same number come from the template without the growth given.
    const bool grown = std::ranges::all_of(rows, [&](const auto& row) {
        // Exact float equality works here because the same sum was stored when the growth was
        // given. A row without a layout item fails the test and brings on a new fit.
        const auto item = row.first->template Get<Engine::LayoutItem>();
        return item && item->preferredSize.y == row.second + givenExtra;
    });
    if (count == fittedRows && designed == fittedDesigned && room == fittedRoom &&
        screen->Size().y == fittedScreen && grown)
        return;
    fittedRows = count;
    fittedDesigned = designed;
    fittedRoom = room;
    fittedScreen = screen->Size().y;
    // The measures are stored before this return, so an empty list is not fitted again until
    // something changes. `lowest` is still infinite when there are no rows.
    if (count == 0 || lowest <= 0) return;
    const float gap = group ? group->spacing.y : 0;
    const float chrome = group ? group->padding.top + group->padding.bottom : 0;
    const float left = room - (chrome + designed + gap * static_cast<float>(count - 1));
    const float tallerBy = fittedScreen - FittedHeight::kDesignScreenHeight;
    const float extra = Growth(left, tallerBy, count, lowest, shortRowsGrowth);
    givenExtra = extra;
    for (const auto& [row, height] : rows) FittedHeight::SetLayoutHeight(*row, height + extra);
}

}  // namespace Velkar
