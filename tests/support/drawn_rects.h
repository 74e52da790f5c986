// Where nodes are drawn, for tests that check what overlaps what.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"

namespace Velkar::Testing {

inline Engine::Rect DrawnRect(const Engine::Node& node) {
    return node.Get<Engine::RectTransform>()->WorldRect();
}

// Two rectangles share more than a rounding's width and height.
inline bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    const Engine::Rect common = a.Intersect(b);
    return common.width > 0.5F && common.height > 0.5F;
}

inline bool Inside(const Engine::Rect& outer, const Engine::Rect& inner) {
    constexpr float kSlack = 0.01F;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.Right() <= outer.Right() + kSlack && inner.Top() <= outer.Top() + kSlack;
}

}  // namespace Velkar::Testing
