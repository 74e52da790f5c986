/*
 * Connects the campaign screens to the rest of the game: battle completion steps, managers, lobby
 * hooks, layout controllers, scenes and demo entries for the gallery. RegisterWorldMap does this
 * in one pass, while the coroutines before it run later, when the gallery calls the lambdas that
 * wrap them. A gallery entry opens its screen itself; most states expect that screen to be there
 * already, look it up after a frame and do nothing if it is missing.
 */
#include "campaign/worldmap/register.h"

#include "battle_view/lobby/lobby_internal_data.h"
#include "campaign/bounty/bounty_row_view.h"
#include "campaign/bounty/bounty_scene.h"
#include "campaign/tower/popup_stage_info.h"
#include "campaign/tower/scene_floor.h"
#include "campaign/tower/scene_tower.h"
#include "campaign/tower/tower_completion.h"
#include "campaign/tower/tower_util.h"
#include "campaign/worldmap/popup_reward_map.h"
#include "campaign/worldmap/stage_completion.h"
#include "campaign/worldmap/world_analytics.h"
#include "campaign/worldmap/world_map_scene.h"
#include "campaign/worldmap/world_map_util.h"
#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

// Both parameters are taken by value because a coroutine keeps its parameters in its own frame: a
// reference to the caller's temporary string could dangle once the task is suspended. Entries with
// nothing to hand over pass null data.
Engine::Task<> OpenView(std::string scene, std::shared_ptr<Data> data) {
    co_await Gallery::Screens().AsyncView(std::move(scene), true, std::move(data));
}

Engine::Task<> OpenPopup(std::string scene, std::shared_ptr<Data> data) {
    co_await Gallery::Screens().Popup(std::move(scene), std::move(data));
}

// A tower's floors, as the veteran sees them part-way up.
Engine::Task<> ShowFloors() {
    auto data = std::make_shared<SceneFloor::SceneFloorData>();
    data->TowerType = TowerType::Human;
    co_await OpenView(std::string(SceneFloor::kScene), data);
}

// The popup gets fixed sample values, so this entry consults neither the save nor TowerUtil and
// shows the same floor for every user.
Engine::Task<> ShowStageInfo() {
    auto data = std::make_shared<PopupStageInfo::PopupStageInfoData>();
    data->ListEnemyInfo =
        ParseStringToListCharacter("LH11-60-5-1;EB03-58-4-1;CM02-55-3-1;EI04-55-4-1;LT05-62-5-1");
    data->DictRewards.Set("CUR1", 4500);
    data->DictRewards.Set("CUR2", 20);
    data->Title = "Floor 15";
    data->IsAvailable = true;
    co_await OpenPopup(std::string(PopupStageInfo::kScene), data);
}

// The bounty board with its dispatch panel open on a quest that asks for races.
Engine::Task<> ShowDispatch() {
    // The frame's wait comes before the lookup, so a screen opened just before this state has a
    // chance to become the top one.
    co_await Engine::NextFrame();
    // The cast gives null when another kind of screen is on top, and the state then ends without
    // touching it.
    auto* screen = dynamic_cast<BountyScene*>(Gallery::Screens().Top());
    if (screen) screen->ShowDispatchPanel(4);
}

Engine::Task<> ShowBountyLevel() {
    co_await Engine::NextFrame();
    auto* screen = dynamic_cast<BountyScene*>(Gallery::Screens().Top());
    if (screen) screen->ShowBountyLevel();
}

Engine::Task<> ShowWorldMap() {
    co_await WorldMap3dScene::GoToWorldMap();
    // The scene is reached through its static instance, so the task goes on only once that exists;
    // the states below use the same instance but check it once instead of waiting.
    co_await Engine::WaitUntil([] { return WorldMap3dScene::Instance() != nullptr; });
    co_await Engine::Delay(500);
}

// A chest's rewards shown in the map's own panel.
Engine::Task<> ShowWorldMapReward() {
    co_await Engine::NextFrame();
    WorldMap3dScene* map = WorldMap3dScene::Instance();
    if (!map) co_return;
    DicItem rewards;
    rewards.Set("CUR1", 60000);
    rewards.Set("CUR2", 40);
    rewards.Set("CUR8", 1);
    // The rewards are built here and handed straight to the panel, so no chest is claimed and the
    // save is not written.
    map->RewardPanel().Active({.DictRewardItems = rewards, .Title = "", .moveToMaze = false});
}

// The start of the strip, where a new player first looks.
Engine::Task<> ShowWorldMapStart() {
    co_await Engine::NextFrame();
    WorldMap3dScene* map = WorldMap3dScene::Instance();
    // The emptiness check has to come before front(), which is undefined on an empty list.
    if (!map || map->ListNodeSaveDatas().empty()) co_return;
    const glm::vec3 camera = map->CameraPosition();
    // Only z changes; x and y stay as the camera had them. With a first node at z 5 and an
    // offset_marker of 2 the camera goes to z 3, that much short of the node.
    map->SetCameraPosition(
        {camera.x, camera.y, map->ListNodeSaveDatas().front().Z - map->offset_marker});
    co_await Engine::Delay(500);
}

// The preview early in the campaign, when the next stages open features: with 1-3 cleared the
// shop, which clearing 1-4 opens.
Engine::Task<> ShowRewardMapUnlocks() {
    User* save = GameData::TrySave();
    if (!save || !save->lb) co_return;
    // The real stage is remembered because the next line writes to the live save, not to a copy.
    // It has to be put back on the way out, so a new early return after this point must restore it
    // too.
    const int stage = save->lb->currentAreaStage;
    save->lb->currentAreaStage = 1003;
    // The popup may already be open with the real stage. It is closed, given a frame and opened
    // again, so that it is built while the save says 1003.
    Gallery::Screens().Close(std::string(PopupRewardMap::kScene));
    co_await Engine::NextFrame();
    co_await OpenPopup(std::string(PopupRewardMap::kScene), nullptr);
    // Restored only after the popup's task has finished; doing it earlier could let the popup read
    // the real stage while opening.
    save->lb->currentAreaStage = stage;
}

}  // namespace

