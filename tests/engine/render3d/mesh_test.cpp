/*
 * Checks generated meshes by measuring them instead of comparing them with stored data. The
 * primitives are tested for triangle counts, unit normals, winding and size, and for how a detail
 * scope thins their curves. The Mesh tests then use those primitives as input for merging, kept
 * bounds and flattening, and a last test covers the bounds type alone. Winding is judged the same
 * way throughout: the cross product of two edges gives the side a triangle faces, and its dot
 * product with a known outward direction must be positive.
 */
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/render3d/mesh.h"
#include "engine/render3d/primitives.h"

namespace Velkar::Engine {
namespace {

namespace P = Primitives;

// One row of the shape table. The flag is false for the plane, whose faces lie level with its
// centre and give a dot product of zero, and for the torus, whose inner faces look towards the
// centre across the hole.
struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    size_t triangles;
    // Every face of a closed convex shape looks away from the average of its corners.
    bool closedConvex;
};

// Counts are written as sums so they can be followed. A rounded box with 2 steps has 5 x 5 cells
// on each of six sides, two triangles a cell: 300. The capsule's 3 rings per cap make 7 rows of 8
// segments, less one triangle per segment at each pole: 112 - 16 = 96. The wedge is three quads
// and two triangles.
std::vector<ShapeCase> Shapes() {
    return {
        {"box", [] { return P::Box({1, 2, 3}); }, 12, true},
        {"rounded box", [] { return P::RoundedBox({1, 2, 3}, 0.2f, 2); }, 6 * 5 * 5 * 2, true},
        // The rows at the poles close with one triangle per segment.
        {"sphere", [] { return P::Sphere(1.0f, 8, 6); }, 8 * 6 * 2 - 2 * 8, true},
        {"cylinder", [] { return P::Cylinder(0.5f, 0.3f, 2.0f, 10); }, 10 * 2 + 10 * 2, true},
        {"cone", [] { return P::Cone(0.5f, 1.0f, 10); }, 10 + 10, true},
        {"capsule", [] { return P::Capsule(0.3f, 2.0f, 8, 3); }, 8 * 7 * 2 - 2 * 8, true},
        {"plane", [] { return P::Plane(2.0f, 4.0f, 3); }, 3 * 3 * 2, false},
        {"torus", [] { return P::Torus(1.0f, 0.25f, 12, 6); }, 12 * 6 * 2, false},
        {"wedge", [] { return P::Wedge({1, 1, 2}); }, 2 + 2 + 2 + 1 + 1, true},
    };
}

TEST(Primitives, CountsNormalsAndWindingOfEveryShape) {
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const Mesh mesh = shape.make();
        EXPECT_EQ(mesh.TriangleCount(), shape.triangles);
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        // Stops the test at a bad index, since the loops below use these indices to read the
        // vertices.
        for (const uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
        for (const Vertex3D& vertex : mesh.vertices) {
            ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        }
        // The average of the corners lies inside a convex shape, so an outward face has it behind.
        glm::vec3 centre(0.0f);
        for (const Vertex3D& vertex : mesh.vertices) centre += vertex.position;
        centre /= float(mesh.vertices.size());
        int inward = 0;
        int disagreeing = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vertex3D& a = mesh.vertices[mesh.indices[i]];
            const Vertex3D& b = mesh.vertices[mesh.indices[i + 1]];
            const Vertex3D& c = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // The cross product's length is twice the triangle's area. With no area there is no
            // direction, and the dot product of zero would be counted as a fault.
            if (glm::length(face) < 1e-9f) continue;  // pole slivers of a sphere
            // Left at its summed length, since only the sign of the dot product is used.
            const glm::vec3 smooth = a.normal + b.normal + c.normal;
            if (glm::dot(face, smooth) <= 0.0f) ++disagreeing;
            const glm::vec3 middle = (a.position + b.position + c.position) / 3.0f;
            if (shape.closedConvex && glm::dot(face, middle - centre) <= 0.0f) ++inward;
        }
        EXPECT_EQ(disagreeing, 0) << "triangles wound against their normals";
        EXPECT_EQ(inward, 0) << "triangles facing into the shape";
    }
}

