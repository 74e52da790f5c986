#include "maze/register.h"

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "maze/relics/relic_screens.h"
#include "maze/relics/relic_views.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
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

Engine::Task<> RaiseSecond(Engine::SceneLoader* scenes) {
    if (auto node = scenes->FindDeep("cardRow"))
        if (auto* popup = node->GetInParent<PopupChooseRelic>().get()) popup->OnTapRelic(1);
    co_return;
}

Engine::Task<> ShowComplete() {
    co_await Gallery::Screens().Popup(std::string(PopupCompleteArcaneMap::kScene));
}

}  // namespace

void RegisterMaze(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    RegisterWidgetLayouts(layouts);
    layouts.RegisterController<RelicInfoScene>("RelicInfoScene");
    layouts.RegisterController<RelicItem>("RelicItem");
    layouts.RegisterController<RelicRaritySlotView>("RelicRaritySlotView");
    layouts.RegisterController<RelicRaritySlotController>("RelicRaritySlotController");
    layouts.RegisterController<PopupChooseRelic>("PopupChooseRelic");
    layouts.RegisterController<ChooseRelicItem>("ChooseRelicItem");
    layouts.RegisterController<PopupCompleteArcaneMap>("PopupCompleteArcaneMap");
    layouts.RegisterScene(scenes, std::string(RelicInfoScene::kScene), "maze/relic_infos");
    layouts.RegisterScene(scenes, std::string(PopupChooseRelic::kScene), "maze/pick_relic");
    layouts.RegisterScene(scenes, std::string(PopupCompleteArcaneMap::kScene), "maze/complete_map");
    if (!gallery) return;
    Engine::SceneLoader* loader = &scenes;
    gallery->Add(std::string(RelicInfoScene::kScene), [] { return ShowBag(); });
    gallery->AddState(std::string(RelicInfoScene::kScene), "empty", [] { return ShowEmptyBag(); });
    gallery->Add(std::string(PopupChooseRelic::kScene), [] { return ShowChoice(); });
    gallery->AddState(std::string(PopupChooseRelic::kScene), "raised",
                      [loader] { return RaiseSecond(loader); });
    gallery->Add(std::string(PopupCompleteArcaneMap::kScene), [] { return ShowComplete(); });
}

}  // namespace Velkar
