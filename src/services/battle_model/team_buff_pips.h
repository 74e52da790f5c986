// The row of team-buff pips that the lobby, the battle screen and the arena's defence team
// show: which pips are lit, and in which colour, from the side's active buff ids.
#pragma once

#include <string>
#include <vector>

namespace Velkar {

namespace Engine {
class Node;
}

// Paints a row of team-buff pips (the row's children) from the side's active buff ids.
void PaintTeamBuffPips(Engine::Node& buffImages, const std::vector<std::string>& listBuff);

}  // namespace Velkar
