/*
 * Runs the 3D campaign map, from building the strip to paying out a chest. Waking reads the
 * configuration, builds the world with one empty node per area and computes where every stage node
 * and chest belongs; starting then puts the camera at the player's stage. After that each frame
 * compares the camera's area with the last one, loads scenery and nodes on arrival in a new area,
 * and glides the camera toward a shared target position that drags and the marker button set.
 * Stage nodes and chests are cloned by a routine spread over several frames, which may overlap
 * with another run of itself. A tap on a chest shows its rewards or sends a claim, depending on
 * its status at that moment.
 */
#include "campaign/worldmap/world_map_scene.h"
#include "net/endpoints/campaign/bounty_requests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "campaign/worldmap/popup_world_map_reward.h"
#include "campaign/worldmap/world_analytics.h"
#include "campaign/worldmap/world_map_nodes.h"
#include "campaign/worldmap/world_map_scenery.h"
#include "core/progress/progress_utils.h"
#include "core/restart/restart_teardown.h"
#include "core/state/game_data.h"
#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/render3d/figure/props.h"
#include "engine/render3d/material.h"
#include "engine/render3d/primitives.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/collider3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/render3d/scene/world_text.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/ui/theme/theme.h"
#include "net/request/server_manager.h"
#include "records/campaign/bounty_wire.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "services/battle_model/hud_rules.h"
#include "services/loading/loading_manager.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {
namespace {

using WorldMapRules::ClaimStatus;
using WorldMapRules::NodeSprite;

// The map that is awake now, or null. It does not own the map: OnAwake sets it and
// OnObjectDestroyed clears it.
WorldMap3dScene* liveMap = nullptr;

// Stage ids hold the area in their thousands: 3007 / 1000 gives area 3. That number is 1-based,
// while the world's area nodes and currentArea count from 0, hence the many `area - 1` below.
constexpr int kStageIdsPerArea = 1000;
// The furthest the path strays from the centre line, to either side.
constexpr float kPathSwing = 1.6f;
constexpr float kNodeHeight = 0.06f;
constexpr float kChestSide = 1.0f;
// The eye stands behind and above the rig and looks at the point just ahead of it, where the
// current stage's node sits.
constexpr float kCameraHeight = 7;
// With the eye 7 up and 6 back, looking at a point 1 ahead, the view covers 7 across and 7 down, a
// slant of 45 degrees.
constexpr float kCameraBack = 6;
constexpr float kCameraLook = 1;
constexpr float kToolTipRise = 50;
// The header of the map's controls, which no tooltip may slide under.
constexpr float kHeaderHeight = 220;
// Applied to x and z; the height of a passed node stays as it is.
constexpr float kPassedScale = 0.7f;
// The current stage's marker hangs just above its node: higher, the camera's slant lays it over
// the labels of the stages beyond.
constexpr float kMarkerHeight = 0.5f;

}  // namespace

// ---- WorldMap3dScene --------------------------------------------------------------------------

WorldMap3dScene* WorldMap3dScene::Instance() {
    return liveMap;
}

// The teardown is awaited first, so it has finished before the screens are closed and the loading
// scene starts.
Engine::Task<> WorldMap3dScene::GoToWorldMap() {
    co_await Utilities::OnRestartGame(Utilities::Teardown::WorldMap);
    // The screens and their manager go too, so that nothing on the map answers to a screen of
    // the home; the loading scene makes a new manager on the way back.
    if (SceneManager* screens = SceneManager::TryInstance()) {
        screens->CloseAllCurrentScene();
        screens->GetNode()->Destroy();
    }
    // Set before the load begins, so that the loading scene finds its destination in place when it
    // comes up.
    LoadingManager::Instance().TypeLoading = LoadingManager::LoadingType::ToWorldMap;
    co_await Engine::SceneLoader::Current().LoadAsync("s_loading", Engine::LoadMode::Single);
}

// The order matters: totalArea has to be known before the scroll rectangle and the area nodes are
// made from it. Without a configuration it stays 0, and the map comes up with no areas and no
// stages.
void WorldMap3dScene::OnAwake() {
    liveMap = this;
    listNodeConfigs.clear();
    listMapLoaded.clear();
    BindInput();
    if (const ConfigAll* config = GameData::TryConfig())
        totalArea = WorldMapRules::TotalArea(*config);
    scrollAreaRect = WorldMapRules::ScrollRectOf(totalArea);
    markerButton->onClick = [this] { OnTapMarker(); };
    backButton->onClick = [this] { OnTapBack(); };
    popupReward->GetNode()->SetActive(false);
    rewardToolTip->SetActive(false);
    rewardToolTipTemplate->SetActive(false);
    BuildWorld();
    BuildLists();
}

