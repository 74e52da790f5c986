/*
 * Turns a camera pose and lens into matrices, maps points between world and screen, and tests rays
 * and boxes against simple shapes. A world point goes through view, projection and the divide by w
 * to a viewport position, and a screen point takes the inverse path to become a ray for the
 * intersection functions. Those functions rely on its direction having unit length, since they
 * return distances along it. Everything is computed from the arguments and the lens fields, so
 * calls may come in any order.
 */
#include "engine/render3d/camera_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace Velkar::Engine {

// The pose's third column is the camera's +z axis in the world; normalising keeps the result a
// unit vector when the pose carries scale.
glm::vec3 CameraLens::Forward() const {
    return -glm::normalize(glm::vec3(pose[2]));
}

glm::mat4 CameraLens::View() const {
    return glm::inverse(pose);
}

glm::mat4 CameraLens::Projection(float aspect) const {
    // The tangent of half the angle is zero at 0 degrees and unbounded at 180, so the clamp keeps
    // the matrix finite.
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    return glm::perspective(fov, aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

ScreenPoint CameraLens::WorldToScreen(const glm::vec3& world, const Viewport& viewport) const {
    const glm::vec4 eye = View() * glm::vec4(world, 1.0f);
    ScreenPoint result;
    result.depth = -eye.z;
    result.behind = result.depth <= 0.0f;
    const glm::vec4 clip = Projection(viewport.Aspect()) * eye;
    // On the camera's own plane w is zero and the divide impossible, so position stays at its
    // default (0, 0).
    if (std::abs(clip.w) < 1e-9f) return result;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to the viewport: ndc (0, 0) with origin (0, 0) and size (200, 100) gives (100,
    // 50).
    result.position = viewport.origin + (ndc * 0.5f + 0.5f) * viewport.size;
    return result;
}

Ray CameraLens::ScreenToRay(const glm::vec2& screen, const Viewport& viewport) const {
    // Undoes the mapping in WorldToScreen, so both viewport dimensions must be non-zero.
    const glm::vec2 ndc = (screen - viewport.origin) / viewport.size * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ViewProjection(viewport.Aspect()));
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

glm::mat4 CameraLens::LookAtPose(const glm::vec3& position, const glm::vec3& target,
                                 const glm::vec3& up) {
    glm::mat4 pose = glm::mat4_cast(LookRotation(target - position, up));
    pose[3] = glm::vec4(position, 1.0f);
    return pose;
}

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
    // Rows of the matrix combine into the clip planes (left, right, bottom, top, near, far).
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // A visible point has -w <= x <= w, so x + w and w - x are both non-negative; y and z give the
    // other pairs.
    Frustum frustum{{row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2}};
    for (glm::vec4& plane : frustum.planes) {
        const float length = glm::length(glm::vec3(plane));
        // Scaling to a unit normal turns the plane equation into a signed distance without
        // changing its sign.
        if (length > 0.0f) plane /= length;
    }
    return frustum;
}

bool Frustum::Intersects(const glm::vec3& min, const glm::vec3& max) const {
    for (const glm::vec4& plane : planes) {
        // The corner farthest along the plane's normal.
        const glm::vec3 farthest{plane.x >= 0.0f ? max.x : min.x, plane.y >= 0.0f ? max.y : min.y,
                                 plane.z >= 0.0f ? max.z : min.z};
        // With plane (1, 0, 0, 5) and a box spanning x -8 to -6, the farthest corner gives -6 + 5
        // = -1, so the whole box is outside.
        if (glm::dot(glm::vec3(plane), farthest) + plane.w < 0.0f) return false;
    }
    return true;
}

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    const float length = glm::length(direction);
    if (length < 1e-9f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 back = -direction / length;
    glm::vec3 side = glm::cross(up, back);
    // Looking along `up` leaves no cross product to build on. For direction (0, 1, 0), world z
    // gives side (1, 0, 0); the x axis serves when z is parallel too.
    if (glm::length(side) < 1e-6f) side = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), back);
    if (glm::length(side) < 1e-6f) side = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), back);
    side = glm::normalize(side);
    const glm::vec3 trueUp = glm::cross(back, side);
    return glm::quat_cast(glm::mat3(side, trueUp, back));
}

// Solves t² + 2bt + c = 0, which holds only for a unit direction. From the origin along -z to a
// sphere at z = -5 with radius 2, b = -5 and c = 21, so the hit is at 5 - √4 = 3.
std::optional<float> IntersectSphere(const Ray& ray, const glm::vec3& centre, float radius) {
    const glm::vec3 offset = ray.origin - centre;
    const float b = glm::dot(offset, ray.direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0.0f) return 0.0f;
    // The origin is outside here, so a ray heading away from the centre can't hit.
    if (b > 0.0f) return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    return -b - std::sqrt(discriminant);
}

std::optional<float> IntersectBox(const Ray& ray, const glm::vec3& min, const glm::vec3& max) {
    // Starting at 0 rather than minus infinity rejects boxes behind the origin and yields 0 from
    // inside.
    float nearest = 0.0f;
    float farthest = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        if (std::abs(direction) < 1e-12f) {
            // Parallel to this pair of faces: inside the slab or never.
            if (origin < min[axis] || origin > max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (min[axis] - origin) / direction;
        float t1 = (max[axis] - origin) / direction;
        // A negative direction meets the max face first.
        if (t0 > t1) std::swap(t0, t1);
        nearest = std::max(nearest, t0);
        farthest = std::min(farthest, t1);
        if (nearest > farthest) return std::nullopt;
    }
    return nearest;
}

std::optional<float> IntersectBox(const Ray& ray, const glm::vec3& min, const glm::vec3& max,
                                  const glm::mat4& transform) {
    const glm::mat4 inverse = glm::inverse(transform);
    const glm::vec3 origin = glm::vec3(inverse * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(inverse * glm::vec4(ray.direction, 0.0f));
    const float scale = glm::length(direction);
    if (scale < 1e-12f) return std::nullopt;
    // Work in local space with a unit direction, then bring the distance back to the world.
    const auto local = IntersectBox({origin, direction / scale}, min, max);
    if (!local) return std::nullopt;
    // One world unit covers `scale` local units. With a transform that doubles size, a ray from x
    // = 10 toward a local box of ±1 starts at local 5, hits after 4, and returns 4 / 0.5 = 8.
    return *local / scale;
}

std::optional<float> IntersectPlane(const Ray& ray, const glm::vec3& point,
                                    const glm::vec3& normal) {
    const float facing = glm::dot(normal, ray.direction);
    if (std::abs(facing) < 1e-9f) return std::nullopt;
    // The normal's length and sign cancel in this division, so it needn't be a unit vector.
    const float distance = glm::dot(point - ray.origin, normal) / facing;
    if (distance < 0.0f) return std::nullopt;
    return distance;
}

}  // namespace Velkar::Engine
