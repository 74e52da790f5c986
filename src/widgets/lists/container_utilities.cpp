/*
 * Sets a row's spacing by summing its padding and the widths of its leading laid-out children,
 * then dividing what is left of the parent's width by the count.
 */
#include "widgets/lists/container_utilities.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar {

void ContainerUtilities::FixSpacingLayoutGroup(Engine::LinearLayout* horizontalLayoutGroup,
                                               int amount, bool half) {
    if (!horizontalLayoutGroup) {
        LogError(Engine::LogChannel::Ui, "horizontalLayoutGroup is null");
        return;
    }
    // A zero or negative amount counts as one, which keeps the division below from meeting zero.
    const int count = std::max(amount, 1);
    float sum = horizontalLayoutGroup->padding.left + horizontalLayoutGroup->padding.right;
    int counted = 0;
    for (const auto& child : horizontalLayoutGroup->GetNode()->Children()) {
        if (!child->ActiveSelf()) continue;
        if (const auto item = child->Get<Engine::LayoutItem>(); item && item->ignoreLayout)
            continue;
        const auto rect = child->Get<Engine::RectTransform>();
        if (!rect) continue;
        if (counted < count) {
            sum += rect->Size().x;
        } else {
            if (half) sum += rect->Size().x / 2;
            break;
        }
        ++counted;
    }
    const Engine::Node* parent = horizontalLayoutGroup->GetNode()->Parent();
    const auto parentRect = parent ? parent->Get<Engine::RectTransform>() : nullptr;
    const float width = parentRect ? parentRect->Size().x : 0;
    // With a parent 500 wide, padding 20 in total, children 100 wide, amount 3 and half set, the
    // sum is 370 and the spacing 130 / 3, about 43.3. Children wider than the parent give zero,
    // not overlap.
    horizontalLayoutGroup->spacing.x = std::max(width - sum, 0.0f) / float(count);
    horizontalLayoutGroup->SetDirty();
}

}  // namespace Velkar
