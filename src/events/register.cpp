#include "events/register.h"

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "events/list/event_util.h"
#include "events/quests/all_quest_manager.h"
#include "events/quests/all_quest_util.h"
#include "events/quests/quest_manager.h"
#include "events/quests/quest_push.h"
#include "events/quests/quest_samples.h"
#include "events/quests/quest_scene.h"
#include "events/quests/quest_views.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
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

SceneManager& Screens(Engine::SceneLoader& scenes) {
    if (auto* manager = SceneManager::TryInstance()) return *manager;
    return *SceneManager::Create(scenes, {});
}

// The quest screen over the sample player.
Engine::Task<> ShowQuests(Engine::SceneLoader* scenes) {
    GameData::SetConfig(SampleQuestConfig());
    GameData::SetSave(SampleQuestSave());
    if (!AllQuestManager::TryInstance()) SingleTonInGameHandleManager::Instance().Init();
    QuestManager::Instance().Init();
    co_await Screens(*scenes).Popup(std::string(QuestScene::kScene));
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
    gallery->Add(std::string(QuestScene::kScene), [loader] { return ShowQuests(loader); });
    gallery->AddState(std::string(QuestScene::kScene), "weekly",
                      [loader] { return SelectTab(loader, 1); });
    gallery->AddState(std::string(QuestScene::kScene), "campaign",
                      [loader] { return SelectTab(loader, 2); });
}

}  // namespace Velkar
