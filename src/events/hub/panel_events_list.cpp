/*
 * Fills one tab of the events hub with pooled banners and runs the route behind a tapped one.
 * InitEventList builds the synthetic records, refills the pools and gives the cells their tap
 * handlers; LateUpdate then sizes the note under a short list. A tap is logged first and then
 * starts a coroutine nobody waits for, which may load data and check locks or end times before it
 * opens a screen or popup, and may end without opening one. InitEventList has to run before a cell
 * can be tapped, since it supplies both the handler and the hub pointer.
 */
#include "events/hub/panel_events_list.h"

#include <cmath>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "events/event_links.h"
#include "events/hub/events_scene.h"
#include "events/hub/popup_event_navigator.h"
#include "events/luckybee/lucky_bee_gacha_scene.h"
#include "events/luckybee/lucky_bee_manager.h"
#include "events/timed/consumption_manager.h"
#include "events/treasure/treasure_manager.h"
#include "events/treasure/treasure_scene.h"
#include "events/wisdom/scene_challenge_of_wisdom.h"
#include "events/wisdom/wisdom_manager.h"
#include "heroes/detail/level_up_scene.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/events/idle_chest_event_manager.h"
#include "services/menu/menu_texts.h"
#include "services/reddot/reddot_support.h"
#include "shop/screen/scene_iap.h"
#include "widgets/common/day_refresh.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// The gap between the hub's lists, as its layout has it, and the least room worth the note that
// more events are coming.
constexpr float kListGap = 24;
constexpr float kLeastNoteRoom = 260;

// Scene names as SceneManager takes them. kSevenDaysLogin has a second use: OpenScene compares the
// name it was given with it to decide whether the daily refresh must pass first.
constexpr std::string_view kSevenDaysLogin = "s_sevenDaysLogin";
constexpr std::string_view kThirtyDaysLogin = "s_Thirtyday_Login";
constexpr std::string_view kFreeReward = "s_Free_Reward";
constexpr std::string_view kConsumption = "s_consumption";
constexpr std::string_view kTrainingCamp = "s_TrainingCamp";
constexpr std::string_view kCollectHeroes = "s_collectHeroesMain";
constexpr std::string_view kShop = "s_iap";
constexpr std::string_view kDeepBottomExplorer = "s_menuDeepBottomExplorer";
constexpr std::string_view kImmortalIsland = "s_immortalIsland";
constexpr std::string_view kTokensHunter = "s_tokensHunterMain";

void Select(std::string_view content) {
    AnalyticManager::AnalyticsSelectContent(std::string(content), std::string(content));
}

// Strict, so an event whose end equals the server's present time is already over. An endTime of 0
// counts as over too, unlike in EventReddots::EventRunning, where 0 means that there is no end.
bool AfterNow(std::int64_t endTime) {
    return endTime > EventHelper::ServerNow();
}

// Builds the card from the hero's id alone, at the top level and star for that id, without looking
// at what the player owns. Each call makes a new object; OpenHeroTrial keeps the trial hero's card
// so that it can be used again.
Engine::Ref<InventoryCharacterCard> MaxedCard(const std::string& heroId) {
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = heroId;
    card->level = Utilities::GetMaxLevelByCharacterId(heroId);
    card->star = Utilities::GetMaxCharacterStar(heroId);
    return card;
}

}  // namespace

// Takes nothing but the end time from the listed trial, so both banners run out together. The
// separate id is what makes Route lead to the shop instead of the hero's screen.
Engine::Ref<EventUnit> PanelEventsList::HeroTrialBigUnit(const EventUnit& heroTrial) {
    auto big = Engine::MakeRef<EventUnit>();
    big->eventId = EventId::HeroTrialBig;
    big->eventType = EventType::Adventure;
    big->endTime = heroTrial.endTime;
    return big;
}

// Both entries carry the lucky bee's own end time. The click handler stays unset, as a static
// method has no panel to call; InitEventList sets it on the result.
EventChoose PanelEventsList::LuckyBeeChoice(const EventUnit& luckyBee) {
    EventChoose choose;
    for (EventId id : {EventId::LuckyBeeGacha, EventId::LuckyBeeExchange}) {
        auto unit = Engine::MakeRef<EventUnit>();
        unit->eventId = id;
        unit->eventType = EventType::Daily;
        unit->endTime = luckyBee.endTime;
        choose.eventList.push_back(unit);
    }
    return choose;
}

