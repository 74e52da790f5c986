/*
 * Moves a scroll view's content to a position, an offset or a target element, and sizes a view to
 * its content. The ScrollTo calls and ScrollIntoView work in normalized positions, where y is 1 at
 * the top, while ScrollToXPos and ScrollToYPos write the content's anchored position in its own
 * units. Overloads that take a target first turn its world rectangle into a distance from the
 * content's top-left corner. A duration of zero or less applies the result at once; otherwise a
 * routine on the scroll view eases towards it frame by frame.
 */
#include "widgets/lists/scroll_rect_util.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/layout/layout_group.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar {
namespace {

// Starts fast and slows towards the end: halfway through the time, 0.5 gives 0.75. The input must
// stay within 0 to 1, as the curve turns back after 1.
float EaseOutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}

// Moves the value from its current reading to `to` over `seconds` of game time.
Engine::Task<> Tween(std::weak_ptr<Engine::ScrollView> view, glm::vec2 from, glm::vec2 to,
                     float seconds, bool normalised) {
    double elapsed = 0;
    while (elapsed < seconds * 1000.0) {
        co_await Engine::NextFrame();
        // Locked anew after each wait, so the tween does not keep the view alive between frames
        // and ends quietly once it is gone.
        const auto scroll = view.lock();
        if (!scroll || scroll->IsDestroyed()) co_return;
        elapsed += Engine::Loop::Current().Time().DeltaMs();
        // The cap makes the last step land on `to`: at 16 ms a frame, a 0.3 s tween reaches 304 ms
        // on frame 19 and counts as 1.
        const float t = EaseOutQuad(float(std::min(1.0, elapsed / (seconds * 1000.0))));
        const glm::vec2 at = from + (to - from) * t;
        if (normalised) {
            scroll->SetNormalizedPosition(at);
        } else {
            scroll->Content()->SetAnchoredPosition(at);
        }
    }
}

Engine::Task<> Start(Engine::ScrollView& scroll, glm::vec2 from, glm::vec2 to, float seconds,
                     bool normalised) {
    return scroll.StartRoutine(
        Tween(std::weak_ptr(scroll.Self<Engine::ScrollView>()), from, to, seconds, normalised));
}

// Offsets of the target's top-left corner from the content's, in content units.
glm::vec2 OffsetInContent(Engine::ScrollView& scroll, Engine::RectTransform& target) {
    const Engine::Rect content = scroll.Content()->WorldRect();
    const Engine::Rect at = target.WorldRect();
    // World distances are divided by the scale to get content units; the small floor avoids
    // dividing by zero while the content is scaled to nothing.
    const glm::vec2 scale = glm::max(scroll.Content()->WorldScale(), glm::vec2(0.0001f));
    // World y grows upwards, so the tops are compared: a content top at 1000 and a target top at
    // 800 under a scale of 2 give 100.
    return {(at.x - content.x) / scale.x,
            ((content.y + content.height) - (at.y + at.height)) / scale.y};
}

glm::vec2 ViewportSize(Engine::ScrollView& scroll) {
    return scroll.GetNode()->Get<Engine::RectTransform>()->Size();
}

}  // namespace

float ScrollRectUtil::ClampOffset(float offset, float content, float viewport) {
    // Limits the far end only: with 1000 of content and a viewport of 400, 700 becomes 600 and 500
    // stays. Content shorter than the viewport gives 0 for an offset of 0 or more.
    if (content < viewport + offset) offset = std::max(content - viewport, 0.0f);
    return offset;
}

void ScrollRectUtil::ScrollTo(Engine::ScrollView& scrollRect, float verticalPercent,
                              float horizontalPercent, float duration) {
    scrollRect.StopMovement();
    // The parameters come vertical first, but the vector is x, then y. Both are fractions from 0
    // to 1, not hundredths.
    const glm::vec2 to{horizontalPercent, verticalPercent};
    if (duration <= 0) {
        scrollRect.SetNormalizedPosition(to);
        return;
    }
    Start(scrollRect, scrollRect.NormalizedPosition(), to, duration, true);
}

void ScrollRectUtil::ScrollTo(Engine::ScrollView& scrollRect, Engine::RectTransform& target,
                              float duration) {
    // Reads the rectangles as they stand, without forcing a layout as ScrollIntoView does, so the
    // target must already be laid out.
    const glm::vec2 offset = OffsetInContent(scrollRect, target);
    const glm::vec2 content = scrollRect.Content()->Size();
    const glm::vec2 view = ViewportSize(scrollRect);
    glm::vec2 position = scrollRect.NormalizedPosition();
    // An axis that is switched off or already fits keeps its current position, and the size test
    // also keeps the divisor above zero.
    if (scrollRect.horizontal && content.x > view.x)
        position.x = std::clamp(offset.x / (content.x - view.x), 0.0f, 1.0f);
    if (scrollRect.vertical && content.y > view.y)
        position.y = 1 - std::clamp(offset.y / (content.y - view.y), 0.0f, 1.0f);
    ScrollTo(scrollRect, position.y, position.x, duration);
}

// Moves as little as possible. An item before the view, or longer than it, is aligned by its
// start; one past the end by its end. With the view at 100 and 400 long, an item at 480 of length
// 50 gives 130, and one at 200 leaves 100.
float ScrollRectUtil::IntoViewOffset(float item, float length, float view, float viewport) {
    if (item < view || length > viewport) return item;
    if (item + length > view + viewport) return item + length - viewport;
    return view;
}

