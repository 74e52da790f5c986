/*
 * Keeps keys and events in time order and works out a curve's value at a given moment. Sampling
 * finds the two keys around the time, then holds, blends or follows an arc, depending on the
 * curve's property and interpolation. It relies on sorted keys, so code that fills the public key
 * list directly must keep the order too.
 */
#include "engine/animation/clip/clip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace Velkar::Engine {
namespace {

glm::quat AsQuat(glm::vec4 v) {
    // glm's constructor takes w first, while keys store x, y, z, w.
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 AsVec(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

// Catmull-Rom between b and c, with a and d their outer neighbours.
glm::vec4 CatmullRom(glm::vec4 a, glm::vec4 b, glm::vec4 c, glm::vec4 d, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * b) + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                   (-a + 3.0f * b - 3.0f * c + d) * t3);
}

}  // namespace

ClipCurve& ClipCurve::Key(float time, glm::vec4 value) {
    const auto at = std::ranges::lower_bound(keys, time, {}, &Keyframe::time);
    if (at != keys.end() && at->time == time) {
        at->value = value;
    } else {
        keys.insert(at, Keyframe{time, value});
    }
    return *this;
}

glm::vec4 ClipCurve::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    // The negated test also catches a NaN time, which gets the first key's value.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // After the clamps a later key exists and is not the first, so i and i + 1 are both valid.
    // With keys at 0, 0.5 and 1, time 0.5 gives i = 1.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    const Keyframe& from = keys[i];
    const Keyframe& to = keys[i + 1];
    if (interpolation == Interpolation::Step || property == ClipProperty::Active) {
        return from.value;
    }
    const float span = to.time - from.time;
    const float t = span > 0 ? (time - from.time) / span : 1.0f;
    if (property == ClipProperty::Rotation) {
        // slerp takes the shorter arc, so a turn past 180 degrees needs keys in between.
        glm::quat a = AsQuat(from.value);
        glm::quat b = AsQuat(to.value);
        if (interpolation == Interpolation::Cubic) {
            // Smoothstep along the arc: eases in and out of each key without overshoot.
            return AsVec(glm::normalize(glm::slerp(a, b, t * t * (3 - 2 * t))));
        }
        return AsVec(glm::normalize(glm::slerp(a, b, t)));
    }
    if (interpolation == Interpolation::Cubic) {
        // The first and last spans lack an outer neighbour and repeat their own end key. Two keys
        // of 0 and 1 alone give about 0.203 at t = 0.25.
        const glm::vec4 before = i > 0 ? keys[i - 1].value : from.value;
        const glm::vec4 after = i + 2 < keys.size() ? keys[i + 2].value : to.value;
        return CatmullRom(before, from.value, to.value, after, t);
    }
    return from.value + (to.value - from.value) * t;
}

ClipCurve& Clip::Curve(std::string path, ClipProperty property, Interpolation interpolation,
                       std::string floatName) {
    ClipCurve curve;
    curve.path = std::move(path);
    curve.property = property;
    curve.interpolation = interpolation;
    curve.name = std::move(floatName);
    curves.push_back(std::move(curve));
    return curves.back();
}

Clip& Clip::Event(float time, std::string eventName, std::string argument) {
    // Goes after events of the same time, so those stay in the order they were added.
    const auto at = std::ranges::upper_bound(events, time, {}, &ClipEvent::time);
    events.insert(at, ClipEvent{time, std::move(eventName), std::move(argument)});
    return *this;
}

float Clip::Length() const {
    // A set length wins even when keys run past it: 0.5 with a last key at 0.8 stays 0.5.
    if (length > 0) return length;
    float last = 0;
    for (const auto& curve : curves) {
        if (!curve.keys.empty()) last = std::max(last, curve.keys.back().time);
    }
    if (!events.empty()) last = std::max(last, events.back().time);
    return last;
}

}  // namespace Velkar::Engine
