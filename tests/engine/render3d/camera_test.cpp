#include <cmath>

#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/render3d/camera_math.h"

namespace Velkar::Engine {
namespace {

// A camera 10 units back on +z looking at the origin, 90 degrees tall, on a 1080 x 1920 screen.
CameraLens Lens() {
    CameraLens lens;
    lens.pose = CameraLens::LookAtPose({0, 0, 10}, {0, 0, 0});
    lens.fieldOfView = 90.0f;
    return lens;
}

const Viewport kScreen{{0, 0}, {1080, 1920}};

TEST(CameraLens, WorldToScreenOfKnownPoints) {
    const CameraLens lens = Lens();
    const float aspect = 1080.0f / 1920.0f;
    struct Case {
        glm::vec3 world;
        glm::vec2 screen;
        float depth;
    };
    // With a 90 degree field of view the screen's top edge at depth d is d units up.
    const Case cases[] = {
        {{0, 0, 0}, {540, 960}, 10},  {{0, 10, 0}, {540, 1920}, 10},
        {{0, -5, 0}, {540, 480}, 10}, {{10 * aspect, 0, 0}, {1080, 960}, 10},
        {{0, 4, 6}, {540, 1920}, 4},
    };
    for (const Case& entry : cases) {
        const ScreenPoint point = lens.WorldToScreen(entry.world, kScreen);
        EXPECT_FALSE(point.behind);
        EXPECT_NEAR(point.position.x, entry.screen.x, 0.05f);
        EXPECT_NEAR(point.position.y, entry.screen.y, 0.05f);
        EXPECT_NEAR(point.depth, entry.depth, 1e-4f);
    }
    EXPECT_TRUE(lens.WorldToScreen({0, 0, 11}, kScreen).behind);
    // A viewport that does not start at the corner shifts the answer with it.
    const ScreenPoint shifted = lens.WorldToScreen({0, 0, 0}, {{100, 200}, {1080, 1920}});
    EXPECT_NEAR(shifted.position.x, 640, 0.05f);
    EXPECT_NEAR(shifted.position.y, 1160, 0.05f);
}

TEST(CameraLens, ScreenToRayRoundTripsAndPoseFollowsLookAt) {
    CameraLens lens;
    lens.pose = CameraLens::LookAtPose({4, 6, 8}, {0, 1, 0});
    lens.fieldOfView = 50.0f;
    EXPECT_NEAR(glm::dot(lens.Forward(), glm::normalize(glm::vec3(-4, -5, -8))), 1.0f, 1e-5f);
    for (const glm::vec3 world :
         {glm::vec3(0, 1, 0), glm::vec3(1.5f, 0, -2), glm::vec3(-2, 3, 1)}) {
        const ScreenPoint point = lens.WorldToScreen(world, kScreen);
        const Ray ray = lens.ScreenToRay(point.position, kScreen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray through a point's image passes through the point.
        const glm::vec3 toPoint = world - ray.origin;
        const glm::vec3 closest = ray.At(glm::dot(toPoint, ray.direction));
        EXPECT_LT(glm::distance(closest, world), 1e-3f);
    }
    // Looking straight down still gives a usable pose.
    const glm::mat4 down = CameraLens::LookAtPose({0, 10, 0}, {0, 0, 0});
    EXPECT_FALSE(std::isnan(down[0][0]));
    EXPECT_NEAR(-down[2][1], -1.0f, 1e-5f);
}

TEST(Picking, RaysHitAndMissSpheresBoxesAndPlanes) {
    const Ray ray{{0, 0, 10}, {0, 0, -1}};
    EXPECT_NEAR(IntersectSphere(ray, {0, 0, 0}, 1.0f).value(), 9.0f, 1e-5f);
    EXPECT_FALSE(IntersectSphere(ray, {0, 1.01f, 0}, 1.0f));
    EXPECT_FALSE(IntersectSphere(ray, {0, 0, 20}, 1.0f)) << "behind the ray";
    EXPECT_EQ(IntersectSphere(ray, {0, 0, 10.5f}, 1.0f).value(), 0.0f) << "starts inside";

    EXPECT_NEAR(IntersectBox(ray, {-1, -1, -1}, {1, 1, 1}).value(), 9.0f, 1e-5f);
    EXPECT_FALSE(IntersectBox(ray, {1.01f, -1, -1}, {2, 1, 1}));
    EXPECT_FALSE(IntersectBox(ray, {-1, -1, 11}, {1, 1, 12})) << "behind the ray";
    EXPECT_FALSE(IntersectBox({{0, 2, 10}, {0, 0, -1}}, {-1, -1, -1}, {1, 1, 1}))
        << "parallel to the faces and outside";

    // A unit box turned 45 degrees and moved, then scaled: the distance is in world units.
    glm::mat4 placed = glm::translate(glm::mat4(1.0f), {3, 0, 0});
    placed = glm::rotate(placed, glm::radians(45.0f), {0, 1, 0});
    placed = glm::scale(placed, {2, 2, 2});
    const Ray across{{-10, 0, 0}, {1, 0, 0}};
    EXPECT_NEAR(IntersectBox(across, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, placed).value(),
                13.0f - std::sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(IntersectBox({{-10, 1.5f, 0}, {1, 0, 0}}, {-0.5f, -0.5f, -0.5f},
                              {0.5f, 0.5f, 0.5f}, placed));

    const Ray down{{0, 5, 0}, glm::normalize(glm::vec3(1, -1, 0))};
    EXPECT_NEAR(down.At(IntersectPlane(down, {0, 0, 0}, {0, 1, 0}).value()).x, 5.0f, 1e-4f);
    EXPECT_FALSE(IntersectPlane(down, {0, 6, 0}, {0, 1, 0}));
}

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsWhatLiesOutside) {
    const CameraLens lens = Lens();
    const Frustum frustum = Frustum::FromViewProjection(lens.ViewProjection(1080.0f / 1920.0f));
    const glm::vec3 half(0.5f);
    struct Case {
        glm::vec3 centre;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},     {{0, 9, 0}, true},      // inside, near the top edge
        {{0, 12, 0}, false},   {{7, 0, 0}, false},     // above, beside (narrow screen)
        {{0, 0, 12}, false},   {{0, 0, -300}, false},  // behind, past the far plane
        {{0, 10.4f, 0}, true}, {{0, 0, 9.8f}, true},   // straddling the top, the near plane
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(frustum.Intersects(entry.centre - half, entry.centre + half), entry.seen)
            << entry.centre.x << ", " << entry.centre.y << ", " << entry.centre.z;
    }
}

}  // namespace
}  // namespace Velkar::Engine
