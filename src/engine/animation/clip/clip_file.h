// Clip files: keyframed clips kept as JSON beside the other assets, read by name.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/animation/clip/clip.h"

namespace Velkar::Engine {

// A clip file that cannot be read; the message names the file and the place in it.
class ClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a clip from JSON text:
//   {"name": "FadeIn", "length": 0.5, "loop": false,
//    "curves": [{"path": "", "property": "float", "name": "Alpha", "interpolation": "linear",
//                "keys": [[0, 1], [0.5, 0]]}],
//    "events": [{"time": 0.5, "name": "OnFadedIn", "argument": ""}]}
// Properties: position, rotation (quaternion x y z w), euler, scale, active, colour, float.
// Interpolations: step, linear (the default), cubic. A key is [time, x, y, z, w] (missing
// components are 0; a colour's alpha 1). `source` names the text in errors.
ClipPtr ParseClip(std::string_view json, const std::string& source);

// Clips by name from a folder of JSON files ("ui/shield_fade_in" reads
// <root>/ui/shield_fade_in.json), each read once and shared.
class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path root) : root(std::move(root)) {}

    // Throws ClipError naming the file when it is missing or malformed.
    ClipPtr Get(const std::string& name);

private:
    std::filesystem::path root;
    std::unordered_map<std::string, ClipPtr> loaded;
};

}  // namespace Velkar::Engine
