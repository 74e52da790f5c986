/*
 * Builds tweens that carry one property of a target, or a plain value, from a start to an end.
 * Each function hands MakeTween a step callable that writes the value for a fraction t and, unless
 * the start is given as an argument, a second callable that captures the start value when the
 * tween begins. The two callables share that start through a small heap cell, so the step is only
 * meaningful after the capture has run. Tweens of nodes, rectangles, groups and graphics keep a
 * raw pointer to the target and rely on SetLink to end them with it; sounds use a weak pointer
 * instead.
 */
#include "engine/animation/tween/tweens.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar::Engine {
namespace {

// Does not clamp t: a value outside 0..1 runs past the ends, so from 10 to 20 at t = 1.1 gives 21.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

// A tween of one value of `target`, read by `get` at its start and written by `set`.
template <class T, class Target, class Get, class Set>
Tween ValueTween(Target& target, T to, double seconds, Get get, Set set) {
    // Shared by both lambdas below: the start callable fills it and the step callable reads it. A
    // copy held in each lambda would leave the step reading a value that was never captured.
    auto from = std::make_shared<T>();
    Target* const raw = &target;
    Tween tween = MakeTween(
        seconds, [raw, from, to, set](float t) { set(*raw, Lerp(*from, to, t)); },
        [raw, from, get] { *from = get(*raw); });
    // The lambdas hold a bare pointer to the target, so without this link a step could write to a
    // destroyed object.
    tween.SetLink(target);
    return tween;
}

// Height of hop number k of `jumps` at fraction t of the whole: a parabola per hop.
float HopHeight(float height, int jumps, float t) {
    // The whole part of `along` counts finished hops and the fraction is the place within the
    // current one. With height 2, 2 jumps and t = 0.25, along is 0.5 and the result is 2 * 4 * 0.5
    // * 0.5 = 2, the top of the first hop; at t = 0.5 the fraction is back to 0 and so is the
    // height.
    const float along = t * static_cast<float>(jumps);
    const float within = along - std::floor(along);
    // Keeps the end on the ground, also for a t beyond 1, where the fraction would start another
    // hop.
    if (t >= 1) return 0;
    return height * 4 * within * (1 - within);
}

}  // namespace

// Start and end are both in world space, so a parent that moves during the tween does not shift
// the path: each step sets the world position anew.
Tween MoveTo(Node& node, glm::vec3 world, double seconds) {
    return ValueTween(
        node, world, seconds, [](Node& n) { return n.WorldPosition(); },
        [](Node& n, glm::vec3 v) { n.SetWorldPosition(v); });
}

Tween MoveLocal(Node& node, glm::vec3 local, double seconds) {
    return ValueTween(
        node, local, seconds, [](Node& n) { return n.LocalPosition(); },
        [](Node& n, glm::vec3 v) { n.SetLocalPosition(v); });
}

Tween ScaleTo(Node& node, glm::vec3 scale, double seconds) {
    return ValueTween(
        node, scale, seconds, [](Node& n) { return n.LocalScale(); },
        [](Node& n, glm::vec3 v) { n.SetLocalScale(v); });
}

Tween ScaleTo(Node& node, float scale, double seconds) {
    return ScaleTo(node, glm::vec3(scale), seconds);
}

// The end is turned into a quaternion once, and slerp takes the shorter arc to it. Turns of more
// than 180 degrees are therefore not kept: 270 about z from no rotation goes 90 the other way.
Tween RotateTo(Node& node, glm::vec3 eulerDegrees, double seconds) {
    const glm::quat to(glm::radians(eulerDegrees));
    auto from = std::make_shared<glm::quat>();
    Node* const raw = &node;
    Tween tween = MakeTween(
        seconds, [raw, from, to](float t) { raw->SetLocalRotation(glm::slerp(*from, to, t)); },
        [raw, from] { *from = raw->LocalRotation(); });
    tween.SetLink(node);
    return tween;
}

Tween RotateBy(Node& node, glm::vec3 eulerDegrees, double seconds) {
    auto from = std::make_shared<glm::quat>();
    Node* const raw = &node;
    Tween tween = MakeTween(
        seconds,
        [raw, from, eulerDegrees](float t) {
            // The angles are scaled before they become a quaternion, since a quaternion for 360
            // degrees is the same orientation as none. With 360 about z, t = 0.25 gives a 90
            // degree turn. Multiplying on the right applies it in the axes of the start rotation.
            raw->SetLocalRotation(*from * glm::quat(glm::radians(eulerDegrees * t)));
        },
        [raw, from] { *from = raw->LocalRotation(); });
    tween.SetLink(node);
    return tween;
}

