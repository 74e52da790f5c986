// An axis-aligned rectangle in y-up coordinates: (x, y) is the bottom-left corner.
#pragma once

#include <glm/vec2.hpp>

#include <algorithm>

namespace Velkar::Engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float Right() const { return x + width; }
    float Top() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    // The common part of both; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float bottom = std::max(y, other.y);
        const float right = std::min(Right(), other.Right());
        const float top = std::min(Top(), other.Top());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    // The smallest rectangle holding both.
    Rect Union(const Rect& other) const {
        const float left = std::min(x, other.x);
        const float bottom = std::min(y, other.y);
        return {left, bottom, std::max(Right(), other.Right()) - left,
                std::max(Top(), other.Top()) - bottom};
    }
    Rect Inset(float amount) const {
        return {x + amount, y + amount, width - 2 * amount, height - 2 * amount};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace Velkar::Engine
