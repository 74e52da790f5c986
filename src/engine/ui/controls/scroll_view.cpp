/*
 * Moves a content node inside a viewport in answer to drags, wheel steps and position requests,
 * and lets it coast or spring back between them. The drag handlers place the content directly,
 * while LateUpdate measures its speed during a drag and uses that speed once the drag has ended.
 * Overshoot is the shared measure of how far the content lies from its allowed place; dragging,
 * wheel, spring and clamping build on it. Movement is written through MoveContent, which leaves
 * locked axes alone and reports the new normalised position.
 */
#include "engine/ui/controls/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"

namespace Velkar::Engine {
namespace {

// How far the content follows a pull past the edge: less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    // The result nears viewSize but never reaches it: in a view of 1000, a pull of 100 past the
    // edge shows as about 52, and a pull of 1000 as about 355. The sign follows overStretch.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target; it then lands exactly there with no speed
    // left, so the spring does not swing to the other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

// In units per second. Speed decays by a factor and would never reach zero by itself, so anything
// slower than this is set to zero and LateUpdate can leave the content at rest.
constexpr float minSpeed = 1;

}  // namespace

RectTransform* ScrollView::Content() const {
    Node* node = ContentNode();
    return node ? node->Get<RectTransform>().get() : nullptr;
}

// Looked up by name at each call, so a replaced content node is picked up. The pointer does not
// own the node, and callers must handle null.
Node* ScrollView::ContentNode() const {
    const Node* node = GetNode();
    const auto content = node ? node->Find("content") : nullptr;
    return content.get();
}

glm::vec2 ScrollView::Local(glm::vec2 canvasPoint) const {
    return GetNode()->Get<RectTransform>()->ToLocal(canvasPoint);
}

ScrollView::Bounds ScrollView::GetBounds() const {
    Bounds b{};
    const auto view = GetNode() ? GetNode()->Get<RectTransform>() : nullptr;
    const RectTransform* content = Content();
    if (!view || !content) return b;
    b.viewMax = view->Size();
    // World rectangles include the viewport's scale; dividing by it gives the viewport's own
    // units, with the view running from 0 to its size. The tiny floor avoids dividing by zero for
    // a view scaled to nothing.
    const glm::vec2 scale = glm::max(glm::abs(view->WorldScale()), glm::vec2(1e-6f));
    const Rect& v = view->WorldRect();
    const Rect& c = content->WorldRect();
    b.contentMin = (c.Min() - v.Min()) / scale;
    b.contentMax = b.contentMin + c.Size() / scale;
    return b;
}

// Returns the correction to add after the content has moved by delta, zero on locked axes. With a
// view of 0..500 and content at -300..600, a delta of 400 gives 100..1000, which leaves a gap at
// the low edge, so the result is -100; a delta of -150 gives -450..450 and the result is 50.
glm::vec2 ScrollView::Overshoot(glm::vec2 delta) const {
    const Bounds b = GetBounds();
    glm::vec2 offset{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const float low = b.contentMin[axis] + delta[axis];
        const float high = b.contentMax[axis] + delta[axis];
        const float content = high - low;
        const float view = b.viewMax[axis] - b.viewMin[axis];
        if (content < view && centreShortContent) {
            offset[axis] = (b.viewMin[axis] + b.viewMax[axis]) / 2 - (low + high) / 2;
        } else if (content < view) {
            // Short content rests at the top (or the left).
            offset[axis] = axis == 1 ? b.viewMax[axis] - high : b.viewMin[axis] - low;
        } else if (low > b.viewMin[axis]) {
            offset[axis] = b.viewMin[axis] - low;
        } else if (high < b.viewMax[axis]) {
            offset[axis] = b.viewMax[axis] - high;
        }
    }
    return offset;
}

glm::vec2 ScrollView::NormalizedPosition() const {
    const Bounds b = GetBounds();
    glm::vec2 position{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float content = b.contentMax[axis] - b.contentMin[axis];
        const float view = b.viewMax[axis] - b.viewMin[axis];
        // With nothing to scroll the division below would be by zero or a negative length, so the
        // answer is just 0 or 1.
        if (view >= content) {
            position[axis] = b.viewMin[axis] > b.contentMin[axis] ? 1.0f : 0.0f;
        } else {
            // For a view of 0..500 and content at -300..600, 300 of the 400 hidden units lie below
            // the view, which gives 0.75.
            position[axis] = (b.viewMin[axis] - b.contentMin[axis]) / (content - view);
        }
    }
    return position;
}

void ScrollView::SetNormalizedPosition(glm::vec2 wanted) {
    RectTransform* content = Content();
    if (!content) return;
    const Bounds b = GetBounds();
    glm::vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden =
            (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        // The inverse of NormalizedPosition: with 400 units hidden, 0.75 puts the content's lower
        // edge at -300. The difference from the present edge is then added to the anchored
        // position, so the content's anchors and pivot need not be known.
        const float newMin = b.viewMin[axis] - std::clamp(wanted[axis], 0.0f, 1.0f) * hidden;
        position[axis] += newMin - b.contentMin[axis];
    }
    // Left-over speed would carry the content away from the requested place on the next frame.
    velocity = {0, 0};
    MoveContent(position);
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

std::uint32_t ScrollView::PointerEvents() const {
    return PointerDownEvent | PointerDragEvent | PointerScrollEvent;
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    // A press catches coasting content at once, even if no drag follows.
    velocity = {0, 0};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    RectTransform* content = Content();
    if (!content) return;
    dragging = true;
    // OnDrag works from these two starting points instead of adding up steps, so corrections at an
    // edge do not build up and the content stays with the pointer when it comes back.
    pointerStart = Local(event.position);
    contentStart = content->AnchoredPosition();
    previousPosition = contentStart;
    velocity = {0, 0};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    RectTransform* content = Content();
    if (!dragging || !content) return;
    const glm::vec2 current = content->AnchoredPosition();
    glm::vec2 position = contentStart + (Local(event.position) - pointerStart);
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (movement != ScrollMovement::Unrestricted) {
        // Bounds describe the content where it is now, so the proposed move is passed as a
        // difference. Adding the offset puts the content exactly on the edge.
        const glm::vec2 offset = Overshoot(position - current);
        position += offset;
        if (movement == ScrollMovement::Elastic) {
            const glm::vec2 view = GetBounds().viewMax;
            for (int axis = 0; axis < 2; ++axis) {
                // Lets part of the pull back in: 100 past the edge of a 1000 view gives an offset
                // of -100, and subtracting about -52 leaves the content 52 beyond the edge.
                if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view[axis]);
            }
        }
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    // The velocity stays, and LateUpdate turns it into the flick.
    dragging = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    RectTransform* content = Content();
    if (!content) return;
    const glm::vec2 current = content->AnchoredPosition();
    glm::vec2 position = current;
    if (vertical) {
        position.y -= event.scroll.y * wheelStep;
        if (horizontal) position.x -= event.scroll.x * wheelStep;
    } else if (horizontal) {
        // A view that scrolls only sideways also answers an ordinary vertical wheel.
        const float steps = event.scroll.x != 0 ? event.scroll.x : event.scroll.y;
        position.x += steps * wheelStep;
    }
    // The wheel stops at the edge even in Elastic mode; the rubber band belongs to dragging.
    if (movement != ScrollMovement::Unrestricted) position += Overshoot(position - current);
    velocity = {0, 0};
    MoveContent(position);
}

void ScrollView::LateUpdate() {
    RectTransform* content = Content();
    const Loop* loop = Loop::TryCurrent();
    if (!content || !loop) return;
    const float dt = static_cast<float>(loop->Time().RealDeltaMs() / 1000.0);
    // A frame without elapsed time can move nothing, and the speed measurement below divides by
    // dt.
    if (dt <= 0) return;
    if (!dragging) SettleShortContent();
    const glm::vec2 current = content->AnchoredPosition();
    if (!dragging) {
        const glm::vec2 offset = Overshoot();
        if (offset != glm::vec2(0) || velocity != glm::vec2(0)) {
            glm::vec2 position = current;
            for (int axis = 0; axis < 2; ++axis) {
                if (axis == 0 ? !horizontal : !vertical) {
                    velocity[axis] = 0;
                    continue;
                }
                if (movement == ScrollMovement::Elastic && offset[axis] != 0) {
                    // The spring starts with the flick's own velocity, so content thrown past an
                    // edge slows and returns without a jerk.
                    position[axis] = SmoothDamp(current[axis], current[axis] + offset[axis],
                                                velocity[axis], elasticity, dt);
                    if (std::abs(velocity[axis]) < minSpeed) velocity[axis] = 0;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135, a speed of 1000 falls to 135 after one second, however many frames
                    // that took.
                    velocity[axis] *= std::pow(decelerationRate, dt);
                    if (std::abs(velocity[axis]) < minSpeed) velocity[axis] = 0;
                    position[axis] += velocity[axis] * dt;
                } else {
                    velocity[axis] = 0;
                }
            }
            // Clamped has no spring, so whatever inertia carried past the edge is taken back in
            // the same frame.
            if (movement == ScrollMovement::Clamped) position += Overshoot(position - current);
            MoveContent(position);
        }
    } else if (inertia) {
        const glm::vec2 measured = (current - previousPosition) / dt;
        // Blends in the newest measurement, 16 percent of it at dt 0.016, so one uneven frame
        // before release does not decide the flick. Frames of 0.1 seconds or more take the
        // measurement whole.
        velocity = glm::mix(velocity, measured, std::min(dt * 10, 1.0f));
    }
    previousPosition = content->AnchoredPosition();
    // Content or viewport may have been resized without any move here, which changes the
    // normalised position too.
    Notify();
    UpdateScrollbar();
}

void ScrollView::SettleShortContent() {
    if (!centreShortContent) return;
    const Bounds b = GetBounds();
    const glm::vec2 offset = Overshoot();
    // Used without a null check: LateUpdate calls this only after finding the content.
    glm::vec2 position = Content()->AnchoredPosition();
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const bool fits =
            b.contentMax[axis] - b.contentMin[axis] < b.viewMax[axis] - b.viewMin[axis];
        // Content that was laid out or resized goes straight to its place; one the player threw
        // springs back as usual.
        if (!fits || velocity[axis] != 0 || offset[axis] == 0) continue;
        position[axis] += offset[axis];
        moved = true;
    }
    if (moved) MoveContent(position);
}

void ScrollView::UpdateScrollbar() {
    const auto bar = GetNode() ? GetNode()->Find("scrollbar") : nullptr;
    if (!bar) return;
    const Bounds b = GetBounds();
    // There is a single bar; when both axes scroll it shows the vertical one.
    const int axis = vertical ? 1 : 0;
    const float view = b.viewMax[axis] - b.viewMin[axis];
    const float content = b.contentMax[axis] - b.contentMin[axis];
    // Half a unit of slack keeps rounding in the layout from showing a bar for content that fits.
    const bool scrolls = content > view + 0.5f;
    bar->SetActive(scrolls);
    if (!scrolls) return;
    constexpr float margin = scrollbarMargin;
    const float track = view - 2 * margin;
    // The thumb covers the visible share of the track: a view of 500 over content of 900 has a
    // track of 488 and a thumb of about 271. The minimum of 48 keeps it visible over very long
    // content.
    const float thumb = std::max(track * view / content, 48.0f);
    // An elastic pull takes the position outside 0..1; clamping keeps the thumb on its track.
    const float position = std::clamp(NormalizedPosition()[axis], 0.0f, 1.0f);
    const auto rect = bar->Get<RectTransform>();
    // The bar's own thickness is kept, with 10 used when none is set.
    const float width = rect->SizeDelta()[1 - axis] > 0 ? rect->SizeDelta()[1 - axis] : 10;
    if (axis == 1) {
        rect->SetAnchors({1, 0}, {1, 0});
        rect->SetPivot({1, 0});
        rect->SetSizeDelta({width, thumb});
        rect->SetAnchoredPosition({-margin, margin + (track - thumb) * position});
    } else {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({thumb, width});
        rect->SetAnchoredPosition({margin + (track - thumb) * position, margin});
    }
}

void ScrollView::MoveContent(glm::vec2 position) {
    RectTransform* content = Content();
    if (!content) return;
    glm::vec2 next = content->AnchoredPosition();
    if (horizontal) next.x = position.x;
    if (vertical) next.y = position.y;
    content->SetAnchoredPosition(next);
    Notify();
}

void ScrollView::Notify() {
    if (!onValueChanged) return;
    const glm::vec2 position = NormalizedPosition();
    if (position == lastNotified) return;
    // Stored before the call, so a handler that sets the same position again does not call itself
    // without end. The starting value of -1 lies outside the normal range, so a first position
    // within 0..1 is reported.
    lastNotified = position;
    const auto handler = onValueChanged;
    handler(position);
}

void ScrollView::OnDisable() {
    // Otherwise a drag or flick cut off by disabling would carry on when the view is enabled
    // again.
    dragging = false;
    velocity = {0, 0};
}

void ScrollView::OnObjectDestroyed() {
    onValueChanged = nullptr;
    Component::OnObjectDestroyed();
}

}  // namespace Velkar::Engine