// Inside a detail scope curves take a share of their steps, never fewer than keep them round
// nor more than asked; the scope gives back what it found.
TEST(Primitives, DetailScopesCoarsenCurvesWithinTheirFloors) {
    // Triangle counts at full detail and inside a scope of 0.5.
    struct Case {
        const char* name;
        std::function<Mesh()> make;
        size_t full;
        size_t coarse;
    };
    // A sphere's pole rows close with one triangle a segment.
    const auto sphere = [](int segments, int rings) { return segments * rings * 2 - 2 * segments; };
    // Half of 10 x 8 would be 5 x 4, which the floor lifts to 8 x 5: 80 - 16 = 64 triangles. A 6 x
    // 4 sphere is already below that floor and stays at 36, because the floor must not add steps
    // nobody asked for. For the rounded box, half of 3 steps ends as 2, so 7 x 7 cells a side
    // become 5 x 5.
    const Case cases[] = {
        {"sphere: 16 x 10 becomes 8 x 5", [] { return P::Sphere(1, 16, 10); },
         size_t(sphere(16, 10)), size_t(sphere(8, 5))},
        {"sphere: 10 x 8 stops at 8 x 5", [] { return P::Sphere(1, 10, 8); }, size_t(sphere(10, 8)),
         size_t(sphere(8, 5))},
        {"sphere: 6 x 4 is kept as asked", [] { return P::Sphere(1, 6, 4); }, size_t(sphere(6, 4)),
         size_t(sphere(6, 4))},
        {"cylinder: 14 sides become 7", [] { return P::Cylinder(0.1f, 0.1f, 1, 14); }, 14 * 4,
         7 * 4},
        {"cylinder: 8 sides stop at 6", [] { return P::Cylinder(0.1f, 0.1f, 1, 8); }, 8 * 4, 6 * 4},
        {"torus: 18 x 8 stops at 12 x 5", [] { return P::Torus(0.3f, 0.1f, 18, 8); }, 18 * 8 * 2,
         12 * 5 * 2},
        {"rounded box: 3 steps become 2", [] { return P::RoundedBox({1, 1, 1}, 0.2f, 3); },
         6 * 7 * 7 * 2, 6 * 5 * 5 * 2},
        {"box: no curve", [] { return P::Box({1, 1, 1}); }, 12, 12},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.make().TriangleCount(), entry.full);
        {
            // The scope lasts as long as this object, so it needs a name; an unnamed temporary
            // would end at the semicolon.
            const P::DetailScope outer(0.5f);
            {
                // An inner 1.0 must replace the outer 0.5. If the two were multiplied the result
                // would still be 0.5 and the count coarse.
                const P::DetailScope inner(1.0f);
                EXPECT_EQ(entry.make().TriangleCount(), entry.full) << "an inner scope rules";
            }
            // Checked after the inner scope has closed, so it must have put back 0.5 and not the
            // full detail.
            EXPECT_EQ(entry.make().TriangleCount(), entry.coarse);
        }
        EXPECT_EQ(entry.make().TriangleCount(), entry.full) << "left at the scope's end";
    }
}

TEST(Primitives, SizesMatchTheirArguments) {
    // The capsule's 2.0 is its whole height, caps included. The torus spans 2 x (1 + 0.25) = 2.5
    // and is 0.5 thick. Rings of 16 can have points on both axes and so reach the full width; 10
    // sides starting on x would reach only 0.951 of the radius along z.
    const std::vector<std::pair<Mesh, glm::vec3>> cases = {
        {P::Box({1, 2, 3}), {1, 2, 3}},
        {P::RoundedBox({1, 2, 3}, 0.25f), {1, 2, 3}},
        {P::Sphere(0.5f), {1, 1, 1}},
        {P::Cylinder(0.5f, 0.5f, 2.0f, 16), {1, 2, 1}},
        {P::Capsule(0.25f, 2.0f), {0.5f, 2, 0.5f}},
        {P::Plane(2.0f, 4.0f), {2, 0, 4}},
        {P::Torus(1.0f, 0.25f, 16, 8), {2.5f, 0.5f, 2.5f}},
        {P::Wedge({1, 1, 2}), {1, 1, 2}},
    };
    for (const auto& [mesh, size] : cases) {
        const glm::vec3 measured = mesh.Bounds().Size();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(measured[axis], size[axis], 1e-4f);
        EXPECT_NEAR(glm::length(mesh.Bounds().Center()), 0.0f, 1e-4f);
    }
}

TEST(Primitives, RoundedBoxCornersAreRoundAndFacesFlat) {
    const float radius = 0.2f;
    const Mesh mesh = P::RoundedBox({1, 1, 1}, radius, 3);
    // The inner box reaches 0.3 from the middle. Clamping a point to it finds the nearest inner
    // point: (0.5, 0.3, 0) gives (0.3, 0.3, 0), at distance 0.2. A square corner at (0.5, 0.5,
    // 0.5) would be about 0.346 away and fail.
    const glm::vec3 inner(0.5f - radius);
    for (const Vertex3D& vertex : mesh.vertices) {
        // Every point lies at `radius` from the inner box, along its normal.
        const glm::vec3 core = glm::clamp(vertex.position, -inner, inner);
        EXPECT_NEAR(glm::distance(core, vertex.position), radius, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(vertex.position - core), vertex.normal), 1.0f, 1e-4f);
    }
}

