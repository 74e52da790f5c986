#include "events/register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "events/list/event_util.h"
#include "events/quests/all_quest_manager.h"
#include "events/quests/all_quest_util.h"
#include "events/quests/quest_manager.h"
#include "events/quests/quest_push.h"
#include "events/quests/quest_scene.h"
#include "events/quests/quest_views.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "widgets/register.h"

namespace Velkar {

namespace {

template <class T>
void Manager(const char* name) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    if (!registry.IsRegistered<T>()) registry.RegisterManager<T>(name);
}

// The quest screen of the signed-in veteran.
Engine::Task<> ShowQuests() {
    co_await Gallery::Screens().Popup(std::string(QuestScene::kScene));
}

Engine::Task<> SelectTab(Engine::SceneLoader* scenes, int tab) {
    if (auto root = scenes->FindDeep("tabsQuest"))
        if (auto tabs = root->Get<Engine::Tabs>()) tabs->Select(tab);
    co_return;
}

}  // namespace

void RegisterEvents(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    Manager<EventUtil>("EventUtil");
    Manager<AllQuestManager>("AllQuestManager");
    Manager<AllQuestUtil>("AllQuestUtil");
    Manager<QuestPushManager>("QuestPushManager");
    RegisterWidgetLayouts(layouts);
    layouts.RegisterController<QuestScene>("QuestScene");
    layouts.RegisterController<QuestViewConfig>("QuestViewConfig");
    layouts.RegisterController<QuestViewItem>("QuestViewItem");
    layouts.RegisterController<BaseItemQuestView>("BaseItemQuestView");
    layouts.RegisterScene(scenes, std::string(QuestScene::kScene), "events/s_quest");
    if (!gallery) return;
    Engine::SceneLoader* loader = &scenes;
    gallery->Add(std::string(QuestScene::kScene), [] { return ShowQuests(); });
    gallery->AddState(std::string(QuestScene::kScene), "weekly",
                      [loader] { return SelectTab(loader, 1); });
    gallery->AddState(std::string(QuestScene::kScene), "campaign",
                      [loader] { return SelectTab(loader, 2); });
}

}  // namespace Velkar
