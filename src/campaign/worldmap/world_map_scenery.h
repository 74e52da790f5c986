// The look of the world map's strip: each area's ground, lane, sky, fog and what grows there,
// and the lit meshes the map's nodes, chests and marker are made of.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace Velkar::Engine {
class Mesh;
class Node;
}  // namespace Velkar::Engine

namespace Velkar::WorldMapScenery {

// An opaque colour from its 0xRRGGBB value.
glm::vec4 Rgb(int hex);
// A node that draws `mesh` lit, in `colour`.
std::shared_ptr<Engine::Node> MeshNode(const std::string& name, Engine::Mesh mesh,
                                       const glm::vec4& colour = glm::vec4(1));
// Lays the ground and props of the 0-based area on its node, which it moves to the area's start.
void BuildArea(Engine::Node& area, int index);
// Gives the world's sky and fog the colours of the 0-based area.
void ShowAreaSky(Engine::Node& world, int index);

}  // namespace Velkar::WorldMapScenery