// Reuses the handlers already on the swipe area and adds those that are missing. One press serves
// both the camera, through the drag callbacks, and the chests, through the ScrollHandler that asks
// TreasureAt what lies under the finger.
void WorldMap3dScene::BindInput() {
    auto zone = swipeArea->Get<Engine::PointerHandlers>();
    if (!zone) zone = swipeArea->Add<Engine::PointerHandlers>();
    zone->onBeginDrag = [this](const Engine::PointerEvent&) { OnBeginDrag(); };
    zone->onDrag = [this](const Engine::PointerEvent& e) { OnDrag(e.delta.y); };
    // Letting go leaves isSwiping set, so the camera glides on to its target; the next press is
    // what stops it.
    zone->onEndDrag = [](const Engine::PointerEvent&) {};
    auto handler = swipeArea->Get<ScrollHandler>();
    if (!handler) handler = swipeArea->Add<ScrollHandler>();
    handler->findButton = [this](glm::vec2 point) { return TreasureAt(point); };
    // The callbacks of one component refer to another on the same node, so they hold it weakly and
    // do not keep it alive.
    std::weak_ptr<ScrollHandler> weak = handler;
    zone->onDown = [this, weak](const Engine::PointerEvent& e) {
        OnPointerDown();
        if (const auto forward = weak.lock()) forward->OnPointerDown(e.position);
    };
    zone->onUp = [this, weak](const Engine::PointerEvent&) {
        // Hidden before the release is passed on, so that a tooltip the forwarded release might
        // open is not closed again by the same release.
        HideRewardToolTip();
        if (const auto forward = weak.lock()) forward->OnPointerUp();
    };
}

void WorldMap3dScene::BuildWorld() {
    // The 3D strip stands beside the canvas, at the root of the map's scene.
    Engine::Scene* scene = GetNode()->GetScene();
    // Without a scene the world hangs under this node instead. In both cases OnObjectDestroyed
    // destroys it explicitly, since at the scene's root it would not go together with this node.
    world = scene ? scene->Root()->CreateChild("World") : GetNode()->CreateChild("World");
    auto environment = world->Add<Engine::SceneEnvironment>();
    environment->environment.fogStart = 14;
    environment->environment.fogEnd = 34;
    // A softer sun than the battles': seen from high above, the strip's ground faces it squarely.
    environment->environment.lightColor = {0.84f, 0.80f, 0.72f};
    environment->environment.ambientSky = {0.42f, 0.47f, 0.60f};
    // mainCamera is a rig that moves along the strip, and the real camera is its child `eye`. Code
    // that moves the view changes the rig, while code that converts between screen and world needs
    // the eye.
    mainCamera = world->CreateChild("mainCamera");
    auto eye = mainCamera->CreateChild("eye");
    eye->SetLocalPosition({0, kCameraHeight, -kCameraBack});
    eye->LookAt(glm::vec3(0, 0, kCameraLook));
    auto camera = eye->Add<Engine::Camera3D>();
    camera->fieldOfView = 50;
    camera->depth = 10;
    camera->farPlane = 80;
    listMap = world->CreateChild("listMap");
    // Created in index order, so that the child index in listMap equals the 0-based area index.
    // BuildArea, LoadMap and AreaActive look areas up that way, so nothing else may be added to
    // listMap.
    for (int i = 0; i < totalArea; ++i)
        listMap->CreateChild("area_" + std::to_string(i))->SetActive(false);
    areaBuilt.assign(static_cast<std::size_t>(totalArea), false);
    markerTransform = world->CreateChild("markerTransform");
    markerTreasureTransform = world->CreateChild("markerTreasureTransform");
    nodeTemplate = NodeConfig::MakeTemplate();
    treasureTemplate = TreasureNode::MakeTemplate();
    world->AddChild(nodeTemplate);
    world->AddChild(treasureTemplate);
    // A single cone turned upside down to point at the node. It stays hidden until LoadData builds
    // the node of the stage to play next.
    playerMarker = WorldMapScenery::MeshNode(
        "playerMarker", Engine::Primitives::Cone(0.16f, 0.36f, 12, WorldMapScenery::Rgb(0xffe27a)));
    playerMarker->SetLocalEulerDegrees({180, 0, 0});
    world->AddChild(playerMarker);
    playerMarker->SetActive(false);
}

