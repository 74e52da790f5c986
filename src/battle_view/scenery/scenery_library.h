// The battle sceneries the client ships: for each scenery id a base (sky, light, fog and two
// colour groups) and three or more ground pieces with props, built from the scenery kit.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "battle_view/scenery/environment_manager.h"
#include "engine/render3d/material.h"

namespace Velkar {

class SceneryLibrary : public ISceneryScenes {
public:
    static constexpr float kPieceLength = 20;
    static constexpr float kPieceWidth = 36;
    static constexpr float kLaneHalfWidth = 4.5f;

    // "s_<id>_base" or "<id>_piece_<n>"; null for a name it does not know.
    std::shared_ptr<Engine::Node> Build(const std::string& sceneName) override;
    static bool Knows(const std::string& sceneryId);

private:
    std::unordered_map<std::string, Engine::MaterialPtr> groundMaterials, propMaterials;
};

}  // namespace Velkar
