// Places rectangles on a fixed-size page, bottom-left first along a skyline. Pure arithmetic, so
// both the image atlas and the glyph atlas use it and tests need no GL.
#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace Velkar::Engine {

class RectPacker {
public:
    RectPacker(int width, int height);

    // Top-left corner of a free width x height area (rows counted from the top), or nothing
    // when the page has no room left.
    std::optional<glm::ivec2> Place(int width, int height);
    void Clear();
    glm::ivec2 Size() const { return size; }
    // Share of the page covered by placed rectangles, for packing quality checks.
    float Occupancy() const;

private:
    struct Segment {
        int x;
        int y;  // first free row below this segment's stack
        int width;
    };

    glm::ivec2 size;
    std::vector<Segment> skyline;
    long long usedArea = 0;
};

}  // namespace Velkar::Engine