// Works in two passes, because the spacing within an area depends on how many stages it has. Both
// lists keep the order of the configuration rows, and LoadData relies on that order to stop early.
void WorldMap3dScene::BuildLists() {
    // The stage nodes wind along the strip, evenly spaced within each area; every stage has a
    // chest place beside the path, used when its stage has map rewards.
    listNodeSaveDatas.clear();
    listTreasureNodeSaveDatas.clear();
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    std::map<int, int> stagesOfArea;
    for (const auto& row : config->WorldMapConfig) {
        if (row) ++stagesOfArea[row->id / kStageIdsPerArea];
    }
    std::map<int, int> seen;
    for (const auto& row : config->WorldMapConfig) {
        if (!row) continue;
        const int area = row->id / kStageIdsPerArea;
        // The stage's 0-based rank within its area, counted by rows and not taken from the id, so
        // gaps in the ids leave no gaps on the path.
        const int index = seen[area]++;
        const float length = WorldMapRules::AreaLength(area - 1);
        // Half a step is left free at both ends of an area, so the step across a border is never
        // zero. With 20 stages on 10 units the step is 0.5: the first node lies 0.25 past the
        // area's start, the second 0.75, the last 9.75.
        const float z = WorldMapRules::AreaStartZ(area - 1) +
                        (static_cast<float>(index) + 0.5f) * length /
                            static_cast<float>(std::max(1, stagesOfArea[area]));
        const float x = kPathSwing * std::sin(z * 0.55f);
        listNodeSaveDatas.push_back({row->id, x, kNodeHeight, z});
        // The chest goes to the side facing the centre line: a node at x 1.2 has its chest at 0.2,
        // one at -1.2 at -0.2. As nodes stay within 1.6, chests stay within 1 of the centre.
        const float side = x > 0 ? -kChestSide : kChestSide;
        listTreasureNodeSaveDatas.push_back({row->id, x + side, 0, z});
    }
}

// Builds an area's scenery once, however often LoadMap asks for it. It does not show the area;
// LoadMap does that.
void WorldMap3dScene::BuildArea(int index) {
    if (index < 0 || index >= totalArea || areaBuilt[static_cast<std::size_t>(index)]) return;
    areaBuilt[static_cast<std::size_t>(index)] = true;
    WorldMapScenery::BuildArea(*listMap->Child(static_cast<std::size_t>(index)), index);
}

bool WorldMap3dScene::AreaActive(int index) const {
    return index >= 0 && index < static_cast<int>(listMap->ChildCount()) &&
           listMap->Child(static_cast<std::size_t>(index))->ActiveSelf();
}

void WorldMap3dScene::OnStart() {
    // The map takes the back key for itself: the screen manager has no screen here.
    if (auto* supporter = SceneManagerSupporter::TryInstance()) {
        // Static, so it outlasts a single map: coming back to the map with the same supporter does
        // not add a second blocker, which would run OnTapBack twice. The blocker captures nothing
        // and looks up the live map on each call, so it does nothing while no map is up.
        static const SceneManagerSupporter* hooked = nullptr;
        if (hooked != supporter) {
            hooked = supporter;
            supporter->AddBlocker([] {
                WorldMap3dScene* map = WorldMap3dScene::Instance();
                if (!map) return false;
                map->OnTapBack();
                return true;
            });
        }
    }
    // The camera has not been moved to the player's stage yet, so this loads the area where the
    // rig was built. Once the camera has jumped, Update notices the new area and loads it.
    currentArea = WorldMapRules::AreaIndexOfZ(CameraPosition().z);
    LoadMap(currentArea);
    const int position =
        GameData::TrySave() && GameData::Save().lb ? GameData::Save().lb->currentAreaStage : 0;
    // LoadData may have found the stage already; this search covers the case that it has not got
    // that far.
    if (!hasCurrentStage) {
        const auto found =
            std::find_if(listNodeSaveDatas.begin(), listNodeSaveDatas.end(),
                         [&](const NodeSaveData& node) { return node.AreaStage == position; });
        if (found != listNodeSaveDatas.end()) {
            current_area_stage = *found;
            hasCurrentStage = true;
        } else if (!listNodeSaveDatas.empty()) {
            // Before the first clear no node holds the position: the camera starts at the first.
            current_area_stage = listNodeSaveDatas.front();
            hasCurrentStage = true;
        }
    }
    const glm::vec3 camera = CameraPosition();
    // One marker offset short of the node, which is the point the eye looks at: for a node at z 25
    // the camera stands at 24, unless the clamp moves it.
    SetCameraPosition(ResetPosition(camera.x, camera.y, current_area_stage.Z - offset_marker));
    // Start at rest, with the target where the camera is, or a first glide would head for the
    // origin.
    targetPosition = CameraPosition();
    UpdateUi();
}

