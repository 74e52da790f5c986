/*
 * Works out which events, quests and shop pages show a red dot, and adds a node for each to the
 * shared list. Leaves test the player's save, the configuration or an event manager, while gates
 * pass on the state of the children they name. The events entry is built at run time: the event
 * node asks for the tabs of the available events, and each tab asks for the badges of its own
 * events. Managers that do not exist yet and records that are not loaded leave their dots off.
 */
#include "events/list/event_reddots.h"

#include <algorithm>
#include <functional>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "events/battlepass/shop/pass_shop_managers.h"
#include "events/list/event_util.h"
#include "events/pass/battle_pass_utils.h"
#include "events/quests/quest_manager.h"
#include "events/timed/consumption_manager.h"
#include "events/timed/seven_day_data_manager.h"
#include "events/treasure/treasure_manager.h"
#include "events/wisdom/wisdom_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/events/quest_config.h"
#include "records/events/quest_save.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_wire.h"
#include "records/shop/vip_config.h"
#include "services/events/event_helper.h"
#include "services/quests/all_quest_manager.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_support.h"
#include "shop/screen/scene_iap.h"

namespace Velkar {

namespace EventReddots {

// Gives a null ref when the player's saved list has no such event, so callers test the result
// before they read it.
Engine::Ref<EventUnit> EventOf(EventId id) {
    return EventHelper::getEventUnitByEventId(EventHelper::SavedEvents(), id);
}

// An endTime of 0 means no end here, and an end equal to the present is already over. With the
// server at 1000, ends of 0 and 1001 are running and 1000 is not.
bool EventRunning(const EventUnit& unit) {
    return unit.endTime == 0 || unit.endTime > EventHelper::ServerNow();
}

// Differs from EventRunning at both edges. With the server at 1000, an end of 1000 still counts as
// not ended, while 0 counts as ended. An event that is not in the saved list gives false.
bool EventNotEnded(EventId id) {
    const auto unit = EventOf(id);
    return unit && unit->endTime >= EventHelper::ServerNow();
}

// Asks by event id. The events panel stores the visit under the same id when a banner is tapped,
// which is what turns such a dot off for the rest of the day.
bool FirstVisitToday(EventId id) {
    return ReddotSupport().FirstTimeToday(id);
}

}  // namespace EventReddots

namespace {

using namespace EventReddots;

using N = ReddotName;
constexpr int kSevenDays = 7;
constexpr int kSevenDaysAvailable = 8;

// An open gate whose children are worked out from the player's events at each recomputation.
class EventListReddotChecker : public IReddotChecker {
public:
    using Children = std::function<std::vector<ReddotName>()>;
    // The function is kept and not its result, so the children can differ from one recomputation
    // to the next as events start and end.
    EventListReddotChecker(ReddotName name, Children children)
        : name(name), children(std::move(children)) {}
    ReddotName NameOfReddot() const override { return name; }
    ReddotType TypeOfReddot() const override { return ReddotType::NeedChild; }
    // The node's own test has no say: with the NeedChild type, the dot depends on the children
    // alone.
    bool HaveReddot(const User&, const ConfigAll&) override { return true; }
    std::optional<std::vector<ReddotName>> ChildList() override { return children(); }

private:
    ReddotName name;
    Children children;
};

// Unknown stands for an event or type without a badge and is dropped. A repeated name keeps its
// first place: Daily, Adventure, Daily gives Daily, Adventure. The search is linear, which suits
// lists as short as these.
void AddOnce(std::vector<ReddotName>& names, ReddotName name) {
    if (name == ReddotName::Unknown) return;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// The tabs of the available events, each once, in the order of the player's event list.
std::vector<ReddotName> AvailableEventTabs() {
    std::vector<ReddotName> tabs;
    const EventUtil* events = EventUtil::TryInstance();
    // Without the event helper object there are no tabs, so the event node has no child to light
    // it.
    if (!events) return tabs;
    for (const auto& unit : EventHelper::SavedEvents()) {
        // Null entries are skipped before their id is read, and an event that is not available
        // adds no tab. Several events of one type share a tab, which is why the name goes through
        // AddOnce.
        if (unit && events->Available(unit->eventId))
            AddOnce(tabs, ReddotUtil::GetReddotNameByEventType(unit->eventType));
    }
    return tabs;
}

// The badges of the available events of one tab, each once, in the tab's order.
std::vector<ReddotName> AvailableEventsOfTab(EventType tab) {
    std::vector<ReddotName> badges;
    const EventUtil* events = EventUtil::TryInstance();
    if (!events) return badges;
    // Several events may map to one badge, and an event without a badge adds nothing.
    for (const auto& unit : events->Filter(tab))
        AddOnce(badges, ReddotUtil::GetReddotNameByEventId(unit->eventId));
    return badges;
}

// A free reward waits once a day while the event runs.
bool FreeRewardUnseen(const User&, const ConfigAll&) {
    const auto unit = EventOf(EventId::FreeRewards);
    // The tests run from left to right: the event must exist before its end is read, and the day's
    // visit is asked about only while it runs.
    return unit && EventRunning(*unit) && FirstVisitToday(EventId::FreeRewards);
}

// A reached milestone not yet claimed, else the first visit of the day.
bool CollectHeroesToClaim(const User& user, const ConfigAll& config) {
    // Once the event has ended, milestones left unclaimed no longer light the dot.
    if (!user.collectHeroes || !EventNotEnded(EventId::CollectHeroes)) return false;
    for (const auto& row : config.CollectHeroesQuestConfig) {
        if (!row) continue;
        // Find gives null for a quest without recorded progress, which then counts as not reached.
        // Progress equal to the milestone is enough: 10 of 10 lights the dot unless that row is
        // marked claimed, and a row missing from milestoneClaimed counts as not claimed.
        const float* reached = user.collectHeroes->progress.Find(row->id);
        if (reached && *reached >= row->milestone &&
            !user.collectHeroes->milestoneClaimed.Get(row->id, false))
            return true;
    }
    // Reached when no milestone waits, so the dot may still show once a day while the event runs.
    return FirstVisitToday(EventId::CollectHeroes);
}

// Gives the checker a value to watch, the reset time of the daily or weekly quests, instead of a
// yes or no. While the quests are not loaded it returns no value at all, which is kept apart from
// a reset time of 0. The flag is captured by value because the lambda outlives this call.
std::shared_ptr<IReddotChecker> QuestReset(N name, bool daily) {
    return std::make_shared<ModifyValueReddotChecker>(
        name, [daily](const User& user, const ConfigAll&) -> std::optional<std::int64_t> {
            if (!user.quest) return std::nullopt;
            const auto& group = daily ? user.quest->dailyQuest : user.quest->weeklyQuest;
            if (!group) return std::nullopt;
            return group->resetTime;
        });
}

bool SevenDayLogin(const User& user, const ConfigAll&) {
    if (!user.eventData || !user.eventData->sevenDaysLogin) return false;
    const auto& login = *user.eventData->sevenDaysLogin;
    // A log-in day must be waiting and the seven days not yet used up. With 3 claimed of 4 log-ins
    // the dot is on; with 7 claimed it stays off even after 9 log-ins.
    return login.dayClaimed < kSevenDaysAvailable && login.dayClaimed < login.totalLoginDay &&
           login.dayClaimed < kSevenDays;
}

bool ThirtyDayLogin(const User& user, const ConfigAll&) {
    if (!user.eventData || !user.eventData->thirtyDaysLogin) return false;
    // Compares the two counters with no upper limit of its own: 4 claimed of 5 log-in days lights
    // the dot, 5 of 5 does not.
    return user.eventData->thirtyDaysLogin->dayClaimed <
           user.eventData->thirtyDaysLogin->totalLoginDay;
}

// While the seven-day event runs, a day the server marks claimable is not claimed yet.
bool SevenDayEventToClaim(const User& user, const ConfigAll&) {
    // Three things have to hold before the days are read: the keeper exists, the event is active
    // and the player's record is loaded.
    const auto keeper = SevenDayDataManager::Current();
    if (!keeper || !keeper->CheckActive() || !user.sevenDays) return false;
    for (const auto& day : user.sevenDays->days)
        if (day && day->canClaim && !day->isClaimed) return true;
    return false;
}

// The quest keeper of the signed-in player, made on first use like every reader of it does.
QuestManager* Quests() {
    // The check comes first because Instance() would make the keeper even with no server manager
    // to serve it. Callers must handle null, and their dots are then off.
    return ServerManager::HasInstance() ? &QuestManager::Instance() : nullptr;
}

// Once the shop has received the VIP tab: a VIP quest of the player's level or below that waits.
bool VipQuestWaiting(const User& user, const ConfigAll& config) {
    // Until the tab's data has arrived the dot stays off, whatever the quests say.
    if (SceneIAP::TryGetShipTabData(ShopType::PlayerVipProgress) == nullptr) return false;
    const auto* quests = AllQuestManager::TryInstance();
    if (!quests) return false;
    // A player without a progress record counts as level 0, so quests that require 0 are still
    // looked at.
    const int level = user.progress ? user.progress->currentLevelVip : 0;
    for (const auto& row : config.VipQuestConfig) {
        // A quest that requires exactly the player's level is included: at level 3, a quest for 3
        // is looked at and one for 4 is skipped.
        if (!row || row->requireNumber > level) continue;
        const auto record = quests->GetQuestData("Vip", std::to_string(row->id));
        // A record that exists and is not claimed is enough; how far the quest has come is not
        // tested here. A quest without a record does not count.
        if (record && !record->isClaimed) return true;
    }
    return false;
}

}  // namespace

// Appends to the list and leaves what is already in it. Nodes refer to each other by name and not
// by pointer, so a gate may name a child that is added further down, and one child may serve
// several gates.
void AddEventReddots(ReddotNodes& nodes) {
    nodes.push_back(std::make_shared<NeedUnlockFeatureReddotChecker>(
        N::LeftDropDown, "event", std::vector<ReddotName>{N::Event, N::SevendayEvent}));
    nodes.push_back(std::make_shared<EventListReddotChecker>(N::Event, AvailableEventTabs));
    // Pairs each tab's node with the event type it collects. A new event type needs a pair here,
    // or its tab has no node to gather the badges of its events. The type is captured by value, as
    // the loop variable is gone when the function runs.
    for (auto [tab, type] : std::initializer_list<std::pair<N, EventType>>{
             {N::EventSevenDay, EventType::SevenDays},
             {N::EventNewbie, EventType::NewBie},
             {N::EventDaily, EventType::Daily},
             {N::EventAdventure, EventType::Adventure},
             {N::EventSpecial, EventType::SpecialEvent}}) {
        nodes.push_back(std::make_shared<EventListReddotChecker>(
            tab, [type] { return AvailableEventsOfTab(type); }));
    }
    nodes.push_back(ReddotChecker::Leaf(N::SevendayEvent, SevenDayEventToClaim));
    nodes.push_back(
        ReddotChecker::Gate(N::Quest, {N::QuestDaily, N::QuestWeekly, N::QuestCampaign}));
    // BattlePass is a child of both the daily and the weekly gate, so one waiting pass reward
    // lights both.
    nodes.push_back(ReddotChecker::Gate(
        N::QuestDaily, {N::BattlePass, N::QuestDailyResetNewDay, N::QuestDailyReward}));
    nodes.push_back(ReddotChecker::Gate(
        N::QuestWeekly, {N::BattlePass, N::QuestWeeklyResetNewWeek, N::QuestWeeklyReward}));
    nodes.push_back(ReddotChecker::Leaf(N::BattlePass, [](const User&, const ConfigAll&) {
        // The pass is asked about rewards only while it is active.
        return BattlePassUtils::CheckActive() && BattlePassUtils::CheckHaveRedot();
    }));
    nodes.push_back(QuestReset(N::QuestDailyResetNewDay, true));
    nodes.push_back(QuestReset(N::QuestWeeklyResetNewWeek, false));
    // The keeper is fetched inside the test and not captured, so the node can be added before the
    // player has signed in. The weekly and campaign tests work the same way.
    nodes.push_back(ReddotChecker::Leaf(N::QuestDailyReward, [](const User&, const ConfigAll&) {
        QuestManager* keeper = Quests();
        return keeper && keeper->HasRepeatableQuestNotification(QuestManager::DailyGroupType);
    }));
    nodes.push_back(ReddotChecker::Leaf(N::QuestWeeklyReward, [](const User&, const ConfigAll&) {
        QuestManager* keeper = Quests();
        return keeper && keeper->HasRepeatableQuestNotification(QuestManager::WeeklyGroupType);
    }));
    nodes.push_back(ReddotChecker::Leaf(N::QuestCampaign, [](const User&, const ConfigAll&) {
        QuestManager* keeper = Quests();
        return keeper && keeper->HasCampaignQuestNotification();
    }));
    // Has no children: the dot comes from SevenDayLogin, and the checker also requires the event
    // feature to be unlocked.
    nodes.push_back(std::make_shared<NeedUnlockFeatureReddotChecker>(
        N::SevenDay, "event", std::vector<ReddotName>{}, SevenDayLogin, ReddotType::Child));
    nodes.push_back(ReddotChecker::Leaf(N::ThirtyDay, ThirtyDayLogin));
    // The island's banner waits for the day's first visit.
    nodes.push_back(ReddotChecker::Leaf(N::ImmortalIslandDaily, [](const User&, const ConfigAll&) {
        return FirstVisitToday(EventId::ImmortalIsland);
    }));
    nodes.push_back(ReddotChecker::Leaf(N::FreeReward, FreeRewardUnseen));
    nodes.push_back(ReddotChecker::Leaf(N::Consumption, [](const User&, const ConfigAll&) {
        // The manager is looked up at each test, so the dot can come on once the manager exists;
        // until then it is off.
        const ConsumptionManager* gift = ConsumptionManager::TryInstance();
        return gift && gift->CheckReddotIsClaim();
    }));
    nodes.push_back(ReddotChecker::Leaf(N::CollectHeroes, CollectHeroesToClaim));
    nodes.push_back(ReddotChecker::Leaf(N::ChallengeWisdom, [](const User&, const ConfigAll&) {
        const auto* wisdom = TheChallengeOfWisdomManager::TryInstance();
        return wisdom && wisdom->CheckReddotIsClaim();
    }));
    // A chain of three gates carries the dot from the stage and quest nodes up through the popup
    // and the library to the event's banner.
    nodes.push_back(ReddotChecker::Gate(N::HeroTrialEvent, {N::HeroTrialLibrary}));
    nodes.push_back(ReddotChecker::Gate(N::HeroTrialLibrary, {N::HeroTrialPopupBountifulStar}));
    nodes.push_back(ReddotChecker::Gate(N::HeroTrialPopupBountifulStar,
                                        {N::HeroTrialStage, N::HeroTrialQuest}));
    // The treasure's tests read its cached record and are off while nothing is cached.
    using TreasureTest = bool (*)(MysticalTreasureUtils&, const MysticalTreasureResponse&);
    // The lambdas capture nothing, so they convert to the plain function pointer type above, and
    // the loop can build the four leaves with the same checks around them.
    for (auto [name, test] : std::initializer_list<std::pair<N, TreasureTest>>{
             {N::MysticalTreasureQuest,
              [](MysticalTreasureUtils& u, const MysticalTreasureResponse& r) {
                  return u.CheckRedotForQuest(r);
              }},
             {N::MysticalTreasureSpecialTreasure,
              [](MysticalTreasureUtils& u, const MysticalTreasureResponse& r) {
                  return u.CheckRedotForSpecialTreasure(r);
              }},
             {N::MysticalTreasureChest,
              [](MysticalTreasureUtils& u, const MysticalTreasureResponse& r) {
                  return u.CheckRedotForChest(r);
              }},
             {N::MysticalTreasureExchangeItem,
              [](MysticalTreasureUtils&, const MysticalTreasureResponse& r) {
                  return MysticalTreasureUtils::CheckReddotForExchangeItem(r);
              }}}) {
        nodes.push_back(ReddotChecker::Leaf(name, [test](const User&, const ConfigAll&) {
            const auto* manager = MysticalTreasureManager::TryInstance();
            auto* utils = MysticalTreasureUtils::TryInstance();
            // The record sits in one object and the tests in another, so both must exist. The
            // cache is read at each test, so a record loaded later is picked up without adding the
            // node again.
            if (!manager || !utils || !manager->GetCacheMysticalTreasureRespone()) return false;
            return test(*utils, *manager->GetCacheMysticalTreasureRespone());
        }));
    }
    nodes.push_back(ReddotChecker::Gate(N::MysticalTreasureEvent, {N::MysticalTreasurePage}));
    // The page gathers the four treasure leaves, and the event gate above lights with it.
    nodes.push_back(ReddotChecker::Gate(
        N::MysticalTreasurePage, {N::MysticalTreasureChest, N::MysticalTreasureSpecialTreasure,
                                  N::MysticalTreasureQuest, N::MysticalTreasureExchangeItem}));
    // The exchange leaf has a second parent here, so the icon lights for the exchange alone while
    // the page lights for any of its four.
    nodes.push_back(
        ReddotChecker::Gate(N::MysticalTreasureExchangeIcon, {N::MysticalTreasureExchangeItem}));
    // The daily leaf tests nothing but the day's first visit; the lock on the island is tested
    // here, in its parent.
    nodes.push_back(std::make_shared<NeedUnlockFeatureReddotChecker>(
        N::ImmortalIsland, "immortalIsland", std::vector<ReddotName>{N::ImmortalIslandDaily}));
    // The shop pages that read the quests and the battle-pass shops.
    nodes.push_back(ReddotChecker::Leaf(N::ShopVipPrivilege, VipQuestWaiting));
    // Both battle-pass shop leaves ask their own manager, and each stays off until that manager
    // exists.
    nodes.push_back(ReddotChecker::Leaf(N::ShopRegalBattlePass, [](const User&, const ConfigAll&) {
        const auto* pass = RegalBattlePassShopManager::TryInstance();
        return pass && pass->CheckReddot();
    }));
    nodes.push_back(
        ReddotChecker::Leaf(N::ShopTwistesBountyBattlePass, [](const User&, const ConfigAll&) {
            const auto* pass = TwistedBountyBattlePassShopManager::TryInstance();
            return pass && pass->CheckReddot();
        }));
}

}  // namespace Velkar
