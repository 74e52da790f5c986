// Moves any scroll view to a position or brings a child into view, at once or animated.
#pragma once

#include "engine/task/task.h"

namespace Velkar::Engine {
class Node;
class RectTransform;
class ScrollView;
}  // namespace Velkar::Engine

namespace Velkar {

class ScrollRectUtil {
public:
    // Normalised positions (vertical 1 = top); a duration of 0 or less jumps.
    static void ScrollTo(Engine::ScrollView& scrollRect, float verticalPercent,
                         float horizontalPercent, float duration = 0);
    // The normalised positions that show `target`.
    static void ScrollTo(Engine::ScrollView& scrollRect, Engine::RectTransform& target,
                         float duration = 0);
    // Lays the view out and moves it the least that shows all of `target` (its start when it is
    // larger than the view), at once: a chosen tab or row opened from elsewhere is never left
    // outside the strip.
    static void ScrollIntoView(Engine::ScrollView& scrollRect, Engine::RectTransform& target);
    // The view's new start (offset from the content's start) that shows an item at `item` of
    // length `length` in a view of `viewport` now starting at `view`.
    static float IntoViewOffset(float item, float length, float view, float viewport);
    // The content's offset from the top, clamped so the view never runs past the end.
    static void ScrollToYPos(Engine::ScrollView& scrollRect, float yPos, float duration = 0);
    // Scrolls so that `targetRect` comes to the top of the view.
    static void ScrollToYPos(Engine::ScrollView& scrollRect, Engine::RectTransform& targetRect,
                             float duration = 0);
    static void ScrollToXPos(Engine::ScrollView& scrollRect, float xPos, float duration = 0);
    static void ScrollToXPos(Engine::ScrollView& scrollRect, Engine::RectTransform& targetRect,
                             float duration = 0);
    // The clamp of ScrollToYPos: past the end stops at content - viewport, never below 0.
    static float ClampOffset(float offset, float content, float viewport);
    // Gives a vertical view inside a column the height of its content, at most `maxHeight`, so
    // a short list leaves no empty well under it and a long one still scrolls; the height given.
    static float FitHeightToContent(Engine::ScrollView& scrollRect, float maxHeight);
    // The same for a view that fills a frame (a panel behind it, a margin around it): the frame,
    // laid out by its column, takes the view's fitted height plus `frameExtra`; that is returned.
    static float FitFrameToContent(Engine::ScrollView& scrollRect, Engine::Node& frame,
                                   float maxHeight, float frameExtra);
    // The height of the view's content, at most `maxHeight`, for a view whose frame the caller
    // sizes itself; the view scrolls only when the content is cut.
    static float FittedViewHeight(Engine::ScrollView& scrollRect, float maxHeight);
};

}  // namespace Velkar
