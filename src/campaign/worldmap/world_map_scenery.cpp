/*
 * Builds the visible land of a world map area from a table of colour themes, and tints the scene's
 * sky and fog to match. BuildArea looks the area's index up in the table and turns the entry into
 * child nodes with ground and prop meshes, which MeshNode wraps. ShowAreaSky reads the same table
 * but touches just the environment component, so land and sky can be set at different times. No
 * state is kept between calls; what is built hangs on the node passed in.
 */
#include "campaign/worldmap/world_map_scenery.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "campaign/worldmap/world_map_rules.h"
#include "engine/render3d/figure/props.h"
#include "engine/render3d/material.h"
#include "engine/render3d/primitives.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"

namespace Velkar::WorldMapScenery {
namespace {

constexpr float kGroundWidth = 11;
// Goes to the prop scatter alone. BuildGroundPiece is not given it, so a change here does not
// alter the painted lane.
constexpr float kLaneHalfWidth = 2.3f;
// Ground laid before the first area, so that the camera at the start of the strip looks at land
// all the way down to the bottom of the screen.
constexpr float kLeadInLength = 10;

// The look of each area: ground, lane, sky, fog and what grows there.
struct AreaTheme {
    glm::vec4 ground;
    glm::vec4 lane;
    glm::vec3 sky;
    glm::vec3 fog;
    std::array<Engine::PropKind, 3> props;
    // Number of props for a stretch of kAreaModelLength; BuildArea scales it to the area's real
    // length.
    int count;
};

glm::vec3 Rgb3(int hex) {
    return glm::vec3(Rgb(hex));
}

using P = Engine::PropKind;
// The position in the table is the 0-based area index. A row added or removed also needs the array
// size and the upper bound in ThemeOf changed.
const std::array<AreaTheme, 19> kThemes{{
    {Rgb(0x4e8a3c),
     Rgb(0xa8925f),
     Rgb3(0x4a86d0),
     Rgb3(0x9fc2e0),
     {P::RoundTree, P::Bush, P::GrassTuft},
     26},
    {Rgb(0x2f7a3a),
     Rgb(0xa88b5a),
     Rgb3(0x3c6f9a),
     Rgb3(0x9cc7a8),
     {P::PineTree, P::PineTree, P::Mushroom},
     34},
    {Rgb(0xe3cf8e),
     Rgb(0xf4e6b8),
     Rgb3(0x4fb4e8),
     Rgb3(0xcdeefa),
     {P::Rock, P::GrassTuft, P::Lantern},
     18},
    {Rgb(0xc0643a),
     Rgb(0xe0a070),
     Rgb3(0xe89a5a),
     Rgb3(0xf2c59a),
     {P::Rock, P::Rock, P::DeadTree},
     22},
    {Rgb(0xc4d4e6),
     Rgb(0x98abc4),
     Rgb3(0x8fb0d8),
     Rgb3(0xe6eef8),
     {P::PineTree, P::Rock, P::Crystal},
     24},
    {Rgb(0x4a2a26),
     Rgb(0xb8502a),
     Rgb3(0x8a3a2a),
     Rgb3(0xd2785a),
     {P::DeadTree, P::Rock, P::Crystal},
     20},
    {Rgb(0xd8b870),
     Rgb(0x8a6a48),
     Rgb3(0x5ab0c8),
     Rgb3(0xe8d8a8),
     {P::Lantern, P::Pillar, P::BrokenPillar},
     18},
    {Rgb(0x5a5f6a),
     Rgb(0x9a8a70),
     Rgb3(0x707c90),
     Rgb3(0xa8acb4),
     {P::Pillar, P::Fence, P::Lantern},
     20},
    {Rgb(0x4a6a4a),
     Rgb(0x7a8a5a),
     Rgb3(0x4a5a7a),
     Rgb3(0x9aa8b8),
     {P::Mushroom, P::DeadTree, P::GrassTuft},
     28},
    {Rgb(0x3a3a6a),
     Rgb(0x6a6aa8),
     Rgb3(0x2a2a5a),
     Rgb3(0x6a6aa0),
     {P::Crystal, P::Crystal, P::Rock},
     26},
    {Rgb(0x7a7068),
     Rgb(0xb0a090),
     Rgb3(0x9a8a7a),
     Rgb3(0xc8bcb0),
     {P::Rock, P::DeadTree, P::BrokenPillar},
     16},
    {Rgb(0x3a6f9c),
     Rgb(0x8aaccc),
     Rgb3(0x6ab8f8),
     Rgb3(0xe0f2ff),
     {P::Pillar, P::Crystal, P::Bush},
     18},
    {Rgb(0x3a5a2a),
     Rgb(0x6a5a3a),
     Rgb3(0x4a6a4a),
     Rgb3(0x88a078),
     {P::Bush, P::Bush, P::DeadTree},
     34},
    {Rgb(0x2a2430),
     Rgb(0x5a4a6a),
     Rgb3(0x3a2a4a),
     Rgb3(0x6a5a7a),
     {P::Crystal, P::BrokenPillar, P::Rock},
     22},
    {Rgb(0x7fb4b4),
     Rgb(0xc0e2e2),
     Rgb3(0x88d0e0),
     Rgb3(0xe0f8f8),
     {P::Crystal, P::Rock, P::Crystal},
     20},
    {Rgb(0x4a5a7a),
     Rgb(0x8a9ab8),
     Rgb3(0x3a4a6a),
     Rgb3(0x7a8aa8),
     {P::Pillar, P::DeadTree, P::Rock},
     20},
    {Rgb(0xd8d0c0),
     Rgb(0x8a8070),
     Rgb3(0x6a6058),
     Rgb3(0xb0a898),
     {P::DeadTree, P::BrokenPillar, P::Rock},
     22},
    {Rgb(0x5a4a8a),
     Rgb(0xc0a8f0),
     Rgb3(0x2a2060),
     Rgb3(0x8070c0),
     {P::Crystal, P::Lantern, P::Pillar},
     24},
    {Rgb(0xb89a40),
     Rgb(0xf0d890),
     Rgb3(0xf0a040),
     Rgb3(0xf8d8a0),
     {P::Pillar, P::Lantern, P::RoundTree},
     26},
}};

// An index outside the table takes the nearest end: -3 gives entry 0 and 25 gives entry 18. The
// remainder changes nothing while the table has 19 entries.
const AreaTheme& ThemeOf(int index) {
    return kThemes[static_cast<std::size_t>(std::clamp(index, 0, 18)) % kThemes.size()];
}

}  // namespace

// Each channel is masked to 8 bits and divided by 255, so 0x4e8a3c gives about (0.31, 0.54, 0.24,
// 1). Bits above the lowest 24 are ignored.
glm::vec4 Rgb(int hex) {
    return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, 1};
}