// Takes a 0-based area index and shows that area with both neighbours: 5 shows 4, 5 and 6. Just
// the area itself is noted as loaded, so that entering 6 later calls this again and brings up 7.
// Areas shown once stay shown.
void WorldMap3dScene::LoadMap(int x) {
    listMapLoaded.push_back(x);
    for (int index = x - 1; index <= x + 1; ++index) {
        // Only a neighbour that does not exist is skipped; the last area still loads.
        if (index < 0 || index >= totalArea) continue;
        BuildArea(index);
        listMap->Child(static_cast<std::size_t>(index))->SetActive(true);
    }
    StartRoutine(LoadData());
    UpdateUi();
}

// Clones the nodes and chests of the camera's area and the two after it, a batch per frame. Runs
// can overlap when the camera crosses areas quickly, so each entry is checked against the nodes
// already built.
Engine::Task<> WorldMap3dScene::LoadData() {
    if (listNodeConfigs.size() >= listNodeSaveDatas.size()) co_return;
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    if (!save || !config) co_return;
    const int position = save->lb ? save->lb->currentAreaStage : 0;
    // The position is the last cleared stage and `next` the one to play. Both are read once, so
    // all nodes of a run are drawn for the same progress.
    const int next = Utilities::GetNextAreaStage(position);
    std::map<int, const WorldMapConfig*> chestRows;
    std::map<int, glm::vec3> chestPlaces;
    for (const NodeSaveData& place : listTreasureNodeSaveDatas) {
        chestPlaces[place.AreaStage] = {place.X, place.Y, place.Z};
        const auto* row = config->WorldMapConfigRef.Find(place.AreaStage);
        // Stages without map rewards get no entry here and therefore no chest, although BuildLists
        // gave them a place.
        if (row && *row && !(*row)->rewardMap.empty()) chestRows[place.AreaStage] = row->TryGet();
    }
    int visited = 0;
    // The list is copied: it never changes, but no reference into it is held across a wait.
    const std::vector<NodeSaveData> nodes = listNodeSaveDatas;
    for (const NodeSaveData& entry : nodes) {
        // Stands before the area filter, so that the player's stage is found even when it lies
        // behind the areas being built.
        if (entry.AreaStage == position) {
            current_area_stage = entry;
            hasCurrentStage = true;
        }
        const int area = entry.AreaStage / kStageIdsPerArea;
        // `area` is 1-based and currentArea 0-based. With currentArea 4 this skips areas 1 to 4
        // and builds 5, 6 and 7; area 8 ends the loop below, as 7 > 6. Ending there needs the rows
        // sorted by area. Areas behind the camera get their nodes when it moves back into them.
        if (area <= currentArea) continue;
        if (area - 1 > currentArea + 2) break;
        // There is no wait between this check and the push_back below, so two overlapping runs
        // cannot both build the same stage.
        const bool built =
            std::any_of(listNodeConfigs.begin(), listNodeConfigs.end(),
                        [&](const auto& node) { return node->AreaStageValue == entry.AreaStage; });
        if (!built) {
            const auto look = WorldMapRules::NodeLookOf(entry.AreaStage, next, position);
            auto node = Engine::Instantiate(nodeTemplate, markerTransform);
            auto view = node->Get<NodeConfig>();
            view->SetData(entry.AreaStage, look.sprite, look.showText);
            if (look.scaled) node->SetLocalScale({kPassedScale, 1, kPassedScale});
            node->SetLocalPosition({entry.X, entry.Y, entry.Z});
            listNodeConfigs.push_back(view);
            if (entry.AreaStage == next) {
                playerMarker->SetActive(true);
                playerMarker->SetLocalPosition({entry.X, entry.Y + kMarkerHeight, entry.Z});
            }
            const auto row = chestRows.find(entry.AreaStage);
            const auto place = chestPlaces.find(entry.AreaStage);
            if (row != chestRows.end() && place != chestPlaces.end()) {
                auto chestNode = Engine::Instantiate(treasureTemplate, markerTreasureTransform);
                chestNode->SetLocalPosition(place->second);
                auto chest = chestNode->Get<TreasureNode>();
                DicItem rewards;
                // Equal item ids are summed, not overwritten: 10 and 5 of one item become 15.
                for (const Item& item : row->second->rewardMap) {
                    rewards.Set(item.itemId, rewards.Get(item.itemId) + item.number);
                }
                const std::vector<int> none;
                const auto status = WorldMapRules::ChestStatus(
                    entry.AreaStage, position,
                    save->progress ? save->progress->rewardClaimedStages : none);
                // The chest stores this callback, so a strong pointer to itself in it would keep
                // the chest alive for good. The status is read at the tap, not captured here, so a
                // chest claimed since then is treated as claimed.
                std::weak_ptr<TreasureNode> weak = chest;
                chest->SetData(entry.AreaStage, [this, weak, rewards] {
                    if (auto live = weak.lock())
                        StartRoutine(OnClickClaimReward(live, live->Status(), rewards));
                });
                chest->SetStatus(status);
            }
        }
        // Counts the entries inside the area window, whether built now or earlier; those skipped
        // above cost no frame. After the wait currentArea is read anew, so a run that is still
        // going follows the camera.
        if (++visited % kNodesPerFrame == 0) co_await Engine::NextFrame();
    }
}