// Works by exclusion, so a new EventId counts as opening a screen until it is named here. Route
// needs a case for it as well, or the banner shows and its tap ends in the error log.
bool PanelEventsList::OpensScreen(EventId id) {
    return id != EventId::Unknown && id != EventId::LuckyBee && id != EventId::LuckyBeeExchange;
}

// Gives the whole remainder or nothing. With a least of 260, a view of 1000 over content of 700
// gives 300, while content of 760 leaves 240 and gives 0. Content taller than the view makes the
// remainder negative, which gives 0 as well.
float PanelEventsList::SpareRoom(float view, float content, float least) {
    const float spare = view - content;
    return spare >= least ? spare : 0;
}

// Measures the list anew each frame, so the note follows changes in the banners and in the view.
// While the note is on, the content's height includes it, so its share is taken out before the
// room is worked out. Otherwise the note would fill the room, be counted as content and switch
// itself off again.
void PanelEventsList::LateUpdate() {
    Engine::Component::LateUpdate();
    if (!rootGridItems->ActiveSelf()) return;
    const auto scroll = rootGridItems->Get<Engine::ScrollView>();
    const auto view = rootGridItems->Get<Engine::RectTransform>();
    Engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    const auto note = moreSoon->Get<Engine::RectTransform>();
    // A view without height has no room to fill. Going on with 0 would make the spare room 0 and
    // hide the note for no reason.
    if (!view || !content || !note || view->Size().y <= 0) return;
    // The content without the note (and the gap before it), against the view it could fill.
    const float shown = moreSoon->ActiveSelf() ? note->Size().y + kListGap : 0;
    // The gap is added because a shown note needs one above it. With a view of 1000 and banners of
    // 500, the room is 1000 - 524 = 476. Once a note of 476 is on, the content is 1000 and shown
    // is 500, which gives 476 again, so the result is steady from frame to frame.
    const float spare =
        SpareRoom(view->Size().y, content->Size().y - shown + kListGap, kLeastNoteRoom);
    // SpareRoom returns either an exact 0 or at least kLeastNoteRoom, so the float can be compared
    // with == here.
    if (spare == 0) {
        if (moreSoon->ActiveSelf()) moreSoon->SetActive(false);
        return;
    }
    // A difference under one unit is left alone, so rounding does not cause the height to be
    // written again each frame.
    if (moreSoon->ActiveSelf() && std::abs(note->Size().y - spare) < 1) return;
    // The height is set before the note is switched on, so it does not come up with the height it
    // had on an earlier tab.
    FittedHeight::SetLayoutHeight(*moreSoon, spare);
    moreSoon->SetActive(true);
}

// The panel borrows hub and does not own it, so the pointer is dropped when the panel goes.
void PanelEventsList::OnObjectDestroyed() {
    hub = nullptr;
    Engine::Component::OnObjectDestroyed();
}