// Takes the mesh by value and moves it into shared ownership for the renderer. The name serves
// both the node and its material.
std::shared_ptr<Engine::Node> MeshNode(const std::string& name, Engine::Mesh mesh,
                                       const glm::vec4& colour) {
    auto node = Engine::Make<Engine::Node>(name);
    node->Add<Engine::MeshRenderer>(std::make_shared<Engine::Mesh>(std::move(mesh)),
                                    Engine::MakeLitMaterial(name, colour));
    return node;
}

// Expects a node without earlier scenery, because it adds children and removes none.
void BuildArea(Engine::Node& area, int index) {
    const AreaTheme& theme = ThemeOf(index);
    const float length = WorldMapRules::AreaLength(index);
    area.SetLocalPosition({0, 0, WorldMapRules::AreaStartZ(index)});
    // The seed depends on the index alone, so an area is built from the same seed each time: index
    // 2 gives 15855. The offsets 1 to 3 below give the other meshes seeds of their own, and the
    // wide step keeps neighbouring areas from sharing them.
    const auto seed = static_cast<std::uint32_t>(index * 7919 + 17);
    auto ground = MeshNode(
        "ground", Engine::BuildGroundPiece(kGroundWidth, length, theme.ground, theme.lane, seed));
    area.AddChild(ground);
    // Keeps the density even: a theme count of 26 on half the model length gives 13 props. The
    // cast drops any fraction.
    const int count = static_cast<int>(theme.count * length / WorldMapRules::kAreaModelLength);
    auto props = MeshNode("props", Engine::ScatterProps(kGroundWidth, length, kLaneHalfWidth, count,
                                                        theme.props, seed + 1));
    area.AddChild(props);
    if (index != 0) return;
    auto leadIn = MeshNode("leadIn", Engine::BuildGroundPiece(kGroundWidth, kLeadInLength,
                                                              theme.ground, theme.lane, seed + 2));
    // Moved back by its own full length, so it lies before the area and not over it.
    leadIn->SetLocalPosition({0, 0, -kLeadInLength});
    // Hangs under the lead-in and so moves with it. The theme's count is used here without scaling
    // by length.
    leadIn->AddChild(
        MeshNode("props", Engine::ScatterProps(kGroundWidth, kLeadInLength, kLaneHalfWidth,
                                               theme.count, theme.props, seed + 3)));
    area.AddChild(leadIn);
}

// Does nothing when the node has no SceneEnvironment.
void ShowAreaSky(Engine::Node& world, int index) {
    if (auto environment = world.Get<Engine::SceneEnvironment>()) {
        const AreaTheme& theme = ThemeOf(index);
        environment->environment.skyTop = theme.sky * 0.8f;
        // The horizon takes the fog's colour, so that land fading into fog meets the sky without a
        // visible edge.
        environment->environment.skyHorizon = theme.fog;
        environment->environment.fogColor = theme.fog;
    }
}

}  // namespace Velkar::WorldMapScenery