glm::vec3 WorldMap3dScene::ResetPosition(float x, float y, float z) const {
    return WorldMapRules::ResetPosition(scrollAreaRect, {x, y, z});
}

glm::vec3 WorldMap3dScene::CameraPosition() const {
    return mainCamera ? mainCamera->LocalPosition() : glm::vec3(0);
}

void WorldMap3dScene::SetCameraPosition(glm::vec3 position) {
    if (mainCamera) mainCamera->SetLocalPosition(position);
}

// Frame time in seconds, from milliseconds: 16 gives 0.016. Without a running loop it is 0.
float WorldMap3dScene::FrameSeconds() const {
    const auto* loop = Engine::Loop::TryCurrent();
    return loop ? static_cast<float>(loop->Time().DeltaMs() / 1000.0) : 0.f;
}

// Loading depends on where the camera is, not on what moved it, so swipes, the marker jump and the
// placement in OnStart all load areas through here.
void WorldMap3dScene::Update() {
    const int index = WorldMapRules::AreaIndexOfZ(CameraPosition().z);
    if (index != currentArea) {
        currentArea = index;
        if (std::find(listMapLoaded.begin(), listMapLoaded.end(), index) != listMapLoaded.end())
            return;
        LoadMap(index);
    }
    if (isTapmarker || isSwiping) {
        // The target is clamped on every frame because OnDrag and OnTapMarker store it unclamped;
        // without this a swipe could carry the camera off the strip.
        const glm::vec3 target =
            ResetPosition(targetPosition.x, targetPosition.y, targetPosition.z);
        SetCameraPosition(WorldMapRules::SmoothDamp(
            CameraPosition(), target, currentVelocity_marker, smoothTime, FrameSeconds()));
        UpdateUi();
    }
}

void WorldMap3dScene::UpdateUi() {
    const float z = CameraPosition().z;
    const int shown = WorldMapRules::AreaNumberShown(z, totalArea);
    // Here the number is part of the text's key, so it is filled in before the translation: area 3
    // looks up STRING_AREA_3. The line below translates first and puts the number into the result.
    areaNameText->SetText(ScreenTexts::Tr(Engine::FormatText("STRING_AREA_{0}", shown)));
    stageText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_WORLD_MAP_AREA"), shown));
    if (!world) return;
    // The sky and fog of the area under the camera.
    WorldMapScenery::ShowAreaSky(*world, shown - 1);
}

// Touching the map stops a glide: the target becomes the place the camera has reached, so Update
// has nowhere left to go even if the marker button started the movement.
void WorldMap3dScene::OnPointerDown() {
    isSwiping = false;
    targetPosition = CameraPosition();
}