Tween JumpLocal(Node& node, glm::vec3 local, float height, int jumps, double seconds) {
    auto from = std::make_shared<glm::vec3>();
    Node* const raw = &node;
    // Zero or negative counts become one hop, so the height is not lost.
    const int hops = std::max(jumps, 1);
    Tween tween = MakeTween(
        seconds,
        [raw, from, local, height, hops](float t) {
            glm::vec3 at = Lerp(*from, local, t);
            // The hop is added to the straight path along the local y axis, whatever the direction
            // of travel.
            at.y += HopHeight(height, hops, t);
            raw->SetLocalPosition(at);
        },
        [raw, from] { *from = raw->LocalPosition(); });
    tween.SetLink(node);
    return tween;
}

Tween AnchorTo(RectTransform& rect, glm::vec2 anchoredPosition, double seconds) {
    return ValueTween(
        rect, anchoredPosition, seconds, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); });
}

Tween SizeTo(RectTransform& rect, glm::vec2 sizeDelta, double seconds) {
    return ValueTween(
        rect, sizeDelta, seconds, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); });
}

// The same path as JumpLocal, in the two dimensions of the anchored position.
Tween JumpAnchored(RectTransform& rect, glm::vec2 anchoredPosition, float height, int jumps,
                   double seconds) {
    auto from = std::make_shared<glm::vec2>();
    RectTransform* const raw = &rect;
    const int hops = std::max(jumps, 1);
    Tween tween = MakeTween(
        seconds,
        [raw, from, anchoredPosition, height, hops](float t) {
            glm::vec2 at = Lerp(*from, anchoredPosition, t);
            at.y += HopHeight(height, hops, t);
            raw->SetAnchoredPosition(at);
        },
        [raw, from] { *from = raw->AnchoredPosition(); });
    tween.SetLink(rect);
    return tween;
}

Tween FadeTo(CanvasGroup& group, float alpha, double seconds) {
    return ValueTween(
        group, alpha, seconds, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.alpha = v; });
}

// Writes only the alpha channel, so it can run beside code that changes red, green or blue.
// ColourTo writes alpha too, and the two would overwrite each other.
Tween FadeTo(Graphic& graphic, float alpha, double seconds) {
    return ValueTween(
        graphic, alpha, seconds, [](Graphic& g) { return g.colour.a; },
        [](Graphic& g, float v) { g.colour.a = v; });
}

Tween ColourTo(Graphic& graphic, glm::vec4 colour, double seconds) {
    return ValueTween(
        graphic, colour, seconds, [](Graphic& g) { return g.colour; },
        [](Graphic& g, glm::vec4 v) { g.colour = v; });
}

Tween FillTo(UiImage& image, float fillAmount, double seconds) {
    return ValueTween(
        image, fillAmount, seconds, [](UiImage& i) { return i.FillAmount(); },
        [](UiImage& i, float v) { i.SetFillAmount(v); });
}

// No link is set: each callable locks the weak pointer instead. SetVolume cancels the source's own
// fade, so a FadeVolume under way ends at the first step of this tween.
Tween VolumeTo(const std::shared_ptr<AudioSource>& source, float volume, double seconds) {
    std::weak_ptr<AudioSource> weak = source;
    auto from = std::make_shared<float>();
    Tween tween;
    tween = MakeTween(
        seconds,
        [weak, from, volume](float t) {
            if (const auto s = weak.lock()) s->SetVolume(Lerp(*from, volume, t));
        },
        [weak, from] {
            if (const auto s = weak.lock()) *from = s->Volume();
        });
    return tween;
}

// No link is set here, so whatever `get` and `set` refer to has to live as long as the tween may
// run.
Tween TweenFloat(std::function<float()> get, std::function<void(float)> set, float to,
                 double seconds) {
    auto from = std::make_shared<float>();
    return MakeTween(
        seconds, [from, to, set = std::move(set)](float t) { set(Lerp(*from, to, t)); },
        [from, get = std::move(get)] { *from = get(); });
}

// The start is known up front, so no start callable is needed and nothing is read when the tween
// begins.
Tween TweenFloat(float from, float to, double seconds, std::function<void(float)> set) {
    return MakeTween(seconds,
                     [from, to, set = std::move(set)](float t) { set(Lerp(from, to, t)); });
}

Tween TweenVector(glm::vec3 from, glm::vec3 to, double seconds,
                  std::function<void(glm::vec3)> set) {
    return MakeTween(seconds,
                     [from, to, set = std::move(set)](float t) { set(Lerp(from, to, t)); });
}

}  // namespace Velkar::Engine
