// Keyframed clips: curves that move the nodes of a tree over time, with named events.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace Velkar::Engine {

// What a curve drives on the node at its path.
enum class ClipProperty : std::uint8_t {
    Position,  // local position (x, y, z)
    Rotation,  // local rotation as a quaternion (x, y, z, w)
    Euler,     // local rotation as Euler degrees (x, y, z): turns of any size
    Scale,     // local scale (x, y, z)
    Active,    // shown while x >= 0.5; never blended, always stepped
    Colour,    // the graphic's colour in the UI, the renderer's tint in 3D (r, g, b, a)
    Float,     // a named number (x): "alpha" of a canvas group, "fill" of an image, or a value
               // the animator hands to a bound setter
};

// How a curve moves between two keys: hold the earlier value, straight, or smooth through the
// neighbouring keys.
enum class Interpolation : std::uint8_t { Step, Linear, Cubic };

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    glm::vec4 value{0.0f};
};

// One property of one node over time. Keys are kept in time order.
struct ClipCurve {
    // Node path below the animated node ("arm_L/hand_L"); one name is also searched for deeper
    // down; empty is the animated node itself.
    std::string path;
    ClipProperty property = ClipProperty::Position;
    // For Float curves: the number's name.
    std::string name;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;

    // Adds a key in time order (a key at the same time is replaced).
    ClipCurve& Key(float time, glm::vec4 value);
    // The value at `time` (clamped to the first and last key).
    glm::vec4 Sample(float time) const;
};

// A named moment of a clip, handed to the animator's event handler when playback passes it.
struct ClipEvent {
    float time = 0;
    std::string name;
    std::string argument;
};

// A keyframed clip. Immutable once shared (ClipPtr): animators and override sets share them.
class Clip {
public:
    explicit Clip(std::string name = {}, float length = 0, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    // Seconds; when 0, the time of the last key or event.
    float length = 0;
    // Whether states playing it loop unless they say otherwise.
    bool loop = false;
    // A deque, so that a curve handed out by Curve() stays put while more are added.
    std::deque<ClipCurve> curves;
    std::vector<ClipEvent> events;  // in time order

    // Adds a curve and returns it for its keys.
    ClipCurve& Curve(std::string path, ClipProperty property,
                     Interpolation interpolation = Interpolation::Linear,
                     std::string floatName = {});
    Clip& Event(float time, std::string name, std::string argument = {});

    // Seconds of one pass: the set length or the last key or event.
    float Length() const;
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Clip;
using Engine::ClipPtr;
}  // namespace Velkar