// Both loaders are required. A null gallery skips the demo entries, and a null analytics service
// makes WorldAnalytics drop its events.
void RegisterWorldMap(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery,
                      Platform::AnalyticsService* analytics) {
    RegisterStageCompletion();
    RegisterTowerCompletion();
    // This also notes which scene loader is current, so the game being registered must have its
    // loader current by now.
    WorldAnalytics::SetService(analytics);
    auto& managers = SingleTonInGameHandleManager::Instance();
    // One check stands for all three managers, as they are registered together. A further manager
    // belongs inside this block, or a second registration would add it again.
    if (!managers.IsRegistered<WorldMapUtil>()) {
        managers.RegisterManager<WorldMapUtil>("WorldMapUtil");
        managers.RegisterManager<CheckWorldMapRewardSingleton>("CheckWorldMapRewardSingleton");
        managers.RegisterManager<TowerUtil>("TowerUtil");
    }
    // The lobby's enemy teams and scenery of the stages and the tower floors.
    LobbyCampaignHooks& lobby = LobbyCampaignHooks::Current();
    // The hooks capture nothing and look the manager up on each call, so they can be set before
    // any instance exists and never hold on to an old one. Without an instance the lobby gets
    // nullopt.
    lobby.stageTeam = [](int areaStage) -> std::optional<LobbyCampaignHooks::StageTeam> {
        WorldMapUtil* map = WorldMapUtil::TryInstance();
        if (!map) return std::nullopt;
        return LobbyCampaignHooks::StageTeam{map->GetEnemyTeamAtStage(areaStage),
                                             map->GetEnviromentId(areaStage)};
    };
    lobby.towerScenery = [](TowerType tower) { return TowerUtil::GetEnviroment(tower); };
    // Without a TowerUtil the answer is an empty team, not a missing value as for the stages.
    lobby.towerEnemies = [](TowerType tower, int floor) {
        TowerUtil* towers = TowerUtil::TryInstance();
        return towers ? towers->GetEnemyTeamAtStage(tower, floor) : CharacterInfoList{};
    };
    layouts.RegisterController<SceneTower>("SceneTower");
    layouts.RegisterController<TowerItem>("TowerItem");
    layouts.RegisterController<SceneFloor>("SceneFloor");
    layouts.RegisterController<FloorItem>("FloorItem");
    layouts.RegisterController<PopupStageInfo>("PopupStageInfo");
    layouts.RegisterController<BountyScene>("BountyScene");
    layouts.RegisterController<BountyRowView>("BountyRowView");
    layouts.RegisterController<WorldMap3dScene>("WorldMap3dScene");
    layouts.RegisterController<PopupWorldMapReward>("PopupWorldMapReward");
    layouts.RegisterController<PopupRewardMap>("PopupRewardMap");
    // Only controllers that are screens of their own get a scene; parts such as TowerItem,
    // FloorItem and BountyRowView are registered above and have no line here.
    layouts.RegisterScene(scenes, std::string(SceneTower::kScene), "campaign/s_tower");
    layouts.RegisterScene(scenes, std::string(SceneFloor::kScene), "campaign/s_floor");
    layouts.RegisterScene(scenes, std::string(PopupStageInfo::kScene), "campaign/s_popupStageInfo");
    layouts.RegisterScene(scenes, std::string(BountyScene::kScene), "campaign/s_bounty");
    // A name taken already (a test's own stand-in) keeps its scene.
    if (!scenes.IsRegistered(WorldMap3dScene::kScene))
        layouts.RegisterScene(scenes, std::string(WorldMap3dScene::kScene), "campaign/s_worldMap");
    layouts.RegisterScene(scenes, std::string(PopupRewardMap::kScene), "campaign/s_RewardMap");
    // Everything a running game needs is registered before this point; what follows serves the
    // gallery alone.
    if (!gallery) return;
    gallery->Add(std::string(SceneTower::kScene),
                 [] { return OpenView(std::string(SceneTower::kScene), nullptr); });
    gallery->Add(std::string(SceneFloor::kScene), [] { return ShowFloors(); });
    gallery->Add(std::string(PopupStageInfo::kScene), [] { return ShowStageInfo(); });
    gallery->Add(std::string(BountyScene::kScene),
                 [] { return OpenView(std::string(BountyScene::kScene), nullptr); });
    // A state is filed under the same scene name as its entry, so the two strings have to stay
    // equal.
    gallery->AddState(std::string(BountyScene::kScene), "dispatch", [] { return ShowDispatch(); });
    gallery->AddState(std::string(BountyScene::kScene), "level", [] { return ShowBountyLevel(); });
    gallery->Add(std::string(WorldMap3dScene::kScene), [] { return ShowWorldMap(); });
    gallery->AddState(std::string(WorldMap3dScene::kScene), "reward",
                      [] { return ShowWorldMapReward(); });
    gallery->AddState(std::string(WorldMap3dScene::kScene), "start",
                      [] { return ShowWorldMapStart(); });
    gallery->Add(std::string(PopupRewardMap::kScene),
                 [] { return OpenPopup(std::string(PopupRewardMap::kScene), nullptr); });
    gallery->AddState(std::string(PopupRewardMap::kScene), "unlocks",
                      [] { return ShowRewardMapUnlocks(); });
}

}  // namespace Velkar
