#include "events/register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "events/list/event_util.h"
#include "events/quests/all_quest_manager.h"
#include "events/quests/all_quest_util.h"
#include "events/quests/lines/quest_progress_views.h"
#include "events/quests/panel/quest_panel.h"
#include "events/quests/panel/quest_panel_sheet.h"
#include "events/quests/panel/quest_panel_views.h"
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

// The quest panel sheet on its first day, and on a locked day.
Engine::Task<> ShowQuestPanel() {
    co_await Gallery::Screens().Popup(std::string(QuestPanelSheet::kScene));
}

Engine::Task<> ChooseQuestPanelDay(int day) {
    // The panel loads its first day when it starts, a frame after the sheet opened.
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    auto* sheet = dynamic_cast<QuestPanelSheet*>(Gallery::Screens().Find(QuestPanelSheet::kScene));
    PageView* page = sheet ? sheet->Panel().Pages().Cell(day) : nullptr;
    if (!page) throw std::runtime_error("the quest panel sheet has no day " + std::to_string(day));
    page->Tap();
    co_return;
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
    layouts.RegisterController<ItemQuestProgressView>("ItemQuestProgressView");
    layouts.RegisterController<ListQuestProgressViewWinning>("ListQuestProgressViewWinning");
    layouts.RegisterScene(scenes, std::string(QuestScene::kScene), "events/s_quest");
    layouts.RegisterController<QuestPanel>("QuestPanel");
    layouts.RegisterController<ListPageView>("ListPageView");
    layouts.RegisterController<PageView>("PageView");
    layouts.RegisterController<ListQuestUnitView>("ListQuestUnitView");
    layouts.RegisterController<QuestUnitView>("QuestUnitView");
    layouts.RegisterController<ListMileStoneChestRewardView>("ListMileStoneChestRewardView");
    layouts.RegisterController<MileStoneChestRewardView>("MileStoneChestRewardView");
    layouts.RegisterController<ReviewPageRewardView>("ReviewPageRewardView");
    layouts.RegisterController<LockQuest>("LockQuest");
    layouts.RegisterController<QuestPanelSheet>("QuestPanelSheet");
    layouts.RegisterScene(scenes, std::string(QuestPanelSheet::kScene), "events/s_questPanelSheet");
    if (!gallery) return;
    Engine::SceneLoader* loader = &scenes;
    gallery->Add(std::string(QuestScene::kScene), [] { return ShowQuests(); });
    gallery->AddState(std::string(QuestScene::kScene), "weekly",
                      [loader] { return SelectTab(loader, 1); });
    gallery->AddState(std::string(QuestScene::kScene), "campaign",
                      [loader] { return SelectTab(loader, 2); });
    gallery->Add(std::string(QuestPanelSheet::kScene), [] { return ShowQuestPanel(); });
    gallery->AddState(std::string(QuestPanelSheet::kScene), "lockedDay",
                      [] { return ChooseQuestPanelDay(3); });
}

}  // namespace Velkar