void ScrollRectUtil::ScrollIntoView(Engine::ScrollView& scrollRect, Engine::RectTransform& target) {
    // Opened in the same frame as its screen, the strip has not been laid out yet.
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent())
        ui->ForceLayout(*scrollRect.GetNode());
    scrollRect.StopMovement();
    const Engine::RectTransform* contentRect = scrollRect.Content();
    if (!contentRect) return;
    const Engine::Rect content = contentRect->WorldRect();
    const Engine::Rect view = scrollRect.GetNode()->Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect at = target.WorldRect();
    const glm::vec2 scale = glm::max(contentRect->WorldScale(), glm::vec2(0.0001f));
    glm::vec2 position = scrollRect.NormalizedPosition();
    if (scrollRect.horizontal && content.width > view.width) {
        // Item and view are both measured from the content's left edge in content units, so the
        // result is itself a scroll offset.
        const float start = IntoViewOffset((at.x - content.x) / scale.x, at.width / scale.x,
                                           (view.x - content.x) / scale.x, view.width / scale.x);
        position.x = start / ((content.width - view.width) / scale.x);
    }
    if (scrollRect.vertical && content.height > view.height) {
        // Measured down from the tops.
        const float top = content.y + content.height;
        const float start =
            IntoViewOffset((top - (at.y + at.height)) / scale.y, at.height / scale.y,
                           (top - (view.y + view.height)) / scale.y, view.height / scale.y);
        // Flipped because the offset counts from the top: an offset of 150 in a range of 600
        // becomes 0.75.
        position.y = 1 - start / ((content.height - view.height) / scale.y);
    }
    // A view pulled past an edge can give an offset outside the range, so the result is brought
    // back within 0 to 1.
    scrollRect.SetNormalizedPosition(glm::clamp(position, glm::vec2(0), glm::vec2(1)));
}

void ScrollRectUtil::ScrollToYPos(Engine::ScrollView& scrollRect, float yPos, float duration) {
    scrollRect.StopMovement();
    Engine::RectTransform& content = *scrollRect.Content();
    // Here a positive anchored y is the distance scrolled down, so the clamped offset is used
    // without a change of sign.
    yPos = ClampOffset(yPos, content.Size().y, ViewportSize(scrollRect).y);
    const glm::vec2 from = content.AnchoredPosition();
    if (duration <= 0) {
        content.SetAnchoredPosition({from.x, yPos});
        return;
    }
    Start(scrollRect, from, {from.x, yPos}, duration, false);
}

void ScrollRectUtil::ScrollToYPos(Engine::ScrollView& scrollRect, Engine::RectTransform& targetRect,
                                  float duration) {
    ScrollToYPos(scrollRect, OffsetInContent(scrollRect, targetRect).y, duration);
}

void ScrollRectUtil::ScrollToXPos(Engine::ScrollView& scrollRect, float xPos, float duration) {
    scrollRect.StopMovement();
    Engine::RectTransform& content = *scrollRect.Content();
    // Clamped as a positive distance first and negated only when written: an offset of 300 puts
    // the content at x = -300.
    xPos = ClampOffset(xPos, content.Size().x, ViewportSize(scrollRect).x);
    const glm::vec2 from = content.AnchoredPosition();
    // The content moves left as the view scrolls right.
    if (duration <= 0) {
        content.SetAnchoredPosition({-xPos, from.y});
        return;
    }
    Start(scrollRect, from, {-xPos, from.y}, duration, false);
}

void ScrollRectUtil::ScrollToXPos(Engine::ScrollView& scrollRect, Engine::RectTransform& targetRect,
                                  float duration) {
    ScrollToXPos(scrollRect, OffsetInContent(scrollRect, targetRect).x, duration);
}

float ScrollRectUtil::FitHeightToContent(Engine::ScrollView& scrollRect, float maxHeight) {
    Engine::Node* view = scrollRect.GetNode();
    if (!view) return maxHeight;
    return FitFrameToContent(scrollRect, *view, maxHeight, 0);
}

float ScrollRectUtil::FittedViewHeight(Engine::ScrollView& scrollRect, float maxHeight) {
    Engine::RectTransform* content = scrollRect.Content();
    Engine::Node* view = scrollRect.GetNode();
    // Returns before `vertical` is touched, so scrolling stays as it was set.
    if (!content || !view) return maxHeight;
    // Measured at the content's own width, which leaves the scroll bar its lane: a grid that
    // takes one cell fewer there wraps into the rows it will show.
    const auto viewRect = view->Get<Engine::RectTransform>();
    const float width = content->Size().x > 0 ? content->Size().x
                        : viewRect            ? viewRect->Size().x
                                              : 0;
    // Content not measured yet keeps the whole height rather than collapsing the view.
    const float measured = Engine::MeasureNode(*content, 1, width).preferred;
    const float height = measured > 0 ? std::min(measured, maxHeight) : maxHeight;
    // Scrolling is on only when the height reaches the limit: with a limit of 500, content of 300
    // gives 300 and turns it off, while content of 700 gives 500 and turns it on. Unmeasured
    // content also leaves it on.
    scrollRect.vertical = height >= maxHeight;
    return height;
}

float ScrollRectUtil::FitFrameToContent(Engine::ScrollView& scrollRect, Engine::Node& frame,
                                        float maxHeight, float frameExtra) {
    // The extra is added after the limit, so `maxHeight` bounds the view and not the frame: 500
    // with an extra of 40 can make a frame of 540.
    const float height = FittedViewHeight(scrollRect, maxHeight) + frameExtra;
    FittedHeight::SetLayoutHeight(frame, height);
    return height;
}

}  // namespace Velkar
