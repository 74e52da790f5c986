// Where nodes are drawn and what they read, for tests that check what overlaps what.
#pragma once

#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"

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

// The popup window that `node` is laid out in: the "window" panel beside one of its ancestors.
// None when the node stands in no window.
inline const Engine::Node* WindowAround(const Engine::Node& node) {
    for (const Engine::Node* up = node.Parent(); up; up = up->Parent()) {
        for (const auto& child : up->Children()) {
            const auto panel = child->Get<Engine::Panel>();
            if (panel && panel->styleName == "window") return child.get();
        }
    }
    return nullptr;
}

// The rectangle less `margin` on every side.
inline Engine::Rect Inset(const Engine::Rect& rect, float margin) {
    return {rect.x + margin, rect.y + margin, rect.width - 2 * margin, rect.height - 2 * margin};
}

// The size a label's text is drawn at, in the screen's design units: a cell scaled down draws
// its texts smaller than their layout's size.
inline float DrawnTextSize(const Engine::Label& label) {
    const auto rect = label.GetNode()->Get<Engine::RectTransform>();
    const float local = rect->Size().y;
    const float size = label.Layout().fontSize;
    return local > 0 ? size * rect->WorldRect().height / local : size;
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
