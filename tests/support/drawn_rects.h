// Where nodes are drawn and what they read, for tests that check what overlaps what.
#pragma once

#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"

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

// The label shown under `under` that reads `text`; none when no shown label reads it.
inline const Engine::Label* DrawnLabel(const Engine::Node& under, std::string_view text) {
    const Engine::Label* found = nullptr;
    under.Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (label && node.ActiveInHierarchy() && label->Text() == text) found = label.get();
        return found == nullptr;
    });
    return found;
}

}  // namespace Velkar::Testing
