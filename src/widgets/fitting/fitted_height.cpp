#include "widgets/fitting/fitted_height.h"

#include <algorithm>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar {

float RowsFit::Height(int rows) const {
    const int shown = std::max(0, std::min(std::max(rows, fewest), most));
    const float height = chrome + static_cast<float>(shown) * rowHeight +
                         static_cast<float>(std::max(shown - 1, 0)) * gap;
    return std::min(height, tallest);
}

float RowsFit::GrownRowHeight(int rows, float room, float designRoom) const {
    if (rows <= 0) return rowHeight;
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
    for (const Engine::Node* at = &node; at; at = at->Parent())
        if (const auto rect = at->Get<Engine::RectTransform>()) top = rect.get();
    return top;
}

}  // namespace

void TallScreenRows::LateUpdate() {
    const auto scroll = GetNode()->Get<Engine::ScrollView>();
    const auto view = GetNode()->Get<Engine::RectTransform>();
    Engine::Node* content = scroll ? scroll->ContentNode() : nullptr;
    const Engine::RectTransform* screen = ScreenOf(*GetNode());
    if (!view || !content || !screen || view->Size().y <= 0) return;
    const auto group = content->Get<Engine::LayoutGroup>();
    std::vector<Engine::Node*> rows;
    float designed = 0;
    for (const auto& child : content->Children()) {
        // The template, left inactive, declares the height its copies were made with.
        if (designed <= 0)
            designed = child->Get<Engine::RectTransform>()
                           ? child->Get<Engine::RectTransform>()->DeclaredSize().y
                           : 0;
        if (LaidOut(*child)) rows.push_back(child.get());
    }
    const int count = static_cast<int>(rows.size());
    const float room = view->Size().y;
    if (count == fittedRows && room == fittedRoom && screen->Size().y == fittedScreen) return;
    fittedRows = count;
    fittedRoom = room;
    fittedScreen = screen->Size().y;
    if (designed <= 0 || count == 0) return;
    const RowsFit fit{.rowHeight = designed,
                      .gap = group ? group->spacing.y : 0,
                      .chrome = group ? group->padding.top + group->padding.bottom : 0};
    const float designRoom = room - (fittedScreen - FittedHeight::kDesignScreenHeight);
    givenHeight = fit.GrownRowHeight(count, room, designRoom);
    if (shortRowsGrowth > 1)
        givenHeight = std::max(
            givenHeight, std::min(fit.GrownRowHeight(count, room, 0), designed * shortRowsGrowth));
    for (Engine::Node* row : rows) FittedHeight::SetLayoutHeight(*row, givenHeight);
}

}  // namespace Velkar
