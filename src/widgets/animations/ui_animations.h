// Small interface animations placed on screen parts: entry animations that the container filler
// replays with each view's index, list slide-ins, a group that can finish all running panel
// animations at once, and endless decorations (fading, spinning, pulsing).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar::Engine {
class Animator;
class CanvasGroup;
class Graphic;
class UiImage;
}  // namespace Velkar::Engine

namespace Velkar {

// Fades a group (and an image) in, each view later by `delay` x its index.
class FadeAnimation : public ContainerAnimation {
public:
    VELKAR_CLONE(FadeAnimation)
    void StartAnimation(int index) override;

    std::shared_ptr<Engine::CanvasGroup> targetGroup;
    std::shared_ptr<Engine::Graphic> targetImage;
    float from = 0;
    float to = 1;
    float time = 0.7f;
    Engine::Ease ease = Engine::Ease::Linear;
    float delay = 0;
    bool playOnStart = false;

protected:
    void OnStart() override;

private:
    std::vector<Engine::Tween> animations;
};

// Moves a part from one local position to another, staggered by index.
class MoveAnimation : public ContainerAnimation {
public:
    VELKAR_CLONE(MoveAnimation)
    void StartAnimation(int index) override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(targetTransform); }

    // Its own node when empty.
    std::shared_ptr<Engine::Node> targetTransform;
    glm::vec3 from{0};
    glm::vec3 to{0};
    float time = 0;
    float delay = 0.2f;
    Engine::Ease ease = Engine::Ease::Linear;

private:
    std::vector<Engine::Tween> animations;
};

// Pops a cell from nothing with out-back easing; the container's grid waits meanwhile.
class ScaleAnimation : public ContainerAnimation {
public:
    VELKAR_CLONE(ScaleAnimation)
    void StartAnimation(int index) override;
    // When the cell of `index` reaches full size.
    float EndTime(int index) const { return animationDuration + delayTime * float(index); }

    float animationDuration = 0.1f;
    float delayTime = 0.02f;

protected:
    void OnStart() override;

private:
    static Engine::Task<> EnableLayoutAfter(std::weak_ptr<Engine::Component> grid, double seconds);
};

// Slides the active children of a column in from the left, one after another.
class VerticalLayoutAnimation : public Engine::Component {
public:
    VELKAR_CLONE(VerticalLayoutAnimation)
    // When the column lays itself out again: every child counts, inactive ones too.
    static float LayoutBackAfter(float duration, float delayBetween, int children) {
        return duration + delayBetween * float(children - 1);
    }

    float animationDuration = 0.5f;
    float delayBetweenItems = 0.1f;
    float targetXPosition = 0;

protected:
    void OnEnable() override;

private:
    static Engine::Task<> EnableLayoutAfter(std::weak_ptr<Engine::Component> layout,
                                            double seconds);
};

// Slides in a filled list's rows on request: the part named `requireName` of each row comes in
// from the left, one after the other. The list's own layout is left alone.
class VerticalLayoutAnimationV2 : public Engine::Component {
public:
    VELKAR_CLONE(VerticalLayoutAnimationV2)
    float animationDuration = 0.5f;
    float delayBetweenItems = 0.1f;
    float targetXPosition = 0;
    std::string requireName = "RootAnimation";

    // Rows without the part, or with the part hidden, are skipped and wait for nobody.
    void StartAnimation();
};

// Whether an animation has ended, and a way to end it at once.
class IAnimationProgress {
public:
    virtual ~IAnimationProgress() = default;
    virtual bool IsComplete() const = 0;
    virtual void ForceComplete() = 0;
};

// A tween as an animation progress: killed counts as complete.
class TweenAnimationProgress : public IAnimationProgress {
public:
    explicit TweenAnimationProgress(Engine::Tween tween);
    bool IsComplete() const override { return *killed || *completed; }
    void ForceComplete() override;

private:
    Engine::Tween currentTween;
    std::shared_ptr<bool> killed = std::make_shared<bool>(false);
    std::shared_ptr<bool> completed = std::make_shared<bool>(false);
};

// The running animations of a screen, so that a tap can first finish them all.
class IAnimationGroup {
public:
    virtual ~IAnimationGroup() = default;
    virtual void AddToGroup(std::shared_ptr<IAnimationProgress> anim) = 0;
    virtual void ForceCompleteAll() = 0;
    // False and nothing done when none runs; else finishes them all and answers true.
    virtual bool TryForceCompleteAll() = 0;
};

class AnimationRoutineGroup : public IAnimationGroup {
public:
    explicit AnimationRoutineGroup(Engine::Component& runner) : runner(runner) {}
    void AddToGroup(std::shared_ptr<IAnimationProgress> anim) override;
    void ForceCompleteAll() override;
    bool TryForceCompleteAll() override;
    std::size_t Running() const { return currentAnimating.size(); }

private:
    static Engine::Task<> Watch(AnimationRoutineGroup* group,
                                std::shared_ptr<IAnimationProgress> anim);
    Engine::Component& runner;
    std::vector<std::shared_ptr<IAnimationProgress>> currentAnimating;
    std::vector<Engine::Task<>> currentProgress;
};

// Endless decorations.
class ImageFadingAnimation : public Engine::Component {
public:
    VELKAR_CLONE(ImageFadingAnimation)
    float fadeDuration = 3;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tween tween;
};

class RotateCircleAnimation : public Engine::Component {
public:
    VELKAR_CLONE(RotateCircleAnimation)
    float rotateDuration = 2;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 initial{0};
    bool started = false;
    Engine::Tween tween;
};

// Turns per second about z (negative: clockwise).
class Rotater : public Engine::Component {
public:
    VELKAR_CLONE(Rotater)
    float speed = -0.3f;

protected:
    void FixedUpdate() override;
};

// The image's alpha as a triangle wave between 0 and 1.
class PingPongAlpha : public Engine::Component {
public:
    VELKAR_CLONE(PingPongAlpha)
    static float Wave(double seconds, float speed);
    float speed = 1;
    float alpha = 0;

protected:
    void Update() override;
};

// Turns its node every frame by `v` degrees about its own axes.
class Controlrotate : public Engine::Component {
public:
    VELKAR_CLONE(Controlrotate)
    glm::vec3 v{0};

protected:
    void Update() override;
};

// Colours along 0..1, blended linearly between stops in ascending order.
struct ColourGradient {
    struct Stop {
        float time = 0;
        glm::vec4 colour{1};
    };
    std::vector<Stop> stops;
    glm::vec4 Evaluate(float t) const;
};

// Cycles its image's colour through a gradient every `duration` seconds.
class GradientImage : public Engine::Component {
public:
    VELKAR_CLONE(GradientImage)
    ColourGradient gradient;
    float duration = 1;

protected:
    void Update() override;

private:
    float time = 0;
};

// Holds a skeleton still for `delayBetweenLoops` seconds after every loop of its animation.
class SkeletonAnimationDelay : public Engine::Component {
public:
    VELKAR_CLONE(SkeletonAnimationDelay)
    float delayBetweenLoops = 1;
    Engine::Animator* Skeleton() const { return skeleton.get(); }
    void PauseAnimation();
    void ResumeAnimation();
    // Drops a pending pause and the current animation, so the next one starts at once.
    void RefreshAnimation();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Task<> ResumeLater(float seconds);
    std::shared_ptr<Engine::Animator> skeleton;
    std::optional<Engine::Task<>> pending;
};

}  // namespace Velkar
