// Ready-made tweens of nodes, UI rectangles, graphics, groups, sounds and plain values.
#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/tween/tween.h"

namespace Velkar::Engine {

class AudioSource;
class CanvasGroup;
class Graphic;
class Node;
class RectTransform;
class UiImage;

// Each tween reads its start value when its delay has passed and moves to the given end over
// `seconds`; it is linked to its target, so destroying the target stops it.

// 3D and node transforms.
Tween MoveTo(Node& node, glm::vec3 world, double seconds);
Tween MoveLocal(Node& node, glm::vec3 local, double seconds);
Tween ScaleTo(Node& node, glm::vec3 scale, double seconds);
Tween ScaleTo(Node& node, float scale, double seconds);
// Local rotation to these Euler angles (degrees), along the shortest way.
Tween RotateTo(Node& node, glm::vec3 eulerDegrees, double seconds);
// Local rotation by these Euler angles (degrees) on top of the start rotation, however large:
// +360 about z is one whole turn.
Tween RotateBy(Node& node, glm::vec3 eulerDegrees, double seconds);
// A hop (or `jumps` hops) to `local`, `height` above the straight line at each top.
Tween JumpLocal(Node& node, glm::vec3 local, float height, int jumps, double seconds);

// UI rectangles and graphics.
Tween AnchorTo(RectTransform& rect, glm::vec2 anchoredPosition, double seconds);
Tween SizeTo(RectTransform& rect, glm::vec2 sizeDelta, double seconds);
Tween JumpAnchored(RectTransform& rect, glm::vec2 anchoredPosition, float height, int jumps,
                   double seconds);
Tween FadeTo(CanvasGroup& group, float alpha, double seconds);
// Image, label or panel transparency; its colour stays.
Tween FadeTo(Graphic& graphic, float alpha, double seconds);
Tween ColourTo(Graphic& graphic, glm::vec4 colour, double seconds);
Tween FillTo(UiImage& image, float fillAmount, double seconds);

// Sound. Held weakly: once the source is gone the tween writes nothing.
Tween VolumeTo(const std::shared_ptr<AudioSource>& source, float volume, double seconds);

// Plain values: from the getter's value when it starts, or from `from`.
Tween TweenFloat(std::function<float()> get, std::function<void(float)> set, float to,
                 double seconds);
Tween TweenFloat(float from, float to, double seconds, std::function<void(float)> set);
Tween TweenVector(glm::vec3 from, glm::vec3 to, double seconds, std::function<void(glm::vec3)> set);

}  // namespace Velkar::Engine