void WorldMap3dScene::OnBeginDrag() {
    isSwiping = true;
    startPosition = CameraPosition();
    HideRewardToolTip();
}

// Despite its name swipeVelocity is used as a distance, the offset of the target from where the
// drag began, held within maxSwipeSpeed either way. From 0, a delta of 50 in a frame of 0.016 s
// adds 50 * 1 * 0.016 * 4 = 3.2, so the target lies 3.2 units before the start. A positive delta
// moves the camera back along the strip.
void WorldMap3dScene::OnDrag(float deltaY) {
    swipeVelocity =
        std::clamp(swipeVelocity + deltaY * swipeSpeed * FrameSeconds() * swipeAcceleration,
                   -maxSwipeSpeed, maxSwipeSpeed);
    targetPosition = {startPosition.x, startPosition.y, startPosition.z - swipeVelocity};
}

std::shared_ptr<TreasureNode> WorldMap3dScene::TreasureAt(glm::vec2 canvasPoint) const {
    auto eye = mainCamera ? mainCamera->Find("eye") : nullptr;
    if (!eye) return nullptr;
    const auto canvas = GetNode()->Get<Engine::RectTransform>();
    if (!canvas) return nullptr;
    const Engine::Ray ray = eye->Get<Engine::Camera3D>()->ScreenToRay(canvasPoint, canvas->Size());
    // The ray is tested against the chests alone, so scenery or stage nodes in front of a chest do
    // not block the tap.
    std::vector<Engine::Node*> roots{markerTreasureTransform.get()};
    const auto hit = Engine::Raycast3D(roots, ray);
    if (!hit) return nullptr;
    // The ray may hit a part of the chest's model, so the search climbs from the hit node to the
    // one that carries the TreasureNode.
    for (Engine::Node* at = hit->node.get(); at; at = at->Parent()) {
        if (auto chest = at->Get<TreasureNode>()) return chest;
    }
    return nullptr;
}

// Jumps to one unit before the target and lets Update glide the rest, so the way back is short
// from anywhere on the strip. For a stage at z 25 the target is 24 and the camera starts from 23.
void WorldMap3dScene::OnTapMarker() {
    const glm::vec3 camera = CameraPosition();
    targetPosition = {camera.x, camera.y, current_area_stage.Z - offset_marker};
    SetCameraPosition({targetPosition.x, targetPosition.y, targetPosition.z - 1});
    isTapmarker = true;
}

// Serves both the back button and the back key, which OnStart routes here.
void WorldMap3dScene::OnTapBack() {
    LoadingManager::Instance().TypeLoading = LoadingManager::LoadingType::ToIdleGame;
    Engine::SceneLoader::Current().LoadAsync("s_loading", Engine::LoadMode::Single);
}

