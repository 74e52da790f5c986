/*
 * Builds props, ground pieces and scattered detail from fixed seeds and checks the bare vertices
 * and bounds, so no window or renderer is needed. The checks pin down what scene code can rely on:
 * props that rest on the ground, pieces that meet without a step, and a middle lane that stays
 * flat and free of scattered props.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render3d/figure/props.h"

namespace Velkar::Engine {
namespace {

constexpr PropKind kEveryKind[] = {
    PropKind::PineTree,  PropKind::RoundTree, PropKind::Bush,         PropKind::Rock,
    PropKind::Crystal,   PropKind::Pillar,    PropKind::BrokenPillar, PropKind::Mushroom,
    PropKind::GrassTuft, PropKind::Fence,     PropKind::Lantern,      PropKind::DeadTree,
};

TEST(Props, EveryKindStandsOnTheGroundAndRepeatsForItsSeed) {
    for (const PropKind kind : kEveryKind) {
        SCOPED_TRACE(int(kind));
        const Mesh prop = BuildProp({kind, 7});
        ASSERT_GT(prop.TriangleCount(), 4u);
        const Bounds3D bounds = prop.Bounds();
        // Touching the ground; rocks and bushes may sit a little way into it.
        EXPECT_LE(bounds.min.y, 0.02f) << "floating";
        EXPECT_GT(bounds.min.y, -0.3f) << "buried";
        EXPECT_GT(bounds.max.y, 0.15f);
        EXPECT_LT(std::abs(bounds.Center().x), 0.6f) << "centred on its spot";
        const Mesh again = BuildProp({kind, 7});
        // An ASSERT, because the next line reads vertex 3 of both meshes and must not run once
        // their sizes differ.
        ASSERT_EQ(again.vertices.size(), prop.vertices.size());
        EXPECT_EQ(again.vertices[3].position, prop.vertices[3].position);
        // Twice the scale, twice the height.
        EXPECT_NEAR(BuildProp({kind, 7, 2.0f}).Bounds().max.y, bounds.max.y * 2.0f, 1e-4f);
    }
    // Seeds must matter as well: two rocks from seeds 1 and 2 may not come out equally high.
    EXPECT_NE(BuildProp({PropKind::Rock, 1}).Bounds().max.y,
              BuildProp({PropKind::Rock, 2}).Bounds().max.y);
}

TEST(Props, GroundPiecesJoinLevelAndKeepTheLaneFlat) {
    const float width = 24.0f;
    const float length = 18.0f;
    const Mesh ground =
        BuildGroundPiece(width, length, {0.4f, 0.6f, 0.3f, 1}, {0.7f, 0.6f, 0.4f, 1}, 3);
    float highest = 0.0f;
    for (const Vertex3D& vertex : ground.vertices) {
        const glm::vec3 p = vertex.position;
        EXPECT_GE(p.z, -1e-4f);
        EXPECT_LE(p.z, length + 1e-4f);
        // Exactly zero, not nearly zero: neighbours come from other seeds, so a common edge height
        // of 0 is what lets them meet without a step.
        if (p.z < 1e-4f || p.z > length - 1e-4f) EXPECT_EQ(p.y, 0.0f) << "seam at z " << p.z;
        // 18 percent of the width to each side of the middle, here 24 * 0.18 = 4.32, must be
        // exactly level.
        if (std::abs(p.x) < width * 0.18f) EXPECT_EQ(p.y, 0.0f) << "lane at x " << p.x;
        highest = std::max(highest, p.y);
    }
    EXPECT_GT(highest, 0.1f) << "the sides are not flat";
}

TEST(Props, ScatteredPropsStayOutOfTheLane) {
    const PropKind kinds[] = {PropKind::Rock, PropKind::Bush};
    const Mesh scattered = ScatterProps(24.0f, 18.0f, 3.0f, 30, kinds, 5);
    ASSERT_GT(scattered.TriangleCount(), 30u);
    for (const Vertex3D& vertex : scattered.vertices) {
        // Rocks and bushes reach at most about 0.8 from their spot.
        EXPECT_GT(std::abs(vertex.position.x), 3.0f - 0.01f);
    }
    // An empty list of kinds gives an empty mesh even though 30 props are asked for.
    EXPECT_EQ(ScatterProps(24.0f, 18.0f, 3.0f, 30, {}, 5).TriangleCount(), 0u);
}

TEST(Props, LaneDetailsLieLowOnTheLane) {
    const PropKind kinds[] = {PropKind::Rock, PropKind::GrassTuft, PropKind::Mushroom};
    const float halfWidth = 3.0f;
    const float length = 18.0f;
    const Mesh details = ScatterLaneDetails(halfWidth, length, 26, kinds, 9);
    ASSERT_GT(details.TriangleCount(), 26u);
    const Bounds3D bounds = details.Bounds();
    // On the lane, give or take a pebble's width, and within the piece.
    EXPECT_LT(bounds.max.x, halfWidth + 0.5f);
    // With a half width of 3 the details may reach from -3.5 to 3.5.
    EXPECT_GT(bounds.min.x, -halfWidth - 0.5f);
    EXPECT_GT(bounds.min.z, 0.0f);
    EXPECT_LT(bounds.max.z, length);
    // Ankle-high at most, so that a figure's feet stay in sight.
    EXPECT_LT(bounds.max.y, 0.5f);
    EXPECT_GT(bounds.max.y, 0.02f);
    EXPECT_EQ(ScatterLaneDetails(halfWidth, length, 26, {}, 9).TriangleCount(), 0u);
}

}  // namespace
}  // namespace Velkar::Engine
