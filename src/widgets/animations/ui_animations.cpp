/*
 * Animates nodes and graphics, partly with tweens and partly by writing values on each update. The
 * list-style animations take an index or count children and multiply it by a delay, so that
 * elements enter one after another. Where a layout group would fight the movement, it is switched
 * off and a routine enables it again after a computed time. AnimationRoutineGroup tracks running
 * progress objects so that they can be finished together. The looping decorations start on enable,
 * and on disable stop and restore a resting state.
 */
#include "widgets/animations/ui_animations.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/compatibility.hpp>

#include "engine/animation/clip/animator.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar {
namespace {

void KillAll(std::vector<Engine::Tween>& tweens) {
    for (Engine::Tween& tween : tweens) tween.Kill(false);
    tweens.clear();
}

void SetAlpha(Engine::Graphic& graphic, float alpha) {
    graphic.colour.a = alpha;
}

// The weak reference is copied into the coroutine, so the wait does not keep the layout alive, and
// a layout destroyed meanwhile is left alone.
Engine::Task<> EnableAfter(std::weak_ptr<Engine::Component> target, double seconds) {
    co_await Engine::Delay(seconds * 1000.0);
    if (const auto layout = target.lock(); layout && !layout->IsDestroyed())
        layout->SetEnabled(true);
}

}  // namespace

// ---- FadeAnimation

void FadeAnimation::OnStart() {
    if (!targetGroup) targetGroup = GetNode()->Get<Engine::CanvasGroup>();
    if (playOnStart) StartAnimation(0);
}

void FadeAnimation::StartAnimation(int index) {
    KillAll(animations);
    // Looked up here as well, because StartAnimation may be called before OnStart has run.
    if (!targetGroup) targetGroup = GetNode()->Get<Engine::CanvasGroup>();
    // The index staggers a list: with a delay of 0.1, element 0 starts at once and element 3 after
    // 0.3 seconds.
    const double wait = double(delay) * index;
    if (targetGroup) {
        // The start value is written at once, not when the delay ends, so an element waiting its
        // turn already shows it. Group and image are independent: either, both or neither may be
        // faded.
        targetGroup->alpha = from;
        animations.push_back(Engine::FadeTo(*targetGroup, to, time).SetDelay(wait).SetEase(ease));
    }
    if (targetImage) {
        SetAlpha(*targetImage, from);
        animations.push_back(Engine::FadeTo(*targetImage, to, time).SetDelay(wait).SetEase(ease));
    }
}

// ---- MoveAnimation

void MoveAnimation::StartAnimation(int index) {
    Engine::Node* target = targetTransform ? targetTransform.get() : GetNode();
    if (!target) return;
    // Old tweens are stopped before the position is reset; otherwise one still running could
    // overwrite the new start.
    KillAll(animations);
    target->SetLocalPosition(from);
    animations.push_back(
        Engine::MoveLocal(*target, to, time).SetDelay(double(delay) * index).SetEase(ease));
}

// ---- ScaleAnimation

void ScaleAnimation::OnStart() {
    // The grid is off from the start and comes back through the routine that StartAnimation
    // launches.
    if (auto* parent = GetNode()->Parent())
        if (auto grid = parent->Get<Engine::GridLayout>()) grid->SetEnabled(false);
}

void ScaleAnimation::StartAnimation(int index) {
    // Shrunk to nothing right away, so the element stays invisible during its delay; z stays 1 as
    // the drawing is flat.
    GetNode()->SetLocalScale({0, 0, 1});
    Engine::ScaleTo(*GetNode(), glm::vec3(1), animationDuration)
        .SetDelay(double(delayTime) * index)
        .SetEase(Engine::Ease::OutBack);
    if (auto* parent = GetNode()->Parent()) {
        if (auto grid = parent->Get<Engine::GridLayout>())
            StartRoutine(EnableLayoutAfter(grid, EndTime(index)));
    }
}

Engine::Task<> ScaleAnimation::EnableLayoutAfter(std::weak_ptr<Engine::Component> grid,
                                                 double seconds) {
    co_await EnableAfter(std::move(grid), seconds);
}

// ---- VerticalLayoutAnimation

