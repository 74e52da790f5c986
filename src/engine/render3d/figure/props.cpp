/*
 * Builds scenery as plain meshes: single props, bumpy ground pieces, and props strewn beside or
 * over a lane. A recipe's seed and kind start a small random sequence, and the builder for that
 * kind draws sizes, leans and tints from it while appending primitives around the origin with
 * their foot near y = 0. The scatter functions hold a sequence of their own for places and kinds,
 * and get each prop from BuildProp with a seed derived from its index. Adding, removing or
 * reordering a draw changes what later draws give, and so the look of existing seeds.
 */
#include "engine/render3d/figure/props.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render3d/primitives.h"

namespace Velkar::Engine {
namespace {

namespace P = Primitives;
using glm::vec3;
using glm::vec4;

// A small deterministic sequence: the same seed always builds the same scenery.
class Dice {
public:
    explicit Dice(uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    // An xorshift step. The low 24 bits are divided by 2^24, which a float holds exactly, so the
    // result can be 0 but stays below 1; the index and count sums below rely on that.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state & 0xFFFFFFu) / float(0x1000000);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    uint32_t state;
};

// Scale acts first, then the turn, then the move, so a part is shaped and tilted about its own
// origin before it is put in place. The angles are in degrees and turn about x, then y, then z;
// where another order is needed, two of these matrices are multiplied.
glm::mat4 At(const vec3& position, const vec3& degrees = vec3(0.0f), const vec3& scale = vec3(1)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(glm::quat(glm::radians(degrees)));
    return glm::scale(m, scale);
}

// One shift serves all three channels, so the colour gets lighter or darker rather than changing
// hue: with a shift of 0.08, 0.50 becomes 0.54. Alpha is kept as it is.
vec4 Vary(const vec4& color, Dice& dice, float amount = 0.08f) {
    const float shift = dice.Range(-amount, amount);
    return {glm::clamp(vec3(color) * (1.0f + shift), 0.0f, 1.0f), color.a};
}

void AddPine(Mesh& mesh, Dice& dice, const vec4& leaves) {
    const float height = dice.Range(2.6f, 3.6f);
    mesh.Append(P::Cylinder(0.16f, 0.22f, height * 0.4f, 7, vec4(0.45f, 0.30f, 0.18f, 1)),
                At({0, height * 0.2f, 0}));
    // The tiers overlap so that no gap shows. Their centres lie at 0.55, 0.63 and 0.72 of the
    // height and each is 0.45 of it tall, so the lowest begins near 0.33, under the trunk's top at
    // 0.4, and the highest ends near 0.94.
    const int tiers = 3;
    for (int tier = 0; tier < tiers; ++tier) {
        const float t = float(tier) / float(tiers);
        const float radius = (1.15f - 0.3f * float(tier)) * dice.Range(0.9f, 1.1f);
        mesh.Append(
            P::Cone(radius, height * 0.45f, 7, Vary(leaves, dice)),
            At({0, height * (0.35f + 0.25f * t) + height * 0.2f, 0}, {0, dice.Range(0, 50), 0}));
    }
}

void AddRoundTree(Mesh& mesh, Dice& dice, const vec4& leaves) {
    const float height = dice.Range(1.6f, 2.2f);
    mesh.Append(P::Cylinder(0.14f, 0.2f, height, 7, vec4(0.48f, 0.32f, 0.2f, 1)),
                At({0, height * 0.5f, 0}, {dice.Range(-4, 4), 0, dice.Range(-4, 4)}));
    // The offsets hang from the trunk's top, so the crown follows the drawn height. The middle
    // ball sits 0.4 above the top with a radius of at least 0.55, which hides the trunk's end.
    const vec3 crowns[3] = {
        {0, height + 0.4f, 0}, {0.45f, height + 0.1f, 0.1f}, {-0.35f, height + 0.15f, -0.2f}};
    for (const vec3& at : crowns) {
        mesh.Append(P::Sphere(dice.Range(0.55f, 0.8f), 8, 6, Vary(leaves, dice)),
                    At(at, {0, dice.Range(0, 90), 0}));
    }
}

void AddBush(Mesh& mesh, Dice& dice, const vec4& leaves) {
    // Gives 3 or 4 lumps, as the draw stays below 1. They stand evenly on a ring, each sunk by 0.3
    // of its radius so that it rests in the ground rather than on a point.
    const int lumps = 3 + int(dice.Next() * 2.0f);
    for (int i = 0; i < lumps; ++i) {
        const float angle = glm::two_pi<float>() * float(i) / float(lumps);
        const float radius = dice.Range(0.3f, 0.45f);
        mesh.Append(P::Sphere(radius, 7, 5, Vary(leaves, dice)),
                    At({std::cos(angle) * 0.3f, radius * 0.7f, std::sin(angle) * 0.3f}));
    }
}

void AddRock(Mesh& mesh, Dice& dice, const vec4& stone) {
    // The squash comes before the tilt, so the flattened shape itself leans. Its half height is
    // 0.25 to 0.4 around y = 0.15, which buries the underside and lets the rock sit on uneven
    // ground.
    mesh.Append(P::Sphere(0.5f, 6, 4, Vary(stone, dice)),
                At({0, 0.15f, 0}, {dice.Range(-10, 10), dice.Range(0, 180), 0},
                   {dice.Range(1.0f, 1.5f), dice.Range(0.5f, 0.8f), dice.Range(0.8f, 1.2f)}));
    mesh.Append(P::Sphere(0.3f, 5, 4, Vary(stone, dice, 0.15f)),
                At({dice.Range(0.35f, 0.5f), 0.08f, dice.Range(-0.3f, 0.3f)},
                   {0, dice.Range(0, 180), 0}, {1.0f, 0.6f, 1.0f}));
}

void AddCrystal(Mesh& mesh, Dice& dice, const vec4& glass) {
    const int shards = 3 + int(dice.Next() * 3.0f);
    for (int i = 0; i < shards; ++i) {
        const float height = dice.Range(0.6f, 1.4f);
        // The first shard stands upright as the core and the rest lean out around it. A leaning
        // shard is tilted about x and then turned about y, which points it in the drawn direction.
        const float lean = i == 0 ? 0.0f : dice.Range(15, 35);
        const float around = dice.Range(0, 360);
        const glm::mat4 base = At({0, 0, 0}, {0, around, 0}) * At({0, 0, 0}, {lean, 0, 0});
        // The body takes 0.7 of the height and the tip 0.3. Both are shifted along the shard's own
        // axis before `base` tilts them, so they stay joined: at height 1 the body spans 0 to 0.7
        // and the tip 0.7 to 1.
        mesh.Append(P::Cylinder(0.14f, 0.14f, height * 0.7f, 5, Vary(glass, dice)),
                    base * At({0, height * 0.35f, 0}));
        mesh.Append(P::Cone(0.14f, height * 0.3f, 5, Vary(glass, dice)),
                    base * At({0, height * 0.85f, 0}));
    }
}

// Stacks foot, shaft and top slab, each placed from the height of what lies beneath it; a whole
// pillar ends at 0.25 + 2.6 + 0.22 = 3.07. A broken one has a shorter shaft, no slab and a fallen
// drum beside it.
void AddPillar(Mesh& mesh, Dice& dice, const vec4& stone, bool broken) {
    const float height = broken ? dice.Range(0.8f, 1.4f) : 2.6f;
    mesh.Append(P::Box({0.8f, 0.25f, 0.8f}, Vary(stone, dice)), At({0, 0.125f, 0}));
    mesh.Append(P::Cylinder(0.28f, 0.28f, height, 10, Vary(stone, dice)),
                At({0, 0.25f + height * 0.5f, 0}));
    if (!broken) {
        mesh.Append(P::Box({0.8f, 0.22f, 0.8f}, Vary(stone, dice)),
                    At({0, 0.25f + height + 0.11f, 0}));
    } else {
        // The turn about y comes before the 88 degree roll, so it spins the drum about its own
        // axis, and the drum still comes to lie along x.
        mesh.Append(P::Cylinder(0.28f, 0.28f, 0.5f, 10, Vary(stone, dice)),
                    At({0.7f, 0.2f, 0.2f}, {0, dice.Range(0, 90), 88}));
    }
}

void AddMushroom(Mesh& mesh, Dice& dice, const vec4& cap) {
    const int count = 1 + int(dice.Next() * 3.0f);
    for (int i = 0; i < count; ++i) {
        // The first mushroom is full size at the centre and its neighbours are smaller. Every
        // length and offset is multiplied by `size`, so cap and spot stay fixed to their stem.
        const float size = i == 0 ? 1.0f : dice.Range(0.45f, 0.7f);
        const vec3 at =
            i == 0 ? vec3(0) : vec3(dice.Range(-0.4f, 0.4f), 0, dice.Range(-0.4f, 0.4f));
        mesh.Append(
            P::Cylinder(0.07f * size, 0.06f * size, 0.4f * size, 6, vec4(0.95f, 0.92f, 0.84f, 1)),
            At(at + vec3(0, 0.2f * size, 0)));
        mesh.Append(P::Sphere(0.24f * size, 8, 5, Vary(cap, dice)),
                    At(at + vec3(0, 0.42f * size, 0), {0, 0, 0}, {1.0f, 0.55f, 1.0f}));
        mesh.Append(P::Sphere(0.04f * size, 4, 3, vec4(1, 1, 1, 1)),
                    At(at + vec3(0.1f * size, 0.52f * size, 0.05f * size)));
    }
}

void AddGrass(Mesh& mesh, Dice& dice, const vec4& grass) {
    for (int i = 0; i < 5; ++i) {
        const float height = dice.Range(0.25f, 0.45f);
        mesh.Append(P::Cone(0.05f, height, 3, Vary(grass, dice, 0.15f)),
                    At({dice.Range(-0.15f, 0.15f), height * 0.5f, dice.Range(-0.15f, 0.15f)},
                       {dice.Range(-20, 20), dice.Range(0, 120), dice.Range(-20, 20)}));
    }
}

void AddFence(Mesh& mesh, Dice& dice, const vec4& wood) {
    for (int post = 0; post < 3; ++post) {
        mesh.Append(P::Box({0.12f, 0.8f, 0.12f}, Vary(wood, dice)),
                    At({-0.8f + 0.8f * float(post), 0.4f, 0}, {0, 0, dice.Range(-4, 4)}));
    }
    for (const float height : {0.3f, 0.6f}) {
        // Rails are 0.1 longer than the outer posts at each end. At z = 0.07 with a half depth of
        // 0.03 they bite into the post's face at 0.06, so a slight tilt opens no gap.
        mesh.Append(P::Box({1.8f, 0.09f, 0.06f}, Vary(wood, dice)),
                    At({0, height, 0.07f}, {0, 0, dice.Range(-3, 3)}));
    }
}

// Draws nothing from the sequence: `dice` is there to match the other builders, and lanterns of
// one colour differ only in scale. The glowing box has a fixed colour, so a recipe's colour
// reaches just the metal.
void AddLantern(Mesh& mesh, Dice& dice, const vec4& metal) {
    mesh.Append(P::Cylinder(0.05f, 0.05f, 1.8f, 6, metal), At({0, 0.9f, 0}));
    mesh.Append(P::Box({0.3f, 0.05f, 0.3f}, metal), At({0, 1.8f, 0}));
    mesh.Append(P::Box({0.2f, 0.26f, 0.2f}, vec4(1.0f, 0.86f, 0.45f, 1)), At({0, 1.66f, 0}));
    mesh.Append(P::Cone(0.2f, 0.16f, 4, metal), At({0, 1.9f, 0}, {0, 45, 0}));
    (void)dice;
}

void AddDeadTree(Mesh& mesh, Dice& dice, const vec4& bark) {
    const float height = dice.Range(1.8f, 2.6f);
    mesh.Append(P::Cylinder(0.1f, 0.2f, height, 6, bark), At({0, height * 0.5f, 0}));
    for (int i = 0; i < 3; ++i) {
        const float at = height * dice.Range(0.45f, 0.85f);
        const float around = dice.Range(0, 360);
        // Two matrices, because the branch must tip about z before it is turned about y; a single
        // set of angles would turn it first and send every branch the same way.
        mesh.Append(P::Cylinder(0.03f, 0.07f, 0.8f, 5, Vary(bark, dice)),
                    At({0, at, 0}, {0, around, 0}) * At({0, 0.3f, 0}, {0, 0, 55}));
    }
}

vec4 DefaultColor(PropKind kind) {
    switch (kind) {
        case PropKind::PineTree:
            return {0.30f, 0.56f, 0.30f, 1};
        case PropKind::RoundTree:
            return {0.42f, 0.66f, 0.30f, 1};
        case PropKind::Bush:
            return {0.36f, 0.60f, 0.28f, 1};
        case PropKind::Rock:
            return {0.62f, 0.60f, 0.58f, 1};
        case PropKind::Crystal:
            return {0.55f, 0.75f, 1.0f, 1};
        case PropKind::Pillar:
        case PropKind::BrokenPillar:
            return {0.82f, 0.78f, 0.70f, 1};
        case PropKind::Mushroom:
            return {0.88f, 0.26f, 0.24f, 1};
        case PropKind::GrassTuft:
            return {0.44f, 0.70f, 0.30f, 1};
        case PropKind::Fence:
            return {0.56f, 0.40f, 0.26f, 1};
        case PropKind::Lantern:
            return {0.25f, 0.25f, 0.28f, 1};
        case PropKind::DeadTree:
            return {0.40f, 0.32f, 0.28f, 1};
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers that check
    // enum switches can point out a new kind without a colour.
    return vec4(1.0f);
}

}  // namespace

Mesh BuildProp(const PropRecipe& recipe) {
    // Mixing in the kind gives props of different kinds separate sequences under one seed: seed 2
    // starts a Bush at 64 and a Rock at 65. The enum's order counts here, so inserting a kind in
    // the middle reshapes the props after it.
    Dice dice(recipe.seed * 31u + uint32_t(recipe.kind));
    const vec4 color = recipe.color.value_or(DefaultColor(recipe.kind));
    Mesh mesh;
    switch (recipe.kind) {
        case PropKind::PineTree:
            AddPine(mesh, dice, color);
            break;
        case PropKind::RoundTree:
            AddRoundTree(mesh, dice, color);
            break;
        case PropKind::Bush:
            AddBush(mesh, dice, color);
            break;
        case PropKind::Rock:
            AddRock(mesh, dice, color);
            break;
        case PropKind::Crystal:
            AddCrystal(mesh, dice, color);
            break;
        case PropKind::Pillar:
            AddPillar(mesh, dice, color, false);
            break;
        case PropKind::BrokenPillar:
            AddPillar(mesh, dice, color, true);
            break;
        case PropKind::Mushroom:
            AddMushroom(mesh, dice, color);
            break;
        case PropKind::GrassTuft:
            AddGrass(mesh, dice, color);
            break;
        case PropKind::Fence:
            AddFence(mesh, dice, color);
            break;
        case PropKind::Lantern:
            AddLantern(mesh, dice, color);
            break;
        case PropKind::DeadTree:
            AddDeadTree(mesh, dice, color);
            break;
    }
    Mesh placed;
    // Scaling about the origin keeps the foot at y = 0. Flatten runs last, on the finished
    // geometry, so the scatter functions can append props without flattening again.
    placed.Append(mesh, glm::scale(glm::mat4(1.0f), vec3(recipe.scale)));
    placed.Flatten();
    return placed;
}

Mesh BuildGroundPiece(float width, float length, const vec4& ground, const vec4& lane,
                      uint32_t seed) {
    Dice dice(seed);
    const int across = std::max(4, int(width / 1.5f));
    const int deep = std::max(4, int(length / 1.5f));
    // One division count serves both directions, taken from the longer side: 12 by 30 gives 8 and
    // 20, so 20 is used.
    Mesh mesh = P::Plane(width, length, std::max(across, deep), ground);
    // Bumps grow toward the sides so the lane stays flat for the fighters.
    const float laneHalf = width * 0.18f;
    for (Vertex3D& vertex : mesh.vertices) {
        vertex.position.z += length * 0.5f;
        const float side = std::abs(vertex.position.x);
        // Zero up to the lane's edge and full at the outer border. For a width of 20 the bumps
        // start at 3.6 from the middle and reach full strength at 10.
        const float rough = glm::smoothstep(laneHalf, width * 0.5f, side);
        // Edges of neighbouring pieces meet at z = 0 and z = length: keep them level there.
        const float seam = std::min(vertex.position.z, length - vertex.position.z);
        const float blend = glm::smoothstep(0.0f, 1.5f, seam);
        vertex.position.y = rough * blend * dice.Range(0.0f, 0.45f);
        // The lane colour is full up to 0.6 of the half width and fades out at its edge, where the
        // bumps begin.
        const float inLane = 1.0f - glm::smoothstep(laneHalf * 0.6f, laneHalf, side);
        vertex.color = glm::mix(Vary(ground, dice, 0.05f), lane, inLane);
    }
    mesh.Flatten();
    return mesh;
}

Mesh ScatterProps(float width, float length, float laneHalfWidth, int count,
                  std::span<const PropKind> kinds, uint32_t seed) {
    Mesh mesh;
    if (kinds.empty()) return mesh;
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const float side = dice.Next() < 0.5f ? -1.0f : 1.0f;
        // Expects half the width to exceed laneHalfWidth + 0.8, the margin that keeps prop centres
        // off the lane. With width 20 and lane 3, x lies 3.8 to 10 from the middle.
        const float x = side * dice.Range(laneHalfWidth + 0.8f, width * 0.5f);
        const float z = dice.Range(0.5f, length - 0.5f);
        // A kind listed twice is picked twice as often. The remainder needs a non-empty list,
        // hence the early return above.
        const PropKind kind = kinds[size_t(dice.Next() * float(kinds.size())) % kinds.size()];
        // Each prop runs its own sequence, so a change inside one builder leaves the places of all
        // props as they were.
        const Mesh prop = BuildProp({kind, seed * 97u + uint32_t(i), dice.Range(0.8f, 1.25f)});
        mesh.Append(prop, At({x, 0, z}, {0, dice.Range(0, 360), 0}));
    }
    return mesh;
}

Mesh ScatterLaneDetails(float laneHalfWidth, float length, int count,
                        std::span<const PropKind> kinds, uint32_t seed) {
    // The scale alone keeps small kinds low: a 0.45 grass blade shrinks to at most 0.19. A whole
    // pillar would still stand about 1.29 high, so the caller must pass kinds that are low to
    // begin with.
    constexpr float kSmallest = 0.22f;
    constexpr float kLargest = 0.42f;
    Mesh mesh;
    if (kinds.empty()) return mesh;
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const float x = dice.Range(-laneHalfWidth, laneHalfWidth);
        const float z = dice.Range(0.5f, length - 0.5f);
        const PropKind kind = kinds[size_t(dice.Next() * float(kinds.size())) % kinds.size()];
        // The factor differs from the one in ScatterProps, so sharing a seed between the two does
        // not repeat the same prop seeds.
        const Mesh prop =
            BuildProp({kind, seed * 131u + uint32_t(i), dice.Range(kSmallest, kLargest)});
        mesh.Append(prop, At({x, 0, z}, {0, dice.Range(0, 360), 0}));
    }
    return mesh;
}

}  // namespace Velkar::Engine
