#pragma once

#include <optional>

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Velkar::Engine {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};

    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

// The part of the screen a camera draws into, in the units of the caller (UI units or pixels),
// measured from the bottom-left corner with y up, as the UI lays things out.
struct Viewport {
    glm::vec2 origin{0.0f};
    glm::vec2 size{1.0f};

    float Aspect() const { return size.y > 0.0f ? size.x / size.y : 1.0f; }
};

// Where a world point lands on the screen. `depth` is the distance along the view axis;
// points behind the camera are `behind` and their position is not meaningful.
struct ScreenPoint {
    glm::vec2 position{0.0f};
    float depth = 0.0f;
    bool behind = false;
};

// The maths of a perspective camera: its pose in the world and its lens. Cameras in the scene
// fill one of these from their node each frame; screens use it to put bars over heads and to
// turn a touch into a ray.
struct CameraLens {
    // Camera to world; the camera looks along its local -z with y up.
    glm::mat4 pose{1.0f};
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 300.0f;

    glm::vec3 Position() const { return glm::vec3(pose[3]); }
    glm::vec3 Forward() const;
    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
    glm::mat4 ViewProjection(float aspect) const { return Projection(aspect) * View(); }

    ScreenPoint WorldToScreen(const glm::vec3& world, const Viewport& viewport) const;
    // The ray through a screen point, starting on the near plane.
    Ray ScreenToRay(const glm::vec2& screen, const Viewport& viewport) const;

    // A pose at `position` looking at `target`; falls back to another up axis when looking
    // straight up or down.
    static glm::mat4 LookAtPose(const glm::vec3& position, const glm::vec3& target,
                                const glm::vec3& up = {0.0f, 1.0f, 0.0f});
};

// The six planes bounding what a camera sees, pointing inward.
struct Frustum {
    glm::vec4 planes[6];

    static Frustum FromViewProjection(const glm::mat4& viewProjection);
    // False only when the box lies wholly outside one plane: a cheap, safe test for culling.
    bool Intersects(const glm::vec3& min, const glm::vec3& max) const;
};

// The rotation that turns local -z toward `direction` (the rotation a camera node takes).
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

// Distance along the ray to the first hit, or none. A ray starting inside counts as a hit at 0.
std::optional<float> IntersectSphere(const Ray& ray, const glm::vec3& centre, float radius);
std::optional<float> IntersectBox(const Ray& ray, const glm::vec3& min, const glm::vec3& max);
// A box given in the local space of `transform` (an oriented box in the world). The distance is
// measured in the world.
std::optional<float> IntersectBox(const Ray& ray, const glm::vec3& min, const glm::vec3& max,
                                  const glm::mat4& transform);
// The plane through `point` with normal `normal`; hits from either side.
std::optional<float> IntersectPlane(const Ray& ray, const glm::vec3& point,
                                    const glm::vec3& normal);

}  // namespace Velkar::Engine