void PanelEventsList::InitEventList(std::vector<Engine::Ref<EventUnit>> listEvents,
                                    EventsScene* eventsScene) {
    hub = eventsScene;
    // Switched off first, as an earlier empty tab may have left it on.
    obCommingSoon->SetActive(false);
    if (listEvents.empty()) {
        obCommingSoon->SetActive(true);
        // The pools are not refilled on this path. Switching the list off is also what makes
        // LateUpdate return before it measures anything.
        rootGridItems->SetActive(false);
        return;
    }
    rootGridItems->SetActive(true);
    // Holds one record or none. It goes through fill even when empty, because the pool may still
    // have the big banner of the tab before.
    std::vector<Engine::Ref<EventUnit>> big;
    if (auto trial = EventHelper::getEventUnitByEventId(listEvents, EventId::HeroTrial))
        big.push_back(HeroTrialBigUnit(*trial));
    std::vector<EventChoose> choices;
    if (auto bee = EventHelper::getEventUnitByEventId(listEvents, EventId::LuckyBee)) {
        choices.push_back(LuckyBeeChoice(*bee));
        choices.back().onEventClick = [this](EventChooseItemView& cell) {
            OnEventClickChoose(cell);
        };
    }
    ContainerUtilities::UpdateContainer<EventChooseItemView, EventChoose>(
        itemPoolChoose, itemChooseTemplate.Ptr(), *itemChooseTemplate->GetNode()->Parent(), choices,
        [this](EventChooseItemView& cell, const EventChoose& choose) {
            // front() is valid because LuckyBeeChoice puts two entries in the list. The banner
            // starts on the first of them, the gacha, so the order there matters.
            cell.Init(choose, choose.eventList.front(), choose.onEventClick, hub);
        });
    // Shared by the big and the plain banners, which differ in pool, template and records but not
    // in how a cell is set up or what a tap does.
    const auto fill = [this](std::vector<std::shared_ptr<EventsItemView>>& pool,
                             const std::shared_ptr<EventsItemView>& prefab,
                             const std::vector<Engine::Ref<EventUnit>>& units) {
        ContainerUtilities::UpdateContainer<EventsItemView, Engine::Ref<EventUnit>>(
            pool, prefab, *prefab->GetNode()->Parent(), units,
            [this](EventsItemView& cell, const Engine::Ref<EventUnit>& unit) {
                // The tap handler outlives this call, so it captures the panel and none of the
                // locals.
                cell.Init(unit, [this](EventsItemView& tapped) { OnEventClick(tapped); }, hub);
            });
    };
    // A hero trial stays in listEvents too, so it gets two banners: the big one leads to the shop
    // and the plain one to the hero's screen.
    fill(itemPoolBig, itemBigTemplate.Ptr(), big);
    fill(itemPool, itemTemplate.Ptr(), listEvents);
    // The list is filled anew for the tab just chosen, so it shows from its top: the place the
    // last tab's list was scrolled to means nothing for this one.
    if (const auto scroll = rootGridItems->Get<Engine::ScrollView>())
        scroll->SetVerticalNormalizedPosition(1);
}

// Cells that are switched off are passed over, since a pool may hold more cells than the present
// tab uses.
void PanelEventsList::RefreshRedot() {
    for (const auto& cell : itemPool)
        if (cell->GetNode()->ActiveSelf()) cell->RefreshReddot();
    for (const auto& cell : itemPoolBig)
        if (cell->GetNode()->ActiveSelf()) cell->RefreshReddot();
}

// The enum names go to analytics as they are, so renaming an EventType or EventId value changes
// what is reported. The last step stores today's visit under the event's id, the same key that
// EventReddots::FirstVisitToday asks about.
void PanelEventsList::LogTap(const EventUnit& unit) {
    EventCustomEvents event;
    event.custom_event_type = std::string(Engine::EnumName(unit.eventType));
    event.custom_event_name = std::string(Engine::EnumName(unit.eventId));
    AnalyticManager::LogEvent(event);
    ReddotSupport().SaveReddotToDay(unit.eventId);
}

// A cell without a record ignores the tap, sound included. The visit is logged before the route
// starts, so it counts even when the route ends in a toast.
void PanelEventsList::OnEventClick(EventsItemView& cell) {
    if (!cell.eventUnit) return;
    LogTap(*cell.eventUnit);
    (void)Route(cell.eventUnit);
    SoundManager::PlayUi(UiClipId::UI_tap);
}

// The group banner has a short route of its own, taken from the unit the cell holds at the tap.
// The exchange is logged as a visit too, though it opens no screen.
void PanelEventsList::OnEventClickChoose(EventChooseItemView& cell) {
    if (!cell.eventUnit) return;
    LogTap(*cell.eventUnit);
    switch (cell.eventUnit->eventId) {
        case EventId::LuckyBeeExchange:
            Engine::LogInfo(Engine::LogChannel::Events, "the lucky bee exchange opens nothing");
            break;
        case EventId::LuckyBeeGacha:
            (void)OpenLuckyBeeGacha();
            break;
        default:
            Engine::LogError(Engine::LogChannel::Events, "no route for the group event {}",
                             Engine::EnumName(cell.eventUnit->eventId));
    }
    SoundManager::PlayUi(UiClipId::UI_tap);
}