void VerticalLayoutAnimation::OnEnable() {
    auto layout = GetNode()->Get<Engine::LinearLayout>();
    // An active layout would set the children's positions itself and undo the slide. The y values
    // read below are those the children already have.
    if (layout) layout->SetEnabled(false);
    int k = 0;
    for (const auto& child : GetNode()->Children()) {
        if (!child->ActiveSelf()) continue;
        auto rect = child->Get<Engine::RectTransform>();
        if (!rect) continue;
        const float y = rect->AnchoredPosition().y;
        // Starts one own width left of the anchor: a child 200 wide begins at x = -200 and slides
        // to targetXPosition at the same height.
        rect->SetAnchoredPosition({-rect->Size().x, y});
        Engine::AnchorTo(*rect, {targetXPosition, y}, animationDuration)
            .SetDelay(double(delayBetweenItems) * k)
            .SetEase(Engine::Ease::OutBack);
        // Counts only children that move, so skipped ones leave no gap: with the second of three
        // hidden, the third waits one delay, not two.
        ++k;
    }
    if (layout) {
        // Hidden children are counted here, unlike in k, so the number is never below that of the
        // children animated.
        const int children = static_cast<int>(GetNode()->Children().size());
        StartRoutine(EnableLayoutAfter(
            layout, LayoutBackAfter(animationDuration, delayBetweenItems, children)));
    }
}

Engine::Task<> VerticalLayoutAnimation::EnableLayoutAfter(std::weak_ptr<Engine::Component> layout,
                                                          double seconds) {
    co_await EnableAfter(std::move(layout), seconds);
}

// Slides a named part inside each child rather than the child itself, so the children's own places
// are untouched and no layout has to be switched off. Children without an active part of that name
// are skipped and take no turn in the stagger.
void VerticalLayoutAnimationV2::StartAnimation() {
    int k = 0;
    for (const auto& child : GetNode()->Children()) {
        const auto part = child->Find(requireName);
        if (!part || !part->ActiveSelf()) continue;
        auto rect = part->Get<Engine::RectTransform>();
        if (!rect) continue;
        const float y = rect->AnchoredPosition().y;
        rect->SetAnchoredPosition({-rect->Size().x, y});
        Engine::AnchorTo(*rect, {targetXPosition, y}, animationDuration)
            .SetDelay(double(delayBetweenItems) * k)
            .SetEase(Engine::Ease::OutBack);
        ++k;
    }
}

// ---- Progress and groups

TweenAnimationProgress::TweenAnimationProgress(Engine::Tween tween)
    : currentTween(std::move(tween)) {
    // The callbacks capture the flag pointers and not this, so they do not depend on where the
    // progress object lives.
    currentTween.OnKill([flag = killed] { *flag = true; });
    currentTween.OnComplete([flag = completed] { *flag = true; });
}

void TweenAnimationProgress::ForceComplete() {
    currentTween.Complete();
    *completed = true;
}

void AnimationRoutineGroup::AddToGroup(std::shared_ptr<IAnimationProgress> anim) {
    // Listed before its watch starts, so that a watch ending at once would still find the entry to
    // remove.
    currentAnimating.push_back(anim);
    currentProgress.push_back(runner.StartRoutine(Watch(this, std::move(anim))));
}

// The group is a bare pointer used again after the wait, so it must outlive the watch or cancel it
// first.
Engine::Task<> AnimationRoutineGroup::Watch(AnimationRoutineGroup* group,
                                            std::shared_ptr<IAnimationProgress> anim) {
    co_await Engine::WaitUntil([anim] { return anim->IsComplete(); });
    std::erase(group->currentAnimating, anim);
}

void AnimationRoutineGroup::ForceCompleteAll() {
    // The list is moved out before anything is completed, so code run by ForceComplete that
    // touches the group cannot disturb this loop. The clear that follows gives the moved-from
    // vector a known empty state.
    const auto running = std::move(currentAnimating);
    currentAnimating.clear();
    for (const auto& anim : running) anim->ForceComplete();
    // The watches have nothing left to remove, as their entries are already out of the list.
    for (auto& routine : currentProgress) routine.Cancel();
    currentProgress.clear();
}

// Tells the caller whether anything was still running; with nothing running it changes nothing.
bool AnimationRoutineGroup::TryForceCompleteAll() {
    if (currentAnimating.empty()) return false;
    ForceCompleteAll();
    return true;
}

// ---- Decorations

void ImageFadingAnimation::OnEnable() {
    // Swings between the present alpha and one half without end. OnDisable puts alpha back to 1,
    // so the next enable starts from full and not from wherever the fade stopped.
    if (auto image = GetNode()->Get<Engine::Graphic>())
        tween = Engine::FadeTo(*image, 0.5f, fadeDuration)
                    .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo);
}

void ImageFadingAnimation::OnDisable() {
    tween.Kill(false);
    if (auto image = GetNode()->Get<Engine::Graphic>()) SetAlpha(*image, 1);
}

void RotateCircleAnimation::OnStart() {
    // Remembered for OnDisable, which restores it only once started is set; a disable before that
    // would otherwise apply an angle never read.
    initial = glm::degrees(glm::eulerAngles(GetNode()->LocalRotation()));
    started = true;
}

