#include "widgets/fitting/fitted_height.h"

#include <algorithm>

#include "engine/scene/node.h"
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

}  // namespace Velkar
