/*
 * Registers the maze feature: its completion, the runtime data manager, the shared widgets, the
 * pass, and then the maze's own controllers and scenes. With a gallery it also adds the pictures
 * of these screens. A base state opens its screen, while the raised-card states and the maze's
 * further states act on one that is already open. The maze's further states first hide the panels
 * over the board, so each starts from the same view whichever ran before. One that finds no
 * screen, run or matching slot opens nothing.
 */
#include "maze/register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "maze/board/hex_pathfinder.h"
#include "maze/board/maze_props.h"
#include "maze/panels/maze_heroes_ui.h"
#include "maze/panels/maze_infor.h"
#include "maze/panels/maze_merchant.h"
#include "maze/panels/maze_views.h"
#include "maze/pass/maze_pass_register.h"
#include "maze/relics/relic_screens.h"
#include "maze/relics/relic_views.h"
#include "maze/screen/acamaze_scene.h"
#include "maze/screen/maze_completion.h"
#include "records/maze/maze_wire.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_run.h"
#include "services/maze/maze_runtime_data.h"
#include "widgets/register.h"

namespace Velkar {

namespace {

// Relics of the sample content: one of each rarity, one of them twice.
const std::vector<std::string> kSampleRelics{"RELIC_COGWORK", "RELIC_LIONHEART", "RELIC_IRONBARK",
                                             "RELIC_LIONHEART"};

Engine::Task<> ShowBag() {
    auto open = std::make_shared<RelicInfoScene::ViewData>();
    open->viewType = RelicInfoScene::ViewType::Arcane;
    open->bagView = true;
    open->relicIds = kSampleRelics;
    co_await Gallery::Screens().AsyncView(std::string(RelicInfoScene::kScene), false, open);
}

Engine::Task<> ShowEmptyBag() {
    // ShowBag uses the same scene, so it is closed first and its relics don't carry over; relicIds
    // stays empty here.
    Gallery::Screens().Close(RelicInfoScene::kScene);
    auto open = std::make_shared<RelicInfoScene::ViewData>();
    open->viewType = RelicInfoScene::ViewType::Grand;
    open->bagView = false;
    co_await Gallery::Screens().AsyncView(std::string(RelicInfoScene::kScene), false, open);
}

Engine::Task<> ShowChoice() {
    auto open = std::make_shared<PopupChooseRelic::ViewData>();
    open->relics = {"RELIC_STORMGLASS", "RELIC_EMBERSEED", "RELIC_HALO"};
    co_await Gallery::Screens().AsyncView(std::string(PopupChooseRelic::kScene), false, open);
}

// Opens nothing itself: the choice must be on screen already. The popup is found by going up from
// the cardRow node to the parent that holds the controller, and if either is missing the call does
// nothing.
Engine::Task<> RaiseCard(Engine::SceneLoader* scenes, int card) {
    if (auto node = scenes->FindDeep("cardRow"))
        if (auto* popup = node->GetInParent<PopupChooseRelic>().get()) popup->OnTapRelic(card);
    co_return;
}

AcamazeScene* MazeScreen() {
    return dynamic_cast<AcamazeScene*>(Gallery::Screens().Find(std::string(AcamazeScene::kScene)));
}

Engine::Task<> ShowMaze() {
    // The run is loaded before the screen opens, and only when there is none yet, so a later visit
    // shows the run already held.
    if (!MazeRun::Get()) co_await MazeRun::Load();
    co_await Gallery::Screens().AsyncView(std::string(AcamazeScene::kScene), true);
}

// The screen with nothing open over its board.
AcamazeScene* ClearedScreen() {
    AcamazeScene* screen = MazeScreen();
    if (!screen) return nullptr;
    // The state before may have opened any of these three panels, so all of them are hidden.
    screen->SlotPanel().HideAll();
    screen->BlessingPanel().Hide();
    screen->HeroesPanel().Hide();
    return screen;
}

// Opens the panel of the first slot of a kind on the shown floor.
Engine::Task<> ShowSlotOf(MazeType kind) {
    // Comes before the checks below, so the old panels are gone even when no slot of this kind is
    // found.
    AcamazeScene* screen = ClearedScreen();
    const AcanmazeData* run = MazeRun::Get();
    if (!screen || !run || run->stages.empty()) co_return;
    // The last stage in the list is the shown floor. Rows and their slots are searched in order
    // and the first match ends the task: with a campsite in the second and the fourth row, the one
    // in the second opens.
    for (const auto& row : run->stages.back()->rows)
        for (const auto& slot : row->slots)
            if (slot->mazeType == kind) {
                screen->SlotPanel().Init(slot, {}, true, {});
                co_return;
            }
}

Engine::Task<> ShowComplete() {
    co_await Gallery::Screens().Popup(std::string(PopupCompleteArcaneMap::kScene));
}

}  // namespace

void RegisterMaze(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    RegisterMazeCompletion();
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.RegisterManagerOnce<ArcaneMazeRuntimeData>("ArcaneMazeRuntimeData");
    RegisterWidgetLayouts(layouts);
    // The pass gets the gallery as it is, null included, and makes its own check.
    RegisterMazePass(layouts, scenes, gallery);
    // The keys are plain strings, so renaming a class doesn't change them. Spellings such as
    // JawBreaerHouse or MazeInorCampsite have to stay until whatever uses the key changes with
    // them.
    layouts.RegisterController<AcamazeScene>("AcamazeScene");
    layouts.RegisterController<HexPathfinder>("HexPathfinder");
    layouts.RegisterController<AcamazeCamera>("AcamazeCamera");
    layouts.RegisterController<MazeProp>("MazeProp");
    layouts.RegisterController<GateProps>("GateProps");
    layouts.RegisterController<MazePlayer>("MazePlayer");
    layouts.RegisterController<MazeInfor>("MazeInfor");
    layouts.RegisterController<MazeInforEnemy>("MazeInforEnemy");
    layouts.RegisterController<JawBreaerHouse>("JawBreaerHouse");
    layouts.RegisterController<MazeInforGuadionCampsite>("MazeInforGuadionCampsite");
    layouts.RegisterController<MazeInorCampsite>("MazeInorCampsite");
    layouts.RegisterController<ShrineOfRejuvenationInfor>("ShrineOfRejuvenationInfor");
    layouts.RegisterController<ShrineOfResurrectionInfor>("ShrineOfResurrectionInfor");
    layouts.RegisterController<MazeGate>("MazeGate");
    layouts.RegisterController<MazeMerchantInfor>("MazeMerchantInfor");
    layouts.RegisterController<MerchantItemview>("MerchantItemview");
    layouts.RegisterController<MazeHeroItem>("MazeHeroItem");
    layouts.RegisterController<MazeHeroCellView>("MazeHeroCellView");
    layouts.RegisterController<MazeHeroesUI>("MazeHeroesUI");
    layouts.RegisterController<MazeBlessingUI>("MazeBlessingUI");
    layouts.RegisterScene(scenes, std::string(AcamazeScene::kScene), "maze/arcanemaze");
    layouts.RegisterController<RelicInfoScene>("RelicInfoScene");
    layouts.RegisterController<RelicItem>("RelicItem");
    RegisterRelicRarityRows(layouts);
    layouts.RegisterController<PopupChooseRelic>("PopupChooseRelic");
    layouts.RegisterController<ChooseRelicItem>("ChooseRelicItem");
    layouts.RegisterController<PopupCompleteArcaneMap>("PopupCompleteArcaneMap");
    layouts.RegisterScene(scenes, std::string(RelicInfoScene::kScene), "maze/relic_infos");
    layouts.RegisterScene(scenes, std::string(PopupChooseRelic::kScene), "maze/pick_relic");
    layouts.RegisterScene(scenes, std::string(PopupCompleteArcaneMap::kScene), "maze/complete_map");
    if (!gallery) return;
    // The states run after this function has returned, so they keep a pointer to the scene loader,
    // which has to outlive the gallery.
    Engine::SceneLoader* loader = &scenes;
    gallery->Add(std::string(RelicInfoScene::kScene), [] { return ShowBag(); });
    gallery->AddState(std::string(RelicInfoScene::kScene), "empty", [] { return ShowEmptyBag(); });
    gallery->Add(std::string(PopupChooseRelic::kScene), [] { return ShowChoice(); });
    // The lambda is not a coroutine itself: it passes loader and the index by value into
    // RaiseCard, whose frame keeps its own copies, so the started task doesn't depend on the
    // lambda living on.
    gallery->AddState(std::string(PopupChooseRelic::kScene), "raised",
                      [loader] { return RaiseCard(loader, 1); });
    // The side cards grow toward the screen's edges when raised.
    gallery->AddState(std::string(PopupChooseRelic::kScene), "raisedRight",
                      [loader] { return RaiseCard(loader, 2); });
    gallery->Add(std::string(PopupCompleteArcaneMap::kScene), [] { return ShowComplete(); });
    const std::string maze(AcamazeScene::kScene);
    gallery->Add(maze, [] { return ShowMaze(); });
    // What these states show depends on the loaded run: a kind that its last stage lacks leaves
    // the board with no panel.
    gallery->AddState(maze, "enemy", [] { return ShowSlotOf(MazeType::NormalEnemy); });
    gallery->AddState(maze, "campsite", [] { return ShowSlotOf(MazeType::Campsite); });
    gallery->AddState(maze, "shrine", [] { return ShowSlotOf(MazeType::ShrineOfRejuvenation); });
    gallery->AddState(maze, "merchant", [] { return ShowSlotOf(MazeType::Merchant); });
    gallery->AddState(maze, "boss", [] { return ShowSlotOf(MazeType::Boss); });
    gallery->AddState(maze, "miniboss", [] { return ShowSlotOf(MazeType::MiniBoss); });
    gallery->AddState(maze, "guarded", [] { return ShowSlotOf(MazeType::GuardianCampsite); });
    gallery->AddState(maze, "gate", [] { return ShowSlotOf(MazeType::NormalGate); });
    // A coroutine lambda's return type can't be deduced, so it is written out. It captures
    // nothing; captures would live in the lambda object, not in the coroutine's frame, and be lost
    // with it.
    gallery->AddState(maze, "heroes", []() -> Engine::Task<> {
        if (AcamazeScene* screen = ClearedScreen()) screen->OnHeroesClick();
        co_return;
    });
    gallery->AddState(maze, "blessing", []() -> Engine::Task<> {
        if (AcamazeScene* screen = ClearedScreen()) screen->OnMazeBlessingClick();
        co_return;
    });
}

}  // namespace Velkar
