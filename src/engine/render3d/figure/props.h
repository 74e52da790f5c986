#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <glm/vec4.hpp>

#include "engine/render3d/mesh.h"

namespace Velkar::Engine {

// Scenery pieces built from primitives, standing on y = 0. Their colours are natural; a
// scenery's colour group tints them through its materials' "_BlendColor".
enum class PropKind {
    PineTree,
    RoundTree,
    Bush,
    Rock,
    Crystal,
    Pillar,
    BrokenPillar,
    Mushroom,
    GrassTuft,
    Fence,
    Lantern,
    DeadTree,
};

struct PropRecipe {
    PropKind kind = PropKind::PineTree;
    // Varies size, lean and colour a little so a row of trees is no row of clones.
    uint32_t seed = 0;
    float scale = 1.0f;
    std::optional<glm::vec4> color;
};

Mesh BuildProp(const PropRecipe& recipe);

// The ground of one scenery piece: `width` across (x), `length` deep (z, from 0 to length), with
// gentle bumps and a worn lane down the middle where the fight happens.
Mesh BuildGroundPiece(float width, float length, const glm::vec4& ground, const glm::vec4& lane,
                      uint32_t seed);

// Props of the given kinds scattered over a piece of that size, keeping clear of a lane
// `laneHalfWidth` either side of x = 0, merged into one mesh.
Mesh ScatterProps(float width, float length, float laneHalfWidth, int count,
                  std::span<const PropKind> kinds, uint32_t seed);

// Small props of the given kinds (pebbles, tufts) strewn over the lane itself, `laneHalfWidth`
// either side of x = 0, low enough that figures walk over them; merged into one mesh.
Mesh ScatterLaneDetails(float laneHalfWidth, float length, int count,
                        std::span<const PropKind> kinds, uint32_t seed);

}  // namespace Velkar::Engine