// The unit is taken by value: the tap drops the task and returns, so the coroutine frame needs its
// own reference to the record. The cases that read save do so before their first co_await, so the
// pointer is not carried across a wait; keep that order in new cases.
Engine::Task<> PanelEventsList::Route(Engine::Ref<EventUnit> unit) {
    // Holds the panel while the route is suspended, as the hub may be closed before a load
    // answers. The routes below that use the panel after a wait do the same.
    auto keep = Self<PanelEventsList>();
    const User* save = GameData::TrySave();
    switch (unit->eventId) {
        case EventId::SevenDays:
            Select("f_seven_days_login");
            co_await OpenScene(std::string(kSevenDaysLogin), true, nullptr);
            break;
        case EventId::MonthLy: {
            Select("f_thirty_days_login");
            auto data = std::make_shared<Data>();
            data->URLTapIndex = "2-0";
            co_await OpenScene(std::string(kThirtyDaysLogin), true, data);
            break;
        }
        case EventId::FreeRewards:
            Select("f_free_reward");
            co_await OpenScene(std::string(kFreeReward), true, nullptr);
            break;
        case EventId::Consumption:
            co_await OpenConsumption();
            break;
        case EventId::TrainingCamp:
            Select("trainingCamp");
            // The end is read from the player's save and not from the banner's record. No save, no
            // training camp in it and an end already reached all give the same toast.
            if (!save || !save->trainingCamp || !AfterNow(save->trainingCamp->endTime)) {
                ToastMessageController::Show(MenuTexts::Tr("STRING_EVENT_HAS_END"));
            } else {
                co_await OpenScene(std::string(kTrainingCamp), true, nullptr);
            }
            break;
        case EventId::TokensHunter:
            Select("tokensHunter");
            // The unlock is tested here and not inside OnTokensHunter, so a direct call of that
            // public method does not check it.
            if (!Utilities::CheckUnlockFeature("tokensHunter")) {
                ToastMessageController::Show(MenuTexts::UnlockTextOfFeature("tokensHunter"));
            } else {
                co_await OnTokensHunter();
            }
            break;
        case EventId::CollectHeroes:
            Select("collectHeroes");
            if (!save || !save->collectHeroes || !AfterNow(save->collectHeroes->endTime)) {
                ToastMessageController::Show(MenuTexts::Tr("STRING_EVENT_HAS_END"));
            } else {
                // Of the OpenScene calls in this class, this is the one that passes false for
                // fullScene.
                co_await OpenScene(std::string(kCollectHeroes), false, nullptr);
            }
            break;
        case EventId::IdleChestReward:
            Select("idlechestEvent");
            // Here the banner's own end time decides, and the same value goes to the popup, which
            // counts down to it.
            if (!AfterNow(unit->endTime)) {
                ToastMessageController::Show(MenuTexts::Tr("STRING_EVENT_HAS_END"));
            } else {
                co_await OpenNavigator(unit->eventId, unit->endTime, "idleLoot",
                                       IdleChestEventManager::CurrentMultiple());
            }
            break;
        case EventId::ArenaReward:
            Select("arenaEvent");
            // The lock is tested before the end, so a player without the arena gets the unlock
            // text even when the event is over.
            if (!Utilities::CheckUnlockFeature("arena")) {
                ToastMessageController::Show(MenuTexts::UnlockTextOfFeature("arena"));
            } else if (!AfterNow(unit->endTime)) {
                ToastMessageController::Show(MenuTexts::Tr("STRING_EVENT_HAS_END"));
            } else {
                // Without a save or its arena record the popup still opens, with a multiple of 0.
                const int multiple = save && save->pvp ? save->pvp->multipleReward : 0;
                co_await OpenNavigator(unit->eventId, unit->endTime, "arena", multiple);
            }
            break;
        case EventId::DeepBottomExplorer:
            co_await OpenDeepBottomExplorer();
            break;
        case EventId::HeroTrial:
            co_await OpenHeroTrial();
            break;
        case EventId::HeroTrialBig: {
            // Goes to the shop without OpenScene, so this path makes no Select call and plays no
            // pop sound.
            auto shop = std::make_shared<SceneIAPData>();
            shop->openShipType = MerchantShipType::Limited;
            shop->openShopType = ShopType::HeroTrial;
            co_await SceneManager::Instance().AsyncView(std::string(kShop), true, shop);
            break;
        }
        case EventId::MysticalTreasure:
            co_await OpenMysticalTreasure();
            break;
        case EventId::ImmortalIsland:
            co_await OnClickImmortalIsland();
            break;
        case EventId::ChallengeWisdom:
            co_await OpenChallengeWisdom();
            break;
        case EventId::LuckyBee:
        case EventId::LuckyBeeExchange:
            Engine::LogInfo(Engine::LogChannel::Events, "the event {} opens nothing",
                            Engine::EnumName(unit->eventId));
            break;
        case EventId::LuckyBeeGacha:
            co_await OpenLuckyBeeGacha();
            break;
        default:
            Engine::LogError(Engine::LogChannel::Events, "no route for the event {}",
                             Engine::EnumName(unit->eventId));
    }
}