// Handles a tap by status: a chest not yet claimable shows its rewards, a claimed one does
// nothing, and a claimable one sends the claim, pays out and opens the popup. `rewards` is taken
// by value because the coroutine outlives the call that started it.
Engine::Task<> WorldMap3dScene::OnClickClaimReward(std::shared_ptr<TreasureNode> node,
                                                   WorldMapRules::ClaimStatus claimStatus,
                                                   DicItem rewards) {
    if (claimStatus == ClaimStatus::NotClaimable) {
        ShowRewardToolTip(node->GetNode()->WorldPosition(), rewards);
        co_return;
    }
    if (claimStatus == ClaimStatus::Claimed) co_return;
    const int stage = node->AreaStageValue();
    if (ClaimInFlight(stage)) co_return;
    // Noted before the first wait, so a second tap during the request finds it.
    claimsInFlight.push_back(stage);
    ClaimMapRewardRequest request;
    request.stage = stage;
    const ClaimMapRewardResponse answer = co_await BountyRequests::ClaimMapReward(request);
    if (answer.Failed()) {
        // Released before the error box is awaited, so the claim can be tried again after a
        // failure.
        std::erase(claimsInFlight, stage);
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    ServerManager::Instance().HandleRewardResponse(answer);
    WorldAnalytics::EarnCurrency(rewards, "f_world_map");
    // The save is fetched again, as it may have changed during the request. Recording the stage
    // here lets nodes built later, and the next visit to the map, show the chest as claimed.
    if (User* save = GameData::TrySave(); save && save->progress)
        save->progress->rewardClaimedStages.push_back(stage);
    popupReward->Active({.DictRewardItems = rewards, .Title = "", .moveToMaze = false});
    // The chest changes its look after the popup is closed. Until then it still counts as
    // claimable, so the stage stays in claimsInFlight to keep further taps out.
    co_await Engine::WaitUntil([this] { return !popupReward->GetNode()->ActiveSelf(); });
    // The shared pointer keeps the object valid, but its node may have been destroyed during the
    // waits.
    if (!node->IsDestroyed()) node->SetStatus(ClaimStatus::Claimed);
    std::erase(claimsInFlight, stage);
}

bool WorldMap3dScene::ClaimInFlight(int stage) const {
    return std::ranges::find(claimsInFlight, stage) != claimsInFlight.end();
}

// Gives (0, 0) when there is no eye or canvas.
glm::vec2 WorldMap3dScene::CanvasPointOf(glm::vec3 worldPoint) const {
    auto eye = mainCamera ? mainCamera->Find("eye") : nullptr;
    const auto canvas = GetNode()->Get<Engine::RectTransform>();
    if (!eye || !canvas) return {0, 0};
    return eye->Get<Engine::Camera3D>()->WorldToScreen(worldPoint, canvas->Size()).position;
}

void WorldMap3dScene::ShowRewardToolTip(glm::vec3 position, const DicItem& rewards) {
    rewardToolTip->SetActive(true);
    const auto canvas = GetNode()->Get<Engine::RectTransform>();
    const glm::vec2 point = CanvasPointOf(position);
    if (auto rect = rewardToolTip->Get<Engine::RectTransform>(); rect && canvas) {
        const glm::vec2 size = canvas->Size();
        // Above the chest, but always whole between the header and the bottom edge.
        const glm::vec2 tip = rect->Size();
        // The limits are for the tooltip's centre, measured from the canvas centre. On a 1080 x
        // 1920 canvas a 300 x 200 tooltip may reach y 960 - 220 - 100 = 640 at the top, -860 at
        // the bottom and 390 to either side. The tooltip has to fit between them, since std::clamp
        // needs its lower limit not to exceed the upper.
        const float top = size.y / 2 - kHeaderHeight - tip.y / 2;
        const float bottom = -size.y / 2 + tip.y / 2;
        const float x =
            std::clamp(point.x - size.x / 2, -size.x / 2 + tip.x / 2, size.x / 2 - tip.x / 2);
        const float y = std::clamp(point.y - size.y / 2 + kToolTipRise, bottom, top);
        rect->SetAnchoredPosition({x, y});
    }
    // Cells are reused between tooltips: all are hidden, then as many as there are rewards are
    // filled and shown. The pool grows to the longest list seen and never shrinks.
    for (const auto& cell : poolRewardToolTip) cell->SetActive(false);
    std::size_t index = 0;
    for (const auto& [itemId, amount] : rewards) {
        if (index == poolRewardToolTip.size())
            poolRewardToolTip.push_back(
                Engine::Instantiate(rewardToolTipTemplate.Ptr(), toolTipList.Ptr()));
        const auto& cell = poolRewardToolTip[index++];
        cell->SetActive(true);
        cell->GetInChildren<AllItemView>(true)->Init(itemId, amount);
    }
}

void WorldMap3dScene::HideRewardToolTip() {
    rewardToolTip->SetActive(false);
}

bool WorldMap3dScene::ToolTipShown() const {
    return rewardToolTip->ActiveSelf();
}

std::vector<std::shared_ptr<TreasureNode>> WorldMap3dScene::Treasures() const {
    std::vector<std::shared_ptr<TreasureNode>> chests;
    for (const auto& child : markerTreasureTransform->Children()) {
        if (auto chest = child->Get<TreasureNode>()) chests.push_back(chest);
    }
    return chests;
}

// Null for a stage without map rewards, and also for one whose area LoadData has not built yet.
std::shared_ptr<TreasureNode> WorldMap3dScene::FindTreasure(int stage) const {
    for (const auto& chest : Treasures()) {
        if (chest->AreaStageValue() == stage) return chest;
    }
    return nullptr;
}

void WorldMap3dScene::OnObjectDestroyed() {
    // Cleared only when it still points here: if a new map woke before this one was destroyed, the
    // new one stays registered.
    if (liveMap == this) liveMap = nullptr;
    if (world) world->Destroy();
    Component::OnObjectDestroyed();
}

}  // namespace Velkar
