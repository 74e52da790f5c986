/*
 * Connects the grand adventure to the rest of the program: its two managers, the hooks through
 * which the relic screen and the battle lobby read level data, and the controllers and scenes of
 * its screens. The hooks find the managers at the moment they are called, so they may be installed
 * before a manager exists. If a gallery is passed, it also receives one coroutine per screen.
 * Those that show level data first wait for the sample level to load, then build the screen's data
 * and open it.
 */
#include "campaign/grand/register.h"

#include "battle_view/lobby/lobby_internal_data.h"
#include "campaign/grand/grand_cell_view.h"
#include "campaign/grand/grand_completion.h"
#include "campaign/grand/grand_level_selection.h"
#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_popups.h"
#include "campaign/grand/grand_scene.h"
#include "campaign/grand/grand_util.h"
#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "maze/relics/relic_screens.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "widgets/register.h"

namespace Velkar {

namespace {

// The sample level the pictures show; the veteran has it open.
constexpr std::string_view kSampleLevel = "1";

// The detail is requested only after the list has arrived. The functions below await this before
// reading or changing level data, since there may be no copy to work on earlier.
Engine::Task<> LoadSampleLevel() {
    co_await GrandManager::Instance().GetGrandLevelList();
    co_await GrandManager::Instance().GetLevelDetail(std::string(kSampleLevel));
}

Engine::Task<> ShowSelection() {
    co_await Gallery::Screens().AsyncView(std::string(GrandLevelSelectionScene::kScene), true);
}

// Opens two views in a row, and the order matters: the list has to be in place before the popup is
// laid over it. The second call passes false where the list passes true.
Engine::Task<> ShowIntro() {
    co_await LoadSampleLevel();
    auto open = std::make_shared<PopupGrandIntroLevel::PopupGrandIntroLevelData>();
    open->levelId = kSampleLevel;
    // The intro opens over the level list, as it does in the game, not over the home's columns.
    co_await Gallery::Screens().AsyncView(std::string(GrandLevelSelectionScene::kScene), true);
    co_await Gallery::Screens().AsyncView(std::string(PopupGrandIntroLevel::kScene), false, open);
}

Engine::Task<> ShowMap() {
    co_await LoadSampleLevel();
    co_await Gallery::Screens().AsyncView(
        std::string(GrandScene::kScene), true,
        std::make_shared<GrandScene::ViewData>(std::string(kSampleLevel)));
}

// A campsite with its heroes on the sample map.
Engine::Task<> ShowCampsite() {
    // ShowMap also loads the sample level, so no separate load is needed before the popup is put
    // on top of the map.
    co_await ShowMap();
    auto open = std::make_shared<PopupCampsite::ViewData>();
    open->levelId = kSampleLevel;
    // The popup's cell is given as column 3, row 5 and depends on the layout of the sample's map.
    // If the sample level is changed, these two numbers have to follow.
    open->col = 3;
    open->row = 5;
    co_await Gallery::Screens().Popup(std::string(PopupCampsite::kScene), open);
}

// Writes the player's position straight into the manager's map copy, which must wait for the load
// because there may be no map before it. Unlike the campsite popup, this one receives no column
// and row, just the level id. Without a current map the position is left alone and the popup still
// opens.
Engine::Task<> ShowEnemy() {
    co_await LoadSampleLevel();
    // The popup reads the player's cell: stand the sample on the first raiders.
    if (Grand::MapData* map = GrandManager::Instance().GetCurrentMapData(std::string(kSampleLevel)))
        map->CurrentPosition = {2, 4};
    auto open = std::make_shared<PopupEnemyInfo::ViewData>();
    open->levelId = kSampleLevel;
    co_await Gallery::Screens().Popup(std::string(PopupEnemyInfo::kScene), open);
}

Engine::Task<> ShowBlessing() {
    co_await LoadSampleLevel();
    auto open = std::make_shared<PopupHeroesBlessing::ViewData>();
    // The field is called IdStage, but what it receives is the level id.
    open->IdStage = kSampleLevel;
    co_await Gallery::Screens().Popup(std::string(PopupHeroesBlessing::kScene), open);
}

Engine::Task<> ShowStatus() {
    co_await LoadSampleLevel();
    auto open = std::make_shared<PopupHeroesStatus::PopupHeroStatusData>();
    open->listCharacter = GrandUtil::Instance().GetAllHeroes(std::string(kSampleLevel));
    // Guards front and back, which are undefined on an empty list. The first hero is set to 0.35
    // and the last to 0, so the picture shows a wounded and a fallen hero. With a single hero both
    // writes hit the same one and 0 wins; with two, the fallen hero is also the one marked as a
    // merchant below.
    if (!open->listCharacter.empty()) {
        open->listCharacter.front()->HpPercent = 0.35f;
        open->listCharacter.back()->HpPercent = 0;
    }
    // A hero hired at a campsite carries the banner the popup's hint speaks of.
    if (open->listCharacter.size() > 1) open->listCharacter[1]->IsMerchant = true;
    co_await Gallery::Screens().Popup(std::string(PopupHeroesStatus::kScene), open);
}

}  // namespace

// Everything up to the gallery test is what the game itself needs; the gallery may be null and
// then just the sample pictures are left out.
void RegisterGrand(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    RegisterGrandCompletion();
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    managers.RegisterManagerOnce<GrandManager>("GrandManager");
    managers.RegisterManagerOnce<GrandUtil>("GrandUtil");
    // Captures nothing and looks up the instance on each call, because a GrandUtil lives for one
    // log-in. A stored pointer would outlast it; with no instance the answer is an empty list.
    RelicInfoScene::grandRelics = [](const std::string& levelId) {
        GrandUtil* util = GrandUtil::TryInstance();
        return util ? util->GetRelics(levelId) : std::vector<std::string>{};
    };
    // The lobby's teams, cell and stored formation of a level.
    LobbyCampaignHooks& lobby = LobbyCampaignHooks::Current();
    // Returns copies, so later changes to the level do not reach the lobby through this value. No
    // result means that GrandUtil is absent; an unknown level still yields a filled structure with
    // empty lists. The named fields must stay in their declared order, as C++ requires.
    lobby.grandLevel =
        [](const std::string& levelId) -> std::optional<LobbyCampaignHooks::GrandLevel> {
        const GrandUtil* grand = GrandUtil::TryInstance();
        if (!grand) return std::nullopt;
        return LobbyCampaignHooks::GrandLevel{
            .relics = grand->GetRelics(levelId),
            .heroes = grand->GetAllHeroes(levelId),
            .formation = grand->GetPlayerFormation(levelId),
            .enemies = grand->GetListEnemyAtCurrentCell(levelId),
        };
    };
    lobby.grandPosition = [](const std::string& levelId) {
        const GrandUtil* grand = GrandUtil::TryInstance();
        return grand ? grand->GetCurrentPosition(levelId) : CellPosition{};
    };
    // Hands out a pointer to the stored formation itself and not a copy, so a change made through
    // it is what GetPlayerFormation returns next. The pointer is good only while that level copy
    // exists, so it should be used at once and not kept.
    lobby.grandFormation = [](const std::string& levelId) -> std::vector<std::string>* {
        const GrandManager* grand = GrandManager::TryInstance();
        Grand::LevelData* level = grand ? grand->GetLevelData(levelId) : nullptr;
        return level ? &level->Formation : nullptr;
    };
    RegisterWidgetLayouts(layouts);
    // The names are plain strings beside the class, so renaming a controller class does not change
    // the name it is registered under.
    layouts.RegisterController<GrandScene>("GrandScene");
    layouts.RegisterController<GrandCellView>("GrandCellView");
    layouts.RegisterController<GrandPlayerView>("GrandPlayerView");
    layouts.RegisterController<GrandLevelSelectionScene>("GrandLevelSelectionScene");
    layouts.RegisterController<GrandLevelCellView>("GrandLevelCellView");
    layouts.RegisterController<GrandLevelRowCellView>("GrandLevelRowCellView");
    layouts.RegisterController<PopupGrandIntroLevel>("PopupGrandIntroLevel");
    layouts.RegisterController<PopupCampsite>("PopupCampsite");
    layouts.RegisterController<PopupEnemyInfo>("PopupEnemyInfo");
    layouts.RegisterController<PopupHeroesBlessing>("PopupHeroesBlessing");
    layouts.RegisterController<PopupHeroesStatus>("PopupHeroesStatus");
    // Ties a scene name to its layout path. The same kScene constants are used to open the screens
    // and to label the gallery entries, which keeps the three in step.
    layouts.RegisterScene(scenes, std::string(GrandScene::kScene), "campaign/grand_map");
    layouts.RegisterScene(scenes, std::string(GrandLevelSelectionScene::kScene),
                          "campaign/grand_level_selection");
    layouts.RegisterScene(scenes, std::string(PopupGrandIntroLevel::kScene),
                          "campaign/grand_intro_level");
    layouts.RegisterScene(scenes, std::string(PopupCampsite::kScene), "campaign/grand_campsite");
    layouts.RegisterScene(scenes, std::string(PopupEnemyInfo::kScene), "campaign/grand_enemy_info");
    layouts.RegisterScene(scenes, std::string(PopupHeroesBlessing::kScene),
                          "campaign/grand_heroes_blessing");
    layouts.RegisterScene(scenes, std::string(PopupHeroesStatus::kScene),
                          "campaign/grand_heroes_status");
    if (!gallery) return;
    // The lambdas start a new coroutine each time an entry is shown, so the sample data is loaded
    // and prepared again on each showing. The selection entry is the one that opens its screen
    // without loading the sample first.
    gallery->Add(std::string(GrandLevelSelectionScene::kScene), [] { return ShowSelection(); });
    gallery->Add(std::string(PopupGrandIntroLevel::kScene), [] { return ShowIntro(); });
    gallery->Add(std::string(GrandScene::kScene), [] { return ShowMap(); });
    gallery->Add(std::string(PopupCampsite::kScene), [] { return ShowCampsite(); });
    gallery->Add(std::string(PopupEnemyInfo::kScene), [] { return ShowEnemy(); });
    gallery->Add(std::string(PopupHeroesBlessing::kScene), [] { return ShowBlessing(); });
    gallery->Add(std::string(PopupHeroesStatus::kScene), [] { return ShowStatus(); });
}

}  // namespace Velkar