Engine::Task<> PanelEventsList::OpenConsumption() {
    auto keep = Self<PanelEventsList>();
    {
        // The braces end the session before the screen is opened. The load's answer is not looked
        // at, and the screen opens even when there is no manager to ask.
        LoadingSession loading;
        if (ConsumptionManager* gift = ConsumptionManager::TryInstance())
            co_await gift->GetProgressData();
    }
    Select("f_consumption");
    co_await OpenScene(std::string(kConsumption), true, nullptr);
}

// The next key is read by PopupEventNavigator::HandleNavigation: "idleLoot" and "arena" have
// routes of their own there, and another text is passed on as a feature key.
Engine::Task<> PanelEventsList::OpenNavigator(EventId eventId, std::int64_t endTime,
                                              std::string next, int multiple) {
    auto data = std::make_shared<PopupEventNavigator::EventNagivatorData>();
    data->eventid = eventId;
    data->ends_in_time = endTime;
    data->nextNavigator = std::move(next);
    data->multipleReward = multiple;
    co_await SceneManager::Instance().Popup(std::string(PopupEventNavigator::kScene), data);
}

Engine::Task<> PanelEventsList::OpenHeroTrial() {
    auto keep = Self<PanelEventsList>();
    Select("f_level_up");
    const std::string heroId = Utilities::GetHeroTrialId();
    // The empty default marks a hero not shown before; the card is then made and kept, and later
    // openings reuse the same object.
    Engine::Ref<InventoryCharacterCard> card = dicLibraryCards.Get(heroId, {});
    if (!card) {
        card = MaxedCard(heroId);
        dicLibraryCards.Set(heroId, card);
    }
    Engine::OrderedMap<std::string, Engine::Ref<InventoryCharacterCard>> browsing;
    // Without a configuration the browsing list holds just the trial hero.
    if (const ConfigAll* config = GameData::TryConfig()) {
        for (const auto& row : config->FollowerCharacter)
            if (row) browsing.Set(row->followerId, MaxedCard(row->followerId));
    }
    // Set after the loop, so the kept card replaces the one just made for the same id. The
    // selected card and its entry in currentShowCards are then one object.
    browsing.Set(heroId, card);
    // With the roster locked the route stops here without a message; the tap and the selection
    // have been reported by then.
    if (!Utilities::CheckUnlockFeature("roster")) co_return;
    Engine::LogInfo(Engine::LogChannel::Events, "the hero trial shows {}", heroId);
    auto data = std::make_shared<LevelUpSceneData>();
    data->onlyLibraryView = true;
    data->isShowPopupHeroTrialBountiful = true;
    data->characterInventoryCard = card;
    for (const auto& [id, shown] : browsing) data->currentShowCards.push_back(shown);
    co_await SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
}

// The load's answer is not looked at: a refusal has shown its box, and the screen says that it
// has nothing to show.
Engine::Task<> PanelEventsList::OpenChallengeWisdom() {
    auto keep = Self<PanelEventsList>();
    {
        LoadingSession loading;
        if (auto* wisdom = TheChallengeOfWisdomManager::TryInstance())
            co_await wisdom->GetProgressData();
    }
    Select("f_challenge_of_wisdom");
    co_await OpenScene(std::string(SceneChallengeOfWisdom::kScene), true, nullptr);
}

// A refused forced load opens nothing and says nothing.
Engine::Task<> PanelEventsList::OpenMysticalTreasure() {
    auto keep = Self<PanelEventsList>();
    Select("f_mystical_treasure");
    // Lives until the coroutine ends, so it spans the opening of the screen as well as the load,
    // unlike the session in OpenConsumption.
    LoadingSession loading;
    MysticalTreasureUtils* treasure = MysticalTreasureUtils::TryInstance();
    if (!treasure) co_return;
    // The answer decides whether to go on and is not handed over: the screen is opened with no
    // data.
    const auto data = co_await treasure->getMysticalTreasureData();
    if (!data) co_return;
    co_await OpenScene(std::string(MysticalTreasureScene::kScene), true, nullptr);
}

