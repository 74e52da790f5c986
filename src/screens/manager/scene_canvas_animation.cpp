/*
 * Moves a screen's panel between its resting place and a point one screen width or height away, in
 * for a show and out for a hide. Show and Hide set the state, Start works out both ends and
 * launches Slide, which moves the panel frame by frame and calls the matching callback at the end.
 * A generation number makes an older slide stop once a newer one has started.
 */
#include "screens/manager/scene_canvas_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"

namespace Velkar {

void SceneCanvasAnimation::Init(float managerSeconds) {
    animationTime = managerSeconds > 0 ? managerSeconds : kDefaultSeconds;
}

void SceneCanvasAnimation::HideBeforeShowing() {
    if (const auto rect = panelRect.lock()) rect->SetAnchoredPosition(kOutOfSight);
}

glm::vec2 SceneCanvasAnimation::ScreenSize() const {
    if (const auto rect = canvasRect.lock()) return rect->Size();
    if (const auto rect = panelRect.lock()) {
        if (const Engine::Canvas* canvas = rect->GetCanvas()) return canvas->Size();
    }
    return {1080, 1920};
}

void SceneCanvasAnimation::Show(Engine::Component& owner) {
    state = State::SHOW;
    Start(owner);
}

void SceneCanvasAnimation::Hide(Engine::Component& owner) {
    state = State::HIDE;
    Start(owner);
}

void SceneCanvasAnimation::Start(Engine::Component& owner) {
    const glm::vec2 size = ScreenSize();
    glm::vec2 edge = posStart;
    switch (animationDirection) {
        case AnimationDirection::FROM_BOTTOM:
            edge = {0, -size.y};
            break;
        case AnimationDirection::FROM_TOP:
            edge = {0, size.y};
            break;
        case AnimationDirection::FROM_RIGHT:
            edge = {size.x, 0};
            break;
        case AnimationDirection::FROM_LEFT:
            edge = {-size.x, 0};
            break;
    }
    // FROM_RIGHT on a 1080 by 1920 screen gives the edge (1080, 0): a show runs from there to (0,
    // 0), a hide the other way.
    if (state == State::SHOW) {
        posStart = edge;
        posEnd = {0, 0};
    } else {
        posStart = {0, 0};
        posEnd = edge;
    }
    if (const auto rect = panelRect.lock()) rect->SetAnchoredPosition(posStart);
    owner.StartRoutine(Slide(this, ++generation));
}

Engine::Task<> SceneCanvasAnimation::Slide(SceneCanvasAnimation* self, std::uint64_t generation) {
    const double totalMs = std::max(0.0f, self->animationTime) * 1000.0;
    const bool easeOut = self->state == State::SHOW;
    double elapsed = 0;
    while (elapsed < totalMs) {
        co_await Engine::NextFrame();
        // A newer slide has started since: this one ends without a callback and leaves position
        // and state to the other.
        if (generation != self->generation) co_return;
        elapsed += Engine::Loop::Current().Time().RealDeltaMs();
        const double t = std::clamp(elapsed / totalMs, 0.0, 1.0);
        const double half = std::numbers::pi / 2;
        // The show slows towards its end and the hide gathers speed: at half time sin gives about
        // 0.71 of the way, 1 - cos about 0.29.
        const float eased = float(easeOut ? std::sin(t * half) : 1 - std::cos(t * half));
        if (const auto rect = self->panelRect.lock())
            rect->SetAnchoredPosition(self->posStart + (self->posEnd - self->posStart) * eased);
    }
    if (generation != self->generation) co_return;
    if (const auto rect = self->panelRect.lock()) rect->SetAnchoredPosition(self->posEnd);
    const State ended = self->state;
    // IDLE is set before the callback, which may itself start another slide.
    self->state = State::IDLE;
    if (ended == State::HIDE && self->OnHiddenComplete) self->OnHiddenComplete();
    if (ended == State::SHOW && self->OnShowComplete) self->OnShowComplete();
}

}  // namespace Velkar
