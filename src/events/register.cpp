/*
 * Wires the events feature into the game through one call, RegisterEvents, which adds the red-dot
 * catalogue, the managers, the layout controllers and the scenes, and then the gallery entries
 * when there is a gallery. The coroutines in the unnamed namespace are what those entries run:
 * some open a screen, others look up a screen that is already open and change what it shows. The
 * second kind serves the named states and depends on the plain entry having opened its screen
 * first. Scene names come from each screen's kScene constant, so registration, opening and look-up
 * share one key.
 */
#include "events/register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "events/battlepass/register_battlepass.h"
#include "events/collect/collect_register.h"
#include "events/hub/events_item_view.h"
#include "events/hub/events_scene.h"
#include "events/hub/panel_events_list.h"
#include "events/hub/popup_event_navigator.h"
#include "events/list/event_reddots.h"
#include "events/list/event_util.h"
#include "events/login/list_consumable_items.h"
#include "events/login/popup_seven_days_login.h"
#include "events/login/popup_thirty_days_login.h"
#include "events/login/sevenday_event_scene.h"
#include "events/luckybee/lucky_bee_register.h"
#include "events/quests/all_quest_util.h"
#include "events/quests/campain_quest_view.h"
#include "events/quests/lines/quest_progress_views.h"
#include "events/quests/panel/quest_panel.h"
#include "events/quests/panel/quest_panel_sheet.h"
#include "events/quests/panel/quest_panel_views.h"
#include "events/quests/quest_manager.h"
#include "events/quests/quest_push.h"
#include "events/quests/quest_scene.h"
#include "events/quests/quest_views.h"
#include "events/rewards/consumption_scene.h"
#include "events/rewards/free_reward_scene.h"
#include "events/rewards/online_reward_scene.h"
#include "events/rewards/popup_gift_for_consumption.h"
#include "events/timed/consumption_manager.h"
#include "events/treasure/treasure_register.h"
#include "events/wisdom/wisdom_register.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "services/events/event_helper.h"
#include "services/quests/all_quest_manager.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/register.h"