TEST(Mesh, AppendMovesPointsAndNormalsAndKeepsMirroredTrianglesOutward) {
    Mesh merged;
    const Mesh box = P::Box({1, 1, 1});
    merged.Append(box, glm::translate(glm::mat4(1.0f), {10, 0, 0}));
    // A mirror along x must not turn the copy inside out.
    merged.Append(box, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    ASSERT_EQ(merged.vertices.size(), 2 * box.vertices.size());
    EXPECT_NEAR(merged.vertices.front().position.x, box.vertices.front().position.x + 10, 1e-6f);
    // Starts after the first copy's indices, so only the mirrored box is checked. A mirror
    // reverses the corner order seen from outside, so Append has to turn it back.
    for (size_t i = box.indices.size(); i < merged.indices.size(); i += 3) {
        const Vertex3D& a = merged.vertices[merged.indices[i]];
        const Vertex3D& b = merged.vertices[merged.indices[i + 1]];
        const Vertex3D& c = merged.vertices[merged.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(face, a.normal), 0.0f);
        // Works because the mirrored box is centred on the origin. It also catches indices not
        // shifted past the first copy: those would reach the box at x = 10, whose left face looks
        // towards the origin.
        EXPECT_GT(glm::dot(face, (a.position + b.position + c.position)), 0.0f);
    }
    const uint64_t before = merged.Version();
    merged.SetColor({1, 0, 0, 1});
    EXPECT_GT(merged.Version(), before) << "an edit must trigger a new upload";
}

// Merging part after part moves what is held only now and then, not on every part.
TEST(Mesh, AppendingManyPartsMovesThePointsOnlyAFewTimes) {
    constexpr int kParts = 500;
    Mesh merged;
    const Mesh box = P::Box({1, 1, 1});
    int moves = 0;
    const Vertex3D* held = nullptr;
    for (int i = 0; i < kParts; ++i) {
        merged.Append(box, glm::translate(glm::mat4(1.0f), {float(i), 0, 0}));
        // The held address starts null, so the first append counts as a move. The comma keeps both
        // the count and the new address under the one condition.
        if (merged.vertices.data() != held) ++moves, held = merged.vertices.data();
    }
    EXPECT_EQ(merged.vertices.size(), kParts * box.vertices.size());
    EXPECT_EQ(merged.indices.size(), kParts * box.indices.size());
    EXPECT_NEAR(merged.vertices.back().position.x, box.vertices.back().position.x + kParts - 1,
                1e-4f);
    // Doubling from one box to 500 is ten moves; room reserved part by part was 500.
    EXPECT_LE(moves, 12);
}

TEST(Mesh, KeptBoundsFollowEveryChangeOfTheVertices) {
    Mesh mesh = P::Box({2, 2, 2});
    // This first call lets the mesh keep a box, so the later calls can show whether a stale one is
    // returned.
    EXPECT_NEAR(mesh.Bounds().max.x, 1.0f, 1e-6f);
    // Points added without a mark: the list grew, the box is measured again.
    Vertex3D far;
    far.position = {5, 0, 0};
    mesh.vertices.push_back(far);
    EXPECT_NEAR(mesh.Bounds().max.x, 5.0f, 1e-6f);
    // A point moved in place and marked, as the mesh's users must.
    mesh.vertices.back().position = {-7, 0, 0};
    // The number of points is unchanged by this edit, so a check of the list's length cannot
    // notice it; the mark is what makes the mesh measure again.
    mesh.MarkChanged();
    EXPECT_NEAR(mesh.Bounds().min.x, -7.0f, 1e-6f);
    // Back from 5 to 1: the box is measured afresh, not merely widened.
    EXPECT_NEAR(mesh.Bounds().max.x, 1.0f, 1e-6f);
    // A copy and a replaced list measure their own points.
    Mesh copy = mesh;
    EXPECT_NEAR(copy.Bounds().min.x, -7.0f, 1e-6f);
    mesh = P::Box({4, 4, 4});
    EXPECT_NEAR(mesh.Bounds().max.x, 2.0f, 1e-6f);
    // Emptied without a mark, and the bounds must then say they are empty, not keep the last box.
    mesh.vertices.clear();
    EXPECT_TRUE(mesh.Bounds().empty);
}

TEST(Mesh, FlattenGivesEachTriangleItsFaceNormal) {
    Mesh sphere = P::Sphere(1.0f, 6, 4);
    const size_t triangles = sphere.TriangleCount();
    sphere.Flatten();
    EXPECT_EQ(sphere.TriangleCount(), triangles);
    // The 6 x 4 sphere has 36 triangles, so 108 vertices: corners are no longer shared, as each
    // triangle needs its own normal.
    EXPECT_EQ(sphere.vertices.size(), triangles * 3);
    for (size_t i = 0; i < sphere.indices.size(); i += 3) {
        // Reads the vertices directly by i, not through the indices, so it relies on each
        // triangle's corners being stored in a row.
        const Vertex3D& a = sphere.vertices[i];
        EXPECT_EQ(a.normal, sphere.vertices[i + 1].normal);
        EXPECT_EQ(a.normal, sphere.vertices[i + 2].normal);
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
    }
}

TEST(Bounds, TransformedBoxHoldsTheRotatedCorners) {
    Bounds3D bounds;
    bounds.Add(glm::vec3(-1, 0, -1));
    bounds.Add(glm::vec3(1, 2, 1));
    const Bounds3D turned =
        bounds.Transformed(glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), {0, 1, 0}));
    EXPECT_NEAR(turned.max.x, std::sqrt(2.0f), 1e-5f);
    // This needs more than the two stored corners: turned, both (-1, 0, -1) and (1, 2, 1) land at
    // z = 0. The lowest z comes from the corner at x = 1, z = -1.
    EXPECT_NEAR(turned.min.z, -std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.max.y, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace Velkar::Engine