// The board draws the event's data, so it opens only on a fresh load; a refused or empty one
// says so.
// The loading overlay stays over the hub until the board stands.
Engine::Task<> PanelEventsList::OpenDeepBottomExplorer() {
    auto keep = Self<PanelEventsList>();
    Select("f_deepbottomexplorer_event");
    LoadingSession loading;
    const auto& update = EventLinks::Instance().updateDeepBottomExplorer;
    // The update is a link that may be unset, and then nothing opens and no message is shown.
    if (!update) co_return;
    const DeepBottomExplorerResponseDto answer = co_await update();
    if (answer.Failed()) {
        // Ended by hand because the error box is awaited, and the session would otherwise last
        // until that wait is over.
        loading.End();
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    // An answer without its ladder holds no board to draw; the copy held before stays.
    if (answer.milestones.empty()) {
        loading.End();
        ToastMessageController::Show(ScreenTexts::Tr("STRING_ERROR"));
        co_return;
    }
    co_await OpenScene(std::string(kDeepBottomExplorer), true, nullptr);
}

// The board needs the record loaded at log-in; without it the player only hears of an error.
// A configuration that failed at log-in is asked for again, as the board cannot do without it.
Engine::Task<> PanelEventsList::OnClickImmortalIsland() {
    auto keep = Self<PanelEventsList>();
    const EventLinks& links = EventLinks::Instance();
    // Read from left to right, so islandLoaded is called only once it is known to be set. A
    // missing link gives the same toast as a record that has not loaded.
    if (!links.islandLoaded || !links.islandLoaded() || !links.islandConfig) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_ERROR"));
        co_return;
    }
    Select("f_immortal_island");
    // A false answer ends the route, and this method adds no message of its own.
    if (!co_await links.islandConfig()) co_return;
    co_await OpenScene(std::string(kImmortalIsland), true, nullptr);
}

// A refused fetch opens nothing and says nothing.
Engine::Task<> PanelEventsList::OpenLuckyBeeGacha() {
    auto keep = Self<PanelEventsList>();
    Select("f_lucky_bee");
    LoadingSession loading;
    LuckyBeeUtil* bee = LuckyBeeUtil::TryInstance();
    if (!bee) co_return;
    const auto data = co_await bee->getLuckyBeeData();
    if (!data) co_return;
    co_await OpenScene(std::string(LuckyBeeGachaScene::kScene), true, nullptr);
}

// An event over by the copy the player holds only says so; otherwise the copy is fetched again
// and the event opens.
Engine::Task<> PanelEventsList::OnTokensHunter() {
    auto keep = Self<PanelEventsList>();
    const EventLinks& links = EventLinks::Instance();
    // An unset link gives a null copy, which the next test treats like an event that has ended.
    const auto held = links.tokensHunterData ? links.tokensHunterData() : nullptr;
    if (!held || !held->tokensHunterData || !AfterNow(held->tokensHunterData->endTime) ||
        !links.updateTokensHunter) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_EVENT_HAS_END"));
        co_return;
    }
    // The result is not looked at, so the screen opens whether or not the update brought anything
    // new.
    co_await links.updateTokensHunter();
    co_await OpenScene(std::string(kTokensHunter), true, nullptr);
}

// Name and data are taken by value, so they last across the waits even if a caller does not stay
// for the end.
Engine::Task<> PanelEventsList::OpenScene(std::string sceneName, bool fullScene,
                                          std::shared_ptr<Data> data) {
    auto keep = Self<PanelEventsList>();
    // If the refresh does not pass, the seven-day screen stays closed and no pop sound is played.
    // The name has to be compared before the next statement moves it away.
    if (sceneName == kSevenDaysLogin && !co_await DayRefresh::Pass()) co_return;
    co_await SceneManager::Instance().AsyncView(std::move(sceneName), fullScene, std::move(data),
                                                true);
    SoundManager::PlayUi(UiClipId::UI_pop);
}

}  // namespace Velkar