namespace Velkar {

namespace {

// The quest screen of the signed-in veteran.
Engine::Task<> ShowQuests() {
    co_await Gallery::Screens().Popup(std::string(QuestScene::kScene));
}

// The quest panel sheet on its first day, and on a locked day.
Engine::Task<> ShowQuestPanel() {
    co_await Gallery::Screens().Popup(std::string(QuestPanelSheet::kScene));
}

// The day is passed on as the cell number of the panel's page list, and the page is tapped rather
// than the panel's state being set from here. Nothing is opened: the sheet must already be on the
// screen.
Engine::Task<> ChooseQuestPanelDay(int day) {
    // The panel loads its first day when it starts, a frame after the sheet opened.
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    // Looked up after the waits, so no raw pointer is carried over a frame in which the sheet
    // could close. A failed cast gives a null sheet and that gives a null page, so the one test
    // below covers both a closed sheet and a day without a cell.
    auto* sheet = dynamic_cast<QuestPanelSheet*>(Gallery::Screens().Find(QuestPanelSheet::kScene));
    PageView* page = sheet ? sheet->Panel().Pages().Cell(day) : nullptr;
    if (!page) throw std::runtime_error("the quest panel sheet has no day " + std::to_string(day));
    page->Tap();
    co_return;
}

// The events hub of the signed-in veteran, on its first tab.
Engine::Task<> ShowEvents() {
    // The second argument asks for the full screen; the quest screens above open as popups
    // instead.
    co_await Gallery::Screens().AsyncView(std::string(EventsScene::kScene), true);
}

// Waits for no frame, unlike ChooseQuestPanelDay: the hub has to accept a tab as soon as it can be
// found.
Engine::Task<> ChooseEventsTab(int tab) {
    auto* hub = dynamic_cast<EventsScene*>(Gallery::Screens().Find(EventsScene::kScene));
    if (!hub) throw std::runtime_error("the events hub is not open");
    hub->SelectTab(tab);
    // With no co_await in the body, this co_return is what makes the function a coroutine.
    // SelectTab below needs its own for the same reason.
    co_return;
}

// An event screen of the signed-in veteran, full screen.
Engine::Task<> ShowFull(std::string scene) {
    // The name is a by-value parameter, so the coroutine owns it and the caller's temporary may go
    // away while the screen loads.
    co_await Gallery::Screens().AsyncView(std::move(scene), true);
}

// The online rewards with their first two bubbles drawn as taken.
Engine::Task<> ShowOnlineRewardsTaken() {
    // The screen builds its bubbles only after its reward check has come back, so it can be open
    // with none. The test finds the screen afresh each time, which also covers a screen that is
    // not there yet.
    co_await Engine::WaitUntil([] {
        auto* open =
            dynamic_cast<OnlineRewardScene*>(Gallery::Screens().Find(OnlineRewardScene::kScene));
        return open && open->Bubbles().size() >= 2;
    });
    // The pointer inside the wait was local to it, so the screen is fetched again. The size is
    // tested again too, because the loop below reads bubbles 0 and 1.
    auto* screen =
        dynamic_cast<OnlineRewardScene*>(Gallery::Screens().Find(OnlineRewardScene::kScene));
    if (!screen || screen->Bubbles().size() < 2)
        throw std::runtime_error("the online rewards show no bubbles");
    // Only the drawing changes: SetItemState swaps the panels and sends no claim. The cached
    // reward state stays as it was, and the screen's next refresh draws the bubbles from that
    // again.
    for (std::size_t i = 0; i < 2; ++i)
        screen->Bubbles()[i]->SetItemState(OnlineRewardView::kClaimed);
    co_return;
}

// The spend gift after its data is loaded, as the events list opens it.
Engine::Task<> ShowConsumption() {
    // The screen reads the gift's data as it becomes active, so the load has to finish first.
    // Without a manager the load is skipped and the screen opens on its empty text with no
    // milestones. The load's outcome is not examined here, since the screen tests for data itself.
    if (ConsumptionManager* gift = ConsumptionManager::TryInstance())
        co_await gift->GetProgressData();
    co_await Gallery::Screens().AsyncView(std::string(ConsumptionScene::kScene), true);
}

// The idle-chest event's navigator with a doubled chest.
Engine::Task<> ShowNavigator() {
    auto data = std::make_shared<PopupEventNavigator::EventNagivatorData>();
    data->eventid = EventId::IdleChestReward;
    // The end is set two days and five hours after the server's present time: 172,800,000 +
    // 18,000,000 = 190,800,000 milliseconds. Being relative, it gives the same time left whenever
    // the entry is opened.
    data->ends_in_time = EventHelper::ServerNow() + 2 * 86'400'000 + 5 * 3'600'000;
    data->nextNavigator = "idleLoot";
    data->multipleReward = 2;
    co_await Gallery::Screens().Popup(std::string(PopupEventNavigator::kScene), data);
}

// Reaches the tabs by node name, not through the quest screen's controller. If there is no node
// "tabsQuest", or it has no Tabs, nothing is selected and nothing is thrown, so a renamed node
// would show only as the wrong tab in the gallery.
Engine::Task<> SelectTab(Engine::SceneLoader* scenes, int tab) {
    if (auto root = scenes->FindDeep("tabsQuest"))
        if (auto tabs = root->Get<Engine::Tabs>()) tabs->Select(tab);
    co_return;
}

}  // namespace

void RegisterEvents(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    ReddotManager::Instance().AddCatalogue(AddEventReddots);
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    // The string beside each type repeats the class name. ShowConsumption asks for its manager
    // with TryInstance(), so it copes when none exists.
    managers.RegisterManagerOnce<EventUtil>("EventUtil");
    managers.RegisterManagerOnce<AllQuestManager>("AllQuestManager");
    managers.RegisterManagerOnce<AllQuestUtil>("AllQuestUtil");
    managers.RegisterManagerOnce<WSQuest>("WSQuest");
    managers.RegisterManagerOnce<ConsumptionManager>("ConsumptionManager");
    managers.RegisterManagerOnce<ConsumptionUtil>("ConsumptionUtil");
    RegisterWidgetLayouts(layouts);
    // These four get the gallery pointer as it came, null included, so each has to test it before
    // use.
    RegisterCollectHeroes(layouts, scenes, gallery);
    RegisterLuckyBee(layouts, scenes, gallery);
    RegisterWisdom(layouts, scenes, gallery);
    RegisterMysticalTreasure(layouts, scenes, gallery);
    // Each controller's string is spelled exactly like its class, odd spellings such as
    // CampainQuestView and ListComsumableItemGift included. The compiler checks the type but not
    // the string, so a slip in the string does not stop the build.
    layouts.RegisterController<QuestScene>("QuestScene");
    layouts.RegisterController<QuestViewConfig>("QuestViewConfig");
    layouts.RegisterController<QuestViewItem>("QuestViewItem");
    layouts.RegisterController<BaseItemQuestView>("BaseItemQuestView");
    layouts.RegisterController<ItemQuestProgressView>("ItemQuestProgressView");
    layouts.RegisterController<ListQuestProgressViewWinning>("ListQuestProgressViewWinning");
    // Ties the name the screen is opened by to the path of its layout. The path is a separate
    // literal, so changing kScene does not change it.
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
    layouts.RegisterController<CampainQuestView>("CampainQuestView");
    layouts.RegisterScene(scenes, std::string(QuestPanelSheet::kScene), "events/s_questPanelSheet");
    layouts.RegisterController<EventsScene>("EventsScene");
    layouts.RegisterController<PanelEventsList>("PanelEventsList");
    layouts.RegisterController<EventsItemView>("EventsItemView");
    layouts.RegisterController<EventChooseItemView>("EventChooseItemView");
    layouts.RegisterController<EventToggleChoose>("EventToggleChoose");
    layouts.RegisterScene(scenes, std::string(EventsScene::kScene), "events/s_Events");
    layouts.RegisterController<PopupEventNavigator>("PopupEventNavigator");
    layouts.RegisterScene(scenes, std::string(PopupEventNavigator::kScene),
                          "events/s_popupEventNavigator");
    layouts.RegisterController<ListConsumableItems>("ListConsumableItems");
    layouts.RegisterController<SevenDaysLoginItem>("SevenDaysLoginItem");
    layouts.RegisterController<PopupSevenDaysLogin>("PopupSevenDaysLogin");
    layouts.RegisterScene(scenes, std::string(PopupSevenDaysLogin::kScene),
                          "events/s_sevenDaysLogin");
    layouts.RegisterController<ThirtyDaysLoginItem>("ThirtyDaysLoginItem");
    layouts.RegisterController<ThirtyDayFinalItem>("ThirtyDayFinalItem");
    layouts.RegisterController<PopupThirtyDaysLogin>("PopupThirtyDaysLogin");
    layouts.RegisterScene(scenes, std::string(PopupThirtyDaysLogin::kScene),
                          "events/s_Thirtyday_Login");
    layouts.RegisterController<SevendayEventItem>("SevendayEventItem");
    layouts.RegisterController<SevendayEventScene>("SevendayEventScene");
    layouts.RegisterScene(scenes, std::string(SevendayEventScene::kScene),
                          "events/s_SevendayEvent");
    layouts.RegisterController<PanelFreeReward>("PanelFreeReward");
    layouts.RegisterController<FreeRewardScene>("FreeRewardScene");
    layouts.RegisterScene(scenes, std::string(FreeRewardScene::kScene), "events/s_Free_Reward");
    layouts.RegisterController<OnlineRewardView>("OnlineRewardView");
    layouts.RegisterController<OnlineRewardScene>("OnlineRewardScene");
    layouts.RegisterScene(scenes, std::string(OnlineRewardScene::kScene), "events/s_onlineReward");
    layouts.RegisterController<ConsumptionMilestoneProgress>("ConsumptionMilestoneProgress");
    layouts.RegisterController<ConsumptionMilestoneItem>("ConsumptionMilestoneItem");
    layouts.RegisterController<ConsumptionScene>("ConsumptionScene");
    layouts.RegisterScene(scenes, std::string(ConsumptionScene::kScene), "events/s_consumption");
    layouts.RegisterController<ListComsumableItemGift>("ListComsumableItemGift");
    layouts.RegisterController<PopupGiftForConsumption>("PopupGiftForConsumption");
    layouts.RegisterScene(scenes, std::string(PopupGiftForConsumption::kScene),
                          "events/s_GiftForConsumption");
    // Stands before the gallery test so that the battle pass is registered in a game without a
    // gallery too.
    RegisterBattlePass(layouts, scenes, gallery);
    // Everything below only fills the gallery; a game that passes null has all its managers,
    // controllers and scenes by now.
    if (!gallery) return;
    // The state callbacks can run after this function has returned, so they copy a plain pointer.
    // The SceneLoader must live as long as those callbacks can be called.
    Engine::SceneLoader* loader = &scenes;
    gallery->Add(std::string(QuestScene::kScene), [] { return ShowQuests(); });
    // Tab 1 is the weekly list and tab 2 the campaign. The plain entry selects no tab and shows
    // the one the screen opens on.
    gallery->AddState(std::string(QuestScene::kScene), "weekly",
                      [loader] { return SelectTab(loader, 1); });
    gallery->AddState(std::string(QuestScene::kScene), "campaign",
                      [loader] { return SelectTab(loader, 2); });
    gallery->Add(std::string(QuestPanelSheet::kScene), [] { return ShowQuestPanel(); });
    gallery->Add(std::string(EventsScene::kScene), [] { return ShowEvents(); });
    gallery->AddState(std::string(EventsScene::kScene), "daily",
                      [] { return ChooseEventsTab(EventsScene::kDaily); });
    gallery->AddState(std::string(EventsScene::kScene), "adventure",
                      [] { return ChooseEventsTab(EventsScene::kAdventure); });
    gallery->Add(std::string(PopupEventNavigator::kScene), [] { return ShowNavigator(); });
    // Each callback copies a string_view onto a constant's static text, which stays valid after
    // the loop and its list are gone. ShowFull gets a new string on every call.
    for (std::string_view scene :
         {PopupSevenDaysLogin::kScene, PopupThirtyDaysLogin::kScene, SevendayEventScene::kScene,
          FreeRewardScene::kScene, OnlineRewardScene::kScene}) {
        gallery->Add(std::string(scene), [scene] { return ShowFull(std::string(scene)); });
    }
    // Adds a state to the entry the loop has just made for the same scene.
    gallery->AddState(std::string(OnlineRewardScene::kScene), "claimed",
                      [] { return ShowOnlineRewardsTaken(); });
    gallery->Add(std::string(ConsumptionScene::kScene), [] { return ShowConsumption(); });
    // Opened with no data and no load before it, unlike the spend gift's own screen.
    gallery->Add(std::string(PopupGiftForConsumption::kScene), [] {
        return Gallery::Screens().Popup(std::string(PopupGiftForConsumption::kScene));
    });
    // Only taps the page, so it shows a locked day just when the signed-in account has that day
    // still locked.
    gallery->AddState(std::string(QuestPanelSheet::kScene), "lockedDay",
                      [] { return ChooseQuestPanelDay(3); });
}

}  // namespace Velkar