void RotateCircleAnimation::OnEnable() {
    // A whole turn at even speed ends where it began, so the restart of each loop shows no jump.
    tween = Engine::RotateBy(*GetNode(), {0, 0, 360}, rotateDuration)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Restart);
}

void RotateCircleAnimation::OnDisable() {
    tween.Kill(false);
    if (started) GetNode()->SetLocalEulerDegrees(initial);
}

void Rotater::FixedUpdate() {
    const double step = Engine::Loop::Current().FixedStepMs() / 1000.0;
    glm::vec3 euler = glm::degrees(glm::eulerAngles(GetNode()->LocalRotation()));
    // Speed is in turns per second: 0.5 with a step of 0.02 seconds adds 0.5 * 360 * 0.02 = 3.6
    // degrees.
    euler.z += float(speed * 360.0 * step);
    GetNode()->SetLocalEulerDegrees(euler);
}

float PingPongAlpha::Wave(double seconds, float speed) {
    // A triangle wave between 0 and 1 whose full cycle lasts 2 / speed seconds. At speed 1, second
    // 0.5 gives 0.5 on the way up, and second 3.25 wraps to 1.25 and gives 0.75 on the way down.
    const double t = std::fmod(seconds * speed, 2.0);
    return float(t <= 1 ? t : 2 - t);
}

void PingPongAlpha::Update() {
    // Taken from the loop's clock and not from a counter of its own, so images with equal speed
    // pulse in step, whenever they were enabled.
    alpha = Wave(Engine::Loop::Current().Time().GameTimeMs() / 1000.0, speed);
    if (auto image = GetNode()->Get<Engine::Graphic>()) SetAlpha(*image, alpha);
}

// ---- Controlrotate, GradientImage

void Controlrotate::Update() {
    // v is in degrees per update, not per second. Multiplying on the right turns the node about
    // its own axes.
    const glm::quat turn(glm::radians(v));
    GetNode()->SetLocalRotation(GetNode()->LocalRotation() * turn);
}

// Expects the stops in ascending order of time. Times outside their range take the nearest end's
// colour, and no stops at all gives opaque white.
glm::vec4 ColourGradient::Evaluate(float t) const {
    if (stops.empty()) return glm::vec4(1);
    if (t <= stops.front().time) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const Stop& a = stops[i - 1];
        const Stop& b = stops[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        // With stops at 0.2 and 0.6, t = 0.3 mixes in (0.3 - 0.2) / 0.4 = 0.25 of the later
        // colour. Two stops at the same time make a hard edge, where that exact time still takes
        // the earlier one.
        return span > 0 ? glm::mix(a.colour, b.colour, (t - a.time) / span) : b.colour;
    }
    return stops.back().colour;
}

void GradientImage::Update() {
    // A duration of zero would divide by zero below.
    if (duration <= 0) return;
    time += static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
    // Wraps the running time into one pass: with a duration of 4, second 9 leaves 1 and reads the
    // gradient at 0.25.
    if (auto image = GetNode()->Get<Engine::Graphic>())
        image->colour = gradient.Evaluate(std::fmod(time, duration) / duration);
}

// ---- SkeletonAnimationDelay

void SkeletonAnimationDelay::OnStart() {
    skeleton = GetNode()->Get<Engine::Animator>();
    if (!skeleton) return;
    // The handler already set is kept and called first, before the pause. The weak reference keeps
    // the animator's handler from holding this component alive.
    skeleton->onPassComplete = [weak = std::weak_ptr(Self<SkeletonAnimationDelay>()),
                                previous = skeleton->onPassComplete](const std::string& state) {
        if (previous) previous(state);
        const auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        self->PauseAnimation();
        // Kept so that RefreshAnimation can cancel the wait.
        self->pending = self->StartRoutine(self->ResumeLater(self->delayBetweenLoops));
    };
}

void SkeletonAnimationDelay::OnDestroy() {
    if (skeleton) skeleton->onPassComplete = nullptr;
}

Engine::Task<> SkeletonAnimationDelay::ResumeLater(float seconds) {
    co_await Engine::Delay(double(seconds) * 1000.0);
    ResumeAnimation();
}

void SkeletonAnimationDelay::PauseAnimation() {
    if (skeleton) skeleton->speed = 0;
}

void SkeletonAnimationDelay::ResumeAnimation() {
    // Goes back to 1, not to the speed before the pause, so another speed set on the animator does
    // not survive a loop.
    if (skeleton) skeleton->speed = 1;
}

void SkeletonAnimationDelay::RefreshAnimation() {
    // A wait left running would later resume the animation in the middle of a new pause. Speed is
    // restored at the end because the refresh may come while it is 0.
    if (pending) pending->Cancel();
    pending.reset();
    if (skeleton) skeleton->Stop();
    ResumeAnimation();
}

}  // namespace Velkar
