// The world map "s_worldMap": the campaign as a long 3D strip of areas with a node per stage
// and chests holding the map rewards. The player swipes the camera along it, jumps back to the
// current stage and claims chests; back reloads the home through the loading scene. The map is
// a scene of its own, shown in place of the home scenes, not a screen of the screen manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "campaign/worldmap/popup_world_map_reward.h"
#include "campaign/worldmap/world_map_rules.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"

namespace Velkar::Engine {
class Camera3D;
class Material;
class Mesh;
}  // namespace Velkar::Engine

namespace Velkar {

class NodeConfig;
class TreasureNode;

// The map scene's root: the camera track along the strip, the areas it loads as it goes, the
// swipes, the jump back to the current stage, the chest taps and the area name.
class WorldMap3dScene : public Engine::Component {
public:
    VELKAR_CLONE(WorldMap3dScene)
    static constexpr std::string_view kScene = "s_worldMap";
    static constexpr int kNodesPerFrame = 30;

    struct NodeSaveData {
        int AreaStage = 0;
        float X = 0;
        float Y = 0;
        float Z = 0;
    };

    static WorldMap3dScene* Instance();
    // The trip from the home: the session's screens, overlay and managers go, and the loading
    // scene brings up the map in their place.
    static Engine::Task<> GoToWorldMap();

    void LoadMap(int x);
    Engine::Task<> LoadData();
    void UpdateUi();
    glm::vec3 ResetPosition(float x, float y, float z) const;
    void OnTapMarker();
    void OnTapBack();
    Engine::Task<> OnClickClaimReward(std::shared_ptr<TreasureNode> node,
                                      WorldMapRules::ClaimStatus claimStatus, DicItem rewards);
    void ShowRewardToolTip(glm::vec3 position, const DicItem& rewards);
    void HideRewardToolTip();

    // Swipes, in canvas units.
    void OnPointerDown();
    void OnBeginDrag();
    void OnDrag(float deltaY);
    // The chest drawn at a canvas point, or null.
    std::shared_ptr<TreasureNode> TreasureAt(glm::vec2 canvasPoint) const;

    const std::vector<NodeSaveData>& ListNodeSaveDatas() const { return listNodeSaveDatas; }
    const std::vector<std::shared_ptr<NodeConfig>>& ListNodeConfigs() const {
        return listNodeConfigs;
    }
    std::vector<std::shared_ptr<TreasureNode>> Treasures() const;
    std::shared_ptr<TreasureNode> FindTreasure(int stage) const;
    const std::vector<int>& ListMapLoaded() const { return listMapLoaded; }
    int CurrentArea() const { return currentArea; }
    int TotalArea() const { return totalArea; }
    glm::vec3 CameraPosition() const;
    void SetCameraPosition(glm::vec3 position);
    glm::vec3 TargetPosition() const { return targetPosition; }
    float SwipeVelocity() const { return swipeVelocity; }
    const NodeSaveData& CurrentAreaStage() const { return current_area_stage; }
    bool HasCurrentStage() const { return hasCurrentStage; }
    bool AreaActive(int index) const;
    PopupWorldMapReward& RewardPanel() const { return *popupReward; }
    bool ToolTipShown() const;
    // Whether the chest of a stage waits for its claim's answer.
    bool ClaimInFlight(int stage) const;
    // Where a world point lies on the canvas.
    glm::vec2 CanvasPointOf(glm::vec3 world) const;

    float smoothTime = 0.1f;
    float offset_marker = WorldMapRules::kOffsetMarker;
    float swipeSpeed = 1;
    float swipeAcceleration = 4;
    float maxSwipeSpeed = 10;

protected:
    void OnAwake() override;
    void OnStart() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    void BuildWorld();
    void BuildLists();
    void BuildArea(int index);
    void BindInput();
    float FrameSeconds() const;

    VELKAR_BIND(Engine::Node, swipeArea);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, markerButton);
    VELKAR_BIND(Engine::Label, areaNameText);
    VELKAR_BIND(Engine::Label, stageText);
    VELKAR_BIND(PopupWorldMapReward, popupReward);
    VELKAR_BIND(Engine::Node, rewardToolTip);
    VELKAR_BIND(Engine::Node, rewardToolTipTemplate);
    VELKAR_BIND(Engine::Node, toolTipList);

    std::shared_ptr<Engine::Node> world;
    std::shared_ptr<Engine::Node> mainCamera;
    std::shared_ptr<Engine::Node> listMap;
    std::shared_ptr<Engine::Node> markerTransform;
    std::shared_ptr<Engine::Node> markerTreasureTransform;
    std::shared_ptr<Engine::Node> nodeTemplate;
    std::shared_ptr<Engine::Node> treasureTemplate;
    std::shared_ptr<Engine::Node> playerMarker;
    std::vector<NodeSaveData> listNodeSaveDatas;
    std::vector<NodeSaveData> listTreasureNodeSaveDatas;
    std::vector<std::shared_ptr<NodeConfig>> listNodeConfigs;
    std::vector<int> listMapLoaded;
    std::vector<bool> areaBuilt;
    std::vector<std::shared_ptr<Engine::Node>> poolRewardToolTip;
    NodeSaveData current_area_stage;
    bool hasCurrentStage = false;
    int totalArea = 0;
    // Stages whose chest claim was sent and is not answered yet: their taps are ignored, so a
    // quick second tap never sends the claim twice.
    std::vector<int> claimsInFlight;
    WorldMapRules::ScrollRect scrollAreaRect;
    int currentArea = 0;
    float swipeVelocity = 0;
    bool isSwiping = false;
    bool isTapmarker = false;
    glm::vec3 startPosition{0};
    glm::vec3 targetPosition{0};
    glm::vec3 currentVelocity_marker{0};
};

}  // namespace Velkar
